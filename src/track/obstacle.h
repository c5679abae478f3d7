#pragma once

#include <glm/vec3.hpp>

#include "track/surface.h"

namespace zeno {

// A surface that bounces pawns and that opponents steer around.
class Obstacle : public Surface {
 public:
  glm::vec3 addedBounceVelocity{0};
  glm::vec3 avoidanceCenter{0};
  float avoidanceRadius = 10;
  glm::vec3 preferredAvoidanceDirection{0};
  float position = 0;
};

}  // namespace zeno
