#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class Material;
class PooledObject;
class Transform;

// A short-lived visual: owns a list of particle systems, starts, stops and tints them together,
// and ends its own object after its lifetime.
class GameEffect : public Component {
 public:
  enum class CreationType { Manual = 0, ObjectPooling = 1 };
  enum class GarbageCollectType { AfterTime = 0, Manually = 1, AfterTimeFromStart = 2 };

  // What a pooled effect object takes over from the template it shows.
  struct GameEffectSettings {
    float lifetime = 1;
    bool useUnscaledTime = false;
    std::vector<ParticleSystem*> particleSystemTemplates;
  };

  CreationType creationType = CreationType::Manual;
  GarbageCollectType garbageCollectType = GarbageCollectType::AfterTime;
  float lifetime = 1;
  bool useUnscaledTime = false;
  bool destroyOnEnd = false;
  PooledObject* pooledObjectReference = nullptr;
  std::vector<ParticleSystem*> particleSystems;

  // Ends the effect now: a pooled one goes back to the pool, a manual one is hidden (or destroyed
  // with `destroyOnEnd`).
  virtual void Kill();
  void PlayAllParticleSystems();
  // Restarts every system from its beginning, paused ones included.
  void ForcePlayAllParticleSystems();
  void StopAllParticleSystems();
  void PauseAllParticleSystems();
  void ClearAllParticleSystems();
  void SetParticleColor(const Color& color);
  void SetParticleColor(const Color& color, int partId);
  void SetParticleColor(const Color& from, const Color& to);
  void SetParticleMaterial(const std::shared_ptr<Material>& material);
  void SetParticleCollisionPlane(const Transform& plane);

  float clock() const { return time_; }
  bool started() const { return started_; }
  // Every system of the object and its children, for effects built in code.
  void CollectParticleSystems();

 protected:
  void OnEnabled() override;
  void OnFrame() override;

  float time_ = 0;
  bool started_ = false;
};

}  // namespace zeno
