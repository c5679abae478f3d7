#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zeno {

// The designer animation of a moving obstacle, played on its object every physics step from the
// physics clock so every run sees the same poses. "Offset" shifts the phase (in cycles); a motion
// that waits for a trigger stands still until that trigger fires. Drawn between physics steps.
class ObstacleMotion : public Component {
 public:
  enum class MotionType {
    Rotate,  // turns about `axis` at `speed` degrees per second
    Roll,    // rolls along local z and back over `amplitude`, turning as it goes
    Move,    // slides along `axis` and back over `amplitude`
    Swing,   // swings about `axis` up to `amplitude` degrees each way
  };

  MotionType type = MotionType::Rotate;
  glm::vec3 axis{0, 0, 1};
  float speed = 90;      // degrees per second, or cycles per second for back-and-forth motions
  float amplitude = 10;  // units, or degrees for Swing
  std::string waitForTrigger;

  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  float offset() const { return offset_; }
  bool running() const { return waitForTrigger.empty() || started_; }
  // The pose at `seconds` of motion time.
  void Pose(float seconds, glm::vec3& position, glm::quat& rotation) const;

 protected:
  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 restPosition_{0};
  glm::quat restRotation_{1, 0, 0, 0};
  float offset_ = 0;
  bool started_ = false;
  float startTime_ = 0;
};

}  // namespace zeno
