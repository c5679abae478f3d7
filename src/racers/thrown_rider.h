#pragma once

#include "platform/scene/component.h"

namespace zeno {

class RigidBody;

// A rider thrown off its vehicle flies as a body of the race's physics world, stepped with the
// race drawn or headless, so what it runs into is hit for its pawn (PawnRagdoll::Touch). This
// watches the flight in every physics step and ends it, taking the body out of the world, once the
// rider has come to rest (it stays lying where it is) or has fallen far below where it let go, off
// the track (it is hidden until it is seated again). It costs nothing while the rider rides.
class ThrownRider : public Component {
 public:
  // Slower than this (units a second) for REST_STEPS steps in a row, the rider has come to rest; a
  // limp body still rocking or turning where it lies is going nowhere. No flight is that slow that
  // long under gravity.
  static constexpr float REST_SPEED = 1.5f;
  static constexpr int REST_STEPS = 10;
  // This far below where it let go, it has fallen off the track.
  static constexpr float FALL_DEPTH = 40;

  // The rider's body was just let go: watch it from here.
  void Launch(RigidBody& body);
  // Ends the flight (the rider is seated or held again); its body is no longer watched.
  void Stop();
  bool flying() const { return flying_; }
  bool resting() const { return resting_; }
  bool fellOff() const { return fellOff_; }

 protected:
  void OnPhysicsStep() override;

 private:
  void Land(bool fellOff);

  RigidBody* body_ = nullptr;
  float startHeight_ = 0;
  int stillSteps_ = 0;
  bool flying_ = false;
  bool resting_ = false;
  bool fellOff_ = false;
};

}  // namespace zeno
