#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotations in degrees with the game's Euler order: z about the forward axis first, then x about the
// right axis, then y about the up axis (so a rotation is qy * qx * qz).
namespace zeno::math {

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) {
  return Euler(glm::vec3(x, y, z));
}
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& rotation);
// A rotation of `degrees` about `axis` (need not be unit length).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation that looks along `forward` with `up` as near the up direction as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

inline constexpr glm::vec3 FORWARD{0, 0, 1};
inline constexpr glm::vec3 RIGHT{1, 0, 0};
inline constexpr glm::vec3 UP{0, 1, 0};

}  // namespace zeno::math
