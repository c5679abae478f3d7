#pragma once

#include "platform/scene/component.h"

namespace zeno {

class Item;

// The volume of a pickup that the player touches: a sphere around the pickup's position. Pickups
// are the most numerous objects of the track, so their touch is a plain distance test run by the
// pickups service for the live ones, rather than a physics trigger each. Disabling it (the magnet's
// pull does) stops the touch.
class PickupTrigger : public Component {
 public:
  explicit PickupTrigger(float touchRadius = 1.6f) : radius(touchRadius) {}

  float radius;
  Item* item = nullptr;
  // Where this trigger stands in the service's live list; -1 when not listed.
  int liveIndex = -1;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace zeno
