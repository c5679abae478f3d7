#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace zeno {

class Transform;

// Floating debris around a stage: each piece bobs up and down at its own pace, drifting slightly
// sideways in proportion to how far out it sits.
class StageDebrisClusterAnimator : public Component {
 public:
  class DebrisPiece {
   public:
    Transform* transform = nullptr;
    glm::vec3 originalPosition{0};
    glm::quat originalRotation{1, 0, 0, 0};
    float bobHeight = 0;
    float timeOffset = 0;
    float speed = 0;
  };

  static constexpr float SIDEWAYS_DRIFT = -0.03f;

  std::vector<Transform*> pieceTransforms;

  const std::vector<DebrisPiece>& pieces() const { return pieces_; }
  // The local position of a piece at a game time.
  static glm::vec3 BobbedPosition(const DebrisPiece& piece, float time);

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  std::vector<DebrisPiece> pieces_;
};

}  // namespace zeno
