#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/physics_layers.h"
#include "platform/scene/component.h"

namespace zeno {

// A rider thrown off its vehicle where frames are drawn: it flies under the world's gravity,
// tumbling, then bounces, slides and comes to rest lying on whatever it lands on, found by sweeping
// a ball along its flight. Only queries: no body joins the physics world, so nothing a thrown rider
// does can touch the race, and a race plays the same drawn or headless (where riders are not thrown).
class ThrownRider : public Component {
 public:
  // The ball the rider is swept as, and where its centre sits above the rider's feet.
  static constexpr float RADIUS = 0.2f;
  static constexpr float CENTRE_HEIGHT = 0.75f;
  // How much of its speed into the ground a bounce gives back, and how much of its speed along the
  // ground it keeps.
  static constexpr float BOUNCE = 0.3f;
  static constexpr float GRIP = 0.55f;
  // Below this speed (units a second) on the ground it stops and lies down.
  static constexpr float REST_SPEED = 1.5f;
  // How quickly a resting rider settles flat, in full turns a second.
  static constexpr float SETTLE_RATE = 6;

  // Sends the rider off with `velocity` and `spin` (radians a second about a world axis), landing on
  // colliders of `ground`.
  void Launch(const glm::vec3& velocity, const glm::vec3& spin, LayerMask ground);
  // Ends the flight (the rider is seated or held again).
  void Stop() { flying_ = resting_ = false; }
  bool flying() const { return flying_; }
  bool resting() const { return resting_; }
  // Moves the flight on by `dt` seconds.
  void Advance(float dt);

 protected:
  void OnFrame() override;

 private:
  glm::vec3 velocity_{0}, spin_{0};
  LayerMask ground_ = PhysicsLayers::ALL;
  bool flying_ = false;
  bool resting_ = false;
};

}  // namespace zeno
