#pragma once

#include "platform/scene/component.h"
#include "platform/sequence/task.h"

namespace zeno {

class PickupTrigger;
class Pawn;

// The base of every pickup on the track: collected by the player's touch (or the magnet's pull),
// then flies up to the rider and shrinks away; or disappears when the track takes it away.
class Item : public Component {
 public:
  // Seconds between the start of disappearing and deactivation.
  float disappearDuration = 0.5f;
  // The volume the player touches; the magnet's pull switches it off.
  PickupTrigger* collider = nullptr;
  // Cleared when the item starts to disappear: it can no longer be collected.
  bool canCollect = true;
  // Set by the first collection, never cleared.
  bool collected = false;

  virtual void Collect(Pawn& pawn);
  virtual void Disappear();
  // Turns the item so that its forward axis points away from the game camera.
  void LookAtCamera();

 protected:
  void OnCreated() override;
  // Every late frame while it is shown: it faces the camera where anyone sees it. Its touch is a
  // sphere about its place, so the turn is only a look.
  void FaceCameraWhereSeen() {
    if (framesDrawn_) LookAtCamera();
  }
  virtual Task CollectSequence(Ref<Pawn> pawn);
  // The visible shrink of a disappearing item, then deactivation.
  Task DisappearSequence();

 private:
  // Noted when the item is made: whether anyone sees this run's frames.
  bool framesDrawn_ = false;
};

}  // namespace zeno
