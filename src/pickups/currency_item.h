#pragma once

#include "pickups/item.h"
#include "save/save_currency_type.h"

namespace zeno {

class Transform;

// A coin or a gem: spins in place while shown, and flies to the magnet when pulled.
class CurrencyItem : public Item {
 public:
  CurrencyType currencyType = CurrencyType::Coins;
  // Degrees per second about the world's up axis.
  float rotationSpeed = 200;
  // The visible part; collect effects start at its position and rotation.
  Transform* graphicsHolder = nullptr;
  // Set when the magnet starts to pull the item.
  bool distanceCollecting = false;
  // Where this item stands in the service's spinning list; -1 when not listed.
  int spinIndex = -1;

  // Starts the magnet's pull: the trigger goes off and the item flies to the magnet, then is collected.
  void DistanceCollect();

  // The spin: every item of a speed shows the same yaw, turned on the visible part only so the
  // pickup's own place never changes while it spins.
  void Spin(float gameSeconds);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

  // Where the collect effects start: the visible part, else the item itself.
  const Transform& EffectPoint() const;

 private:
  Task Pull();

  SequenceId pull_ = 0;
};

}  // namespace zeno
