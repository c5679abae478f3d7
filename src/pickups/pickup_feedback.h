#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace zeno {

class Component;
class Pawn;

// The sound, effect and haptic requests of a collection, sent to whoever offers them in the scene.
namespace pickup_feedback {

// A pickup sound of the collecting pawn.
void PlayPickupSound(const Component& from, const Pawn& pawn, std::string_view sound);
// A one-shot effect; nothing when `effect` is empty.
void PlayEffect(const Component& from, std::string_view effect, const glm::vec3& at,
                const glm::quat& rotation);
void LightHaptic(const Component& from);
// The collect burst of a currency pickup for this device: the full one, else the low-end one.
std::string_view CollectEffect(std::string_view full, std::string_view lowEnd);

}  // namespace pickup_feedback
}  // namespace zeno
