/*
 * Runs the clock of a short-lived visual and passes play, stop and tint requests on to its
 * particle systems. Enabling restarts the clock, OnFrame advances it as the collect type allows,
 * and reaching the lifetime calls Kill, which returns, hides or destroys the object by its
 * creation type. Null entries in the system list are skipped.
 */
#include "effects/game_effect.h"

#include "effects/object_pooling.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

void GameEffect::OnEnabled() {
  time_ = 0;
}

void GameEffect::OnFrame() {
  if (garbageCollectType == GarbageCollectType::Manually) return;
  // This type counts no time until one of the two play methods has been called.
  if (garbageCollectType == GarbageCollectType::AfterTimeFromStart && !started_) return;
  time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (time_ >= lifetime) Kill();
}

void GameEffect::Kill() {
  time_ = 0;
  switch (creationType) {
    case CreationType::ObjectPooling:
      if (pooledObjectReference) {
        if (ObjectPooling* pool = context().Find<ObjectPooling>()) {
          // ReturnObject hides the object and calls its OnReturn, so nothing is left to do here.
          pool->ReturnObject(*pooledObjectReference);
          return;
        }
      }
      // A pooled effect whose pool has gone is put away like a manual one.
      gameObject().SetActive(false);
      return;
    case CreationType::Manual:
      if (destroyOnEnd)
        engine().Destroy(gameObject());
      else
        gameObject().SetActive(false);
      return;
  }
  // Both known types return above, so only a value outside the enum gets here.
  log::Error("GameEffect \"{}\" has an unknown creation type", gameObject().name());
}

// Systems already playing are left alone, so a second call does not restart them.
void GameEffect::PlayAllParticleSystems() {
  for (ParticleSystem* s : particleSystems)
    if (s && !s->isPlaying()) s->Play();
  started_ = true;
}

void GameEffect::ForcePlayAllParticleSystems() {
  for (ParticleSystem* s : particleSystems) {
    if (!s) continue;
    // A paused system is stopped first so that Play starts it over instead of resuming it.
    if (s->isPaused()) s->Stop(true, false);
    s->Play();
  }
  started_ = true;
}

void GameEffect::StopAllParticleSystems() {
  for (ParticleSystem* s : particleSystems)
    if (s && s->isPlaying()) s->Stop();
}

void GameEffect::PauseAllParticleSystems() {
  for (ParticleSystem* s : particleSystems)
    if (s && !s->isPaused()) s->Pause();
}

void GameEffect::ClearAllParticleSystems() {
  for (ParticleSystem* s : particleSystems)
    if (s) s->Clear(true);
}

void GameEffect::SetParticleColor(const Color& color) {
  for (int i = 0; i < static_cast<int>(particleSystems.size()); ++i)
    SetParticleColor(color, i);
}

void GameEffect::SetParticleColor(const Color& color, int partId) {
  // Ids run from 0, so with three systems an id of 3 is ignored, as is -1.
  if (partId < 0 || partId >= static_cast<int>(particleSystems.size()) || !particleSystems[partId]) return;
  // Both ends get the same colour, which leaves no spread between them; the overload with two
  // colours sets them apart.
  particleSystems[partId]->settings().startColorA = color;
  particleSystems[partId]->settings().startColorB = color;
}

void GameEffect::SetParticleColor(const Color& from, const Color& to) {
  for (ParticleSystem* s : particleSystems) {
    if (!s) continue;
    s->settings().startColorA = from;
    s->settings().startColorB = to;
  }
}

void GameEffect::SetParticleMaterial(const std::shared_ptr<Material>& material) {
  for (ParticleSystem* s : particleSystems)
    if (s)
      if (auto* r = s->gameObject().GetComponent<MeshRenderer>()) r->SetSharedMaterial(material);
}

void GameEffect::SetParticleCollisionPlane(const Transform& plane) {
  for (ParticleSystem* s : particleSystems) {
    if (!s) continue;
    s->settings().collideWithPlane = true;
    s->settings().planePoint = plane.position();
    s->settings().planeNormal = plane.up();
  }
}

void GameEffect::CollectParticleSystems() {
  // The list is replaced, not extended, so a repeated call does not enter a system twice.
  particleSystems = gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

}  // namespace zeno
