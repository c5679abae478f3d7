/*
 * Sends a pickup's sound, effect and haptic to the services found through the component passed in,
 * and holds no state of its own.
 */
#include "pickups/pickup_feedback.h"

#include "platform/haptics/haptics.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/race_effects.h"
#include "racers/race_sound_requests.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno::pickup_feedback {

void PlayPickupSound(const Component& from, const Pawn& pawn, std::string_view sound) {
  from.Service<RaceSoundRequests>().PlaySound(sound, pawn.transform().position(), false);
}

void PlayEffect(const Component& from, std::string_view effect, const glm::vec3& at,
                const glm::quat& rotation) {
  // An empty name leaves before the effects service is even looked up.
  if (effect.empty()) return;
  from.Service<RaceEffects>().PlayEffect(effect, at, rotation);
}

void LightHaptic(const Component& from) {
  from.Service<Haptics>().Pulse(Haptics::Impact::Light);
}

// Returns one of the two views as given, so the caller's strings must outlive the result.
std::string_view CollectEffect(std::string_view full, std::string_view lowEnd) {
  return ZenoRallyInitializer::badDevice ? lowEnd : full;
}

}  // namespace zeno::pickup_feedback
