/*
 * Computes a moving obstacle's local pose directly from elapsed time instead of adding up steps,
 * so errors do not build up. The pose at creation is the base for every later one.
 */
#include "track/obstacle_motion.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/math/mathf.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

void ObstacleMotion::OnCreated() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  transform().SetInterpolated(true);
}

void ObstacleMotion::SetFloat(const std::string& name, float value) {
  if (name == "Offset") offset_ = value;
}

void ObstacleMotion::SetTrigger(const std::string& name) {
  // Later triggers are ignored, so a running motion does not jump back to its start.
  if (started_ || name != waitForTrigger) return;
  started_ = true;
  startTime_ = Time::fixedTime();
}

void ObstacleMotion::Pose(float seconds, glm::vec3& position, glm::quat& rotation) const {
  glm::vec3 unitAxis = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec3(0, 0, 1);
  // For back-and-forth motions, speed 0.5 and offset 0.25 after 1 second give 0.75 of a cycle,
  // where the sine is -1.
  float cycle = 2 * math::PI * (seconds * speed + offset_);
  position = restPosition_;
  rotation = restRotation_;
  switch (type) {
    case MotionType::Rotate:
      rotation = restRotation_ * glm::angleAxis(glm::radians(speed * seconds + 360.f * offset_), unitAxis);
      return;
    case MotionType::Roll: {
      float travel = amplitude * std::sin(cycle);
      position = restPosition_ + restRotation_ * glm::vec3(0, 0, travel);
      // Rolling without slipping on a radius of a quarter of the travel.
      float turn = amplitude > 0 ? travel / (amplitude * 0.25f) : 0;
      // At full travel the turn is 4 radians, about 229 degrees, whatever the amplitude.
      rotation = restRotation_ * glm::angleAxis(turn, glm::vec3(1, 0, 0));
      return;
    }
    case MotionType::Move:
      position = restPosition_ + restRotation_ * (unitAxis * (amplitude * std::sin(cycle)));
      return;
    case MotionType::Swing:
      rotation = restRotation_ * glm::angleAxis(glm::radians(amplitude * std::sin(cycle)), unitAxis);
      return;
  }
}

void ObstacleMotion::OnPhysicsStep() {
  if (!running()) return;
  glm::vec3 position;
  glm::quat rotation;
  // A motion without a trigger keeps startTime_ at 0 and so follows the physics clock itself.
  Pose(Time::fixedTime() - startTime_, position, rotation);
  transform().SetLocalPosition(position);
  transform().SetLocalRotation(rotation);
}

}  // namespace zeno
