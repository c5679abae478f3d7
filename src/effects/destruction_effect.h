#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "effects/game_effect.h"
#include "platform/random/random.h"

namespace zeno {

class Material;
class MeshRenderer;
class RigidBody;

// The debris of a broken prop: its pieces are physics bodies that fly apart from their centre,
// spin, then fade out and end the effect.
class DestructionEffect : public GameEffect {
 public:
  static constexpr float FADE_DELAY = 0.8f;
  static constexpr float FADE_SPEED = 1.6f;

  std::vector<RigidBody*> bodies;
  std::vector<MeshRenderer*> renderers;

  // Each piece gets `force` plus an outward speed of 15 to 19 and a spin of 5 to 9, then the fade
  // starts. Safe with no pieces, one piece, pieces at the centre and no renderers.
  void BlowUp(const glm::vec3& force);
  // Makes every piece under the object a debris body (a box the size of its mesh) unless it is one.
  void AddBodies(int layer);
  Material* fadingMaterial() const { return material_.get(); }

 private:
  Task Fade();

  std::shared_ptr<Material> material_;
  RandomStream random_{0xdeb7};
};

}  // namespace zeno
