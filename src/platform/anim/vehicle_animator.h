#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/pose_detail.h"

namespace zeno {

class Transform;

// A vehicle's animator: the named parameters the race sets, played as the body's motion on its
// wheels. "Moving" rocks the body on its suspension (faster with "SpeedZ") where `bobbing` allows,
// "TurnAmount" rolls it into the turn, "Grounded" off tucks its nose up in the air, "Jump" pops it
// off the ground, and coming down squashes it and lets it spring back (the longer the flight, the
// harder, up to a full landing).
//
// The body (the model) and the seats it carries are posed relative to where they were bound, so the
// riders ride the same bob and lean; a squash flattens only the model. A body taken off this
// object (a trick holds it on a rider's bone) is left to whoever holds it. Posing is only a look:
// it runs in the frame, reads the parameters without changing them, and a run that draws no
// frames skips it.
class VehicleAnimator : public Animator {
 public:
  static const int MOVING_BOOL;
  static const int JUMP_TRIGGER;
  static const int GROUNDED_BOOL;
  static const int SPEEDZ_FLOAT;
  static const int TURN_AMOUNT_FLOAT;

  // Degrees of roll per unit of "TurnAmount", and the most it rolls.
  static constexpr float ROLL_PER_TURN = 3;
  static constexpr float MAX_ROLL = 12;
  // The suspension's rock while moving: metres up and down, and how often at rest and per unit of
  // "SpeedZ".
  static constexpr float BOB_HEIGHT = 0.012f;
  static constexpr float BOB_RATE = 2.2f;
  static constexpr float BOB_RATE_PER_SPEED = 0.35f;
  static constexpr float MAX_BOB_RATE = 9;
  // Nose up in the air, in degrees, and how much it lifts, in metres.
  static constexpr float TUCK_PITCH = -9;
  static constexpr float TUCK_LIFT = 0.05f;
  // What a jump and a landing give the springs: a stretch and a squash (parts of the height a
  // second), a drop (metres a second) and a kick of the nose (degrees a second).
  static constexpr float JUMP_STRETCH = 2.2f;
  static constexpr float JUMP_KICK = -160;
  static constexpr float LANDING_SQUASH = -3.2f;
  static constexpr float LANDING_DROP = -0.9f;
  static constexpr float LANDING_KICK = 140;
  // How long in the air makes a full landing; a shorter hop lands softer.
  static constexpr float FULL_LANDING_AIR_TIME = 0.3f;
  // The most a squash flattens or a stretch lengthens the model.
  static constexpr float MAX_SQUASH = 0.3f;

  // The model to pose and the seats it carries, each as it stands now (its rest).
  void Bind(Transform* body, const std::vector<Transform*>& carried);
  // The model rolls and rocks only where the vehicle has a suspension to rock on.
  bool bobbing = true;

  // Moves the animation on by `dt` seconds and poses the model and its seats.
  void Advance(float dt);
  // How the body sits now: metres up, degrees of pitch and roll, the squash (below 0 flattened).
  float heave() const { return heave_.value; }
  float pitch() const { return pitch_.value; }
  float roll() const { return roll_.value; }
  float squash() const { return squash_.value; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  struct Rest {
    Transform* transform = nullptr;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };
  // A damped spring that follows a target and takes kicks.
  struct Spring {
    float value = 0;
    float speed = 0;
    void Step(float target, float stiffness, float damping, float dt);
  };
  void ReadTriggers(bool grounded, float dt);
  void Pose();

  Rest body_;
  std::vector<Rest> carried_;
  Spring heave_, pitch_, roll_, squash_;
  float bobPhase_ = 0;
  int seenJump_ = 0;
  bool wasGrounded_ = true;
  float airTime_ = 0;
  float pending_ = 0;
  std::uint32_t stagger_ = PoseDetail::NextStagger();
  bool drawn_ = true;
};

}  // namespace zeno
