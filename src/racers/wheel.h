#pragma once

#include "platform/scene/component.h"

namespace zeno {

class PawnSkin;
class Transform;

// A vehicle's wheel: its node spins about its x axis with the pawn's drive, and a turning wheel's
// own node also yaws with the pawn's turn. Only a look; the race never reads it.
class Wheel : public Component {
 public:
  // Full spin speed while accelerating, in degrees a second, and how fast each case is reached.
  static constexpr float DRIVE_SPIN_SPEED = 2000;
  static constexpr float DRIVE_RATE = 20;
  static constexpr float ROLL_SPIN_PER_SPEED = 25;
  static constexpr float ROLL_RATE = 15;
  static constexpr float AIR_RATE = 5;

  Transform* wheelTransform = nullptr;
  bool turning = false;
  float spinMultiplier = 1;
  PawnSkin* skinOwner = nullptr;
  Transform* myTrans = nullptr;
  float spin = 0;
  float spinSpeed = 0;
  // Set by the vehicle's maker; the spin does not use them.
  bool skidding = false;
  float radius = 0.1f;

  void UpdateGraphics(float dt);

 protected:
  void OnCreated() override;
};

}  // namespace zeno
