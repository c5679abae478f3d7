/*
 * Shows a pooled effect in one of two ways: as a nested template instance kept for reuse, or as
 * fresh particle copies built from settings. Each Initialize puts away what the other left, points
 * the GameEffect's list at the new systems and restarts them. When that effect's clock runs out,
 * its Kill hands this object to the pool, which calls OnReturn.
 */
#include "effects/game_effect_pooled_object.h"

#include "effects/object_pooling.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"

namespace zeno {

void GameEffectPooledObject::OnCreate() {
  PooledObject::OnCreate();
  gameEffect = &gameObject().AddComponent<GameEffect>();
  // The back reference and the pooling type together make Kill return this object to the pool
  // instead of merely hiding it.
  gameEffect->pooledObjectReference = this;
  gameEffect->creationType = GameEffect::CreationType::ObjectPooling;
  gameEffect->garbageCollectType = GameEffect::GarbageCollectType::AfterTime;
}

void GameEffectPooledObject::DropCopies() {
  for (Ref<GameObject>& copy : copies_)
    if (GameObject* o = copy.get()) engine().Destroy(*o);
  copies_.clear();
}

void GameEffectPooledObject::Initialize(const Template& original, const glm::vec3& position,
                                        const glm::quat& rotation) {
  PooledObject::Initialize(PooledObjectSettings{});
  DropCopies();
  // Only the last template is remembered: requests for A, A, B instantiate twice, and a further A
  // instantiates again. If the instance was destroyed meanwhile, get() gives null and a new one is
  // made.
  GameObject* copy = tempTemplate_ == &original ? tempEffect_.get() : nullptr;
  if (!copy) {
    if (GameObject* old = tempEffect_.get()) engine().Destroy(*old);
    copy = &original.Instantiate(position, rotation, &transform());
    tempEffect_ = copy;
    tempTemplate_ = &original;
  } else {
    copy->transform().SetPositionAndRotation(position, rotation);
  }
  GameEffect* own = copy->GetComponent<GameEffect>();
  // A template without a GameEffect on its root is shown for 1 second.
  gameEffect->lifetime = own ? own->lifetime : 1.0f;
  gameEffect->useUnscaledTime = own && own->useUnscaledTime;
  // Only the pooled object's clock runs; the instance's own one would hide it early.
  if (own) own->SetEnabled(false);
  // OnReturn hid a reused instance, so it has to be switched on again before its systems play.
  copy->SetActive(true);
  gameEffect->particleSystems = copy->GetComponentsInChildren<ParticleSystem>(true);
  gameEffect->ForcePlayAllParticleSystems();
}

void GameEffectPooledObject::Initialize(const PooledObjectGameEffectSettings& settings) {
  PooledObjectSettings origin;
  origin.enabled = settings.enabled;
  PooledObject::Initialize(origin);
  gameEffect->lifetime = settings.gameEffectSettings.lifetime;
  gameEffect->useUnscaledTime = settings.gameEffectSettings.useUnscaledTime;
  DropCopies();
  // The instance is hidden, not destroyed, so a later request for its template can still reuse it.
  if (GameObject* old = tempEffect_.get()) old->SetActive(false);
  // The old pointers may lead to the copies just dropped, so the list is emptied before it is
  // refilled.
  gameEffect->particleSystems.clear();
  for (ParticleSystem* source : settings.gameEffectSettings.particleSystemTemplates) {
    if (!source) continue;
    GameObject& copy = engine().CreateObject(source->gameObject().name(), &transform());
    copy.transform().SetPositionAndRotation(settings.position, settings.rotation);
    ParticleSystem& system = copy.AddComponent<ParticleSystem>(source->settings());
    copies_.emplace_back(&copy);
    gameEffect->particleSystems.push_back(&system);
  }
  gameEffect->ForcePlayAllParticleSystems();
}

void GameEffectPooledObject::OnReturn() {
  if (GameObject* copy = tempEffect_.get())
    copy->SetActive(false);
  else
    for (ParticleSystem* s : gameEffect->particleSystems)
      if (s) s->gameObject().SetActive(false);
  // An effect that was moved under another object goes back to the holder, so that it no longer
  // depends on that object while free.
  if (ObjectPooling* pool = context().Find<ObjectPooling>(); pool && pool->effectParent)
    transform().SetParent(&pool->effectParent->transform(), false);
}

}  // namespace zeno
