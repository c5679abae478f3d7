/*
 * Answers physics contacts with a sound, a pooled effect and a haptic pulse. SetFor picks the
 * first feedback set that admits the hit, and Feedback runs that set's parts independently of one
 * another. The order of the sets matters: where ranges overlap, the earlier set hides the later
 * one.
 */
#include "effects/extended_rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/audio.h"
#include "audio/game_sound.h"
#include "effects/game_effect_pooled_object.h"
#include "effects/object_pooling.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

bool ExtendedRigidbody::CollisionFeedback::Admits(float force) const {
  if (minImpact <= 0 && maxImpact <= 0) return true;
  return minImpact < force && force < maxImpact;
}

void ExtendedRigidbody::OnCreated() {
  rb = gameObject().GetComponent<RigidBody>();
  col = gameObject().GetComponent<Collider>();
  // Without a body only this setup is skipped; the feedback code does not use rb.
  if (!rb) return;
  rb->SetMaxAngularVelocity(maxAngularVelocity);
  if (sleeping) rb->Sleep();
}

const ExtendedRigidbody::CollisionFeedback* ExtendedRigidbody::SetFor(float force) const {
  for (const CollisionFeedback& set : collisionSets)
    if (set.Admits(force)) return &set;
  return nullptr;
}

void ExtendedRigidbody::OnCollisionEnter(const Collision& collision) {
  // The force is the relative speed alone, so mass plays no part in choosing a set.
  const float force = glm::length(collision.relativeVelocity);
  if (const CollisionFeedback* set = SetFor(force)) Feedback(*set, collision, force);
}

void ExtendedRigidbody::Feedback(const CollisionFeedback& set, const Collision& collision, float force) {
  if (!set.sounds.empty()) {
    const auto& clip = set.sounds[static_cast<size_t>(random_.Range(0, static_cast<int>(set.sounds.size())))];
    // The draw is stretched to -1..1: with randomPitch 0.25, a draw of 0.8 gives 1 + 0.25 * 0.6 =
    // 1.15.
    const float pitch = 1 + set.randomPitch * (2 * random_.value() - 1);
    if (GameSound* sound = Audio::PlayClipAt(clip, collision.point, force * set.volume, 1, pitch, true))
      if (sound->source) sound->source->SetDistances(SOUND_MIN_DISTANCE, sound->source->maxDistance());
  }
  if (!set.effectTemplates.empty()) {
    const Template* effect = set.effectTemplates[static_cast<size_t>(
        random_.Range(0, static_cast<int>(set.effectTemplates.size())))];
    ObjectPooling* pool = context().Find<ObjectPooling>();
    // With no pool or a null template the effect is left out, and the haptic pulse still follows.
    GameEffectPooledObject* made = pool && effect ? pool->GetEffectObject(*effect, collision.point) : nullptr;
    if (made && set.alignEffectToSurface) {
      const glm::vec3 normal = glm::normalize(collision.normal);
      const glm::vec3 forward = made->transform().forward();
      // Taking away the part along the normal leaves the direction in the surface: with normal (0,
      // 1, 0), a forward of (0.6, 0.8, 0) leaves (0.6, 0, 0).
      const glm::vec3 along = forward - normal * glm::dot(forward, normal);
      if (glm::length(along) > MIN_ALIGN_LENGTH)
        made->transform().SetRotation(glm::quatLookAtLH(glm::normalize(along), normal));
    }
  }
  Haptics& haptics = Service<Haptics>();
  switch (set.vibrationType) {
    case ImpactVibration::Large:
      haptics.Pulse(Haptics::Impact::Heavy);
      break;
    case ImpactVibration::Medium:
      haptics.Pulse(Haptics::Impact::Medium);
      break;
    case ImpactVibration::Small:
      haptics.Pulse(Haptics::Impact::Light);
      break;
    case ImpactVibration::None:
      break;
  }
}

// The fields are filled in after the component is added, as AddBodies does, so the move waits
// until the first frame.
void CenterMass::OnFirstFrame() {
  if (rb) rb->SetCenterOfMass(massCenter);
}

}  // namespace zeno
