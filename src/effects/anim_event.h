#pragma once

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

// Plays one of three particle systems when the object's animation reaches one of its events.
class AnimEvent : public Component {
 public:
  Ref<ParticleSystem> particles01;
  Ref<ParticleSystem> particles02;
  Ref<ParticleSystem> particles03;
  bool shoudPlay = true;

  void PlayParticles01() { Play(particles01); }
  void PlayParticles02() { Play(particles02); }
  void PlayParticles03() { Play(particles03); }

 private:
  void Play(const Ref<ParticleSystem>& system) {
    if (shoudPlay && system) system->Play();
  }
};

}  // namespace zeno
