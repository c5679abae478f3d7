#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace zeno {

class GameObject;
class Pawn;

// A pawn's sounds, particles and speed trail. Sounds and particle bursts are asked of the race's
// effects (RaceEffects, offered by the audio and effects layers; without them nothing plays, as in
// headless races); looping effects and the trail keep their state here so the race logic and tests
// can see it.
class PawnEffects : public Component {
 public:
  static constexpr float TRAIL_MIN_TIME = 0.1f;

  Pawn* owner = nullptr;
  // The trail's object and its current time length; its full length is taken before the first frame.
  GameObject* trailObject = nullptr;
  float trailTime = 0.5f;
  float trailAlpha = 1;
  float defaultGradientLength = 0.5f;

  // Loops and particles that run until stopped.
  bool engineAudioPlaying = false;
  bool groundTextureAudioPlaying = false;
  std::string groundTextureClip;
  bool waterParticlesPlaying = false;
  bool skidEffectPlaying = false;
  bool skidParticlesPlaying = false;
  float skiddingVolume = 0;
  bool midAirSound = false;

  void PlayCollisionSound(std::string_view sound, const glm::vec3& at);
  void PlayParticleSystemAt(std::string_view effect, const glm::vec3& at, const glm::quat& rotation);
  void ToggleSkiddingSound(bool toggle);
  void ToggleMidAirSound(bool toggle);
  void StopSkidParticles() { skidParticlesPlaying = false; }

  void TrailFadeIn(float fadeTime);
  void TrailFadeOut(float fadeTime);
  void TrailFadeOutWithDelay(float delay, float fadeTime);
  void ResetTrail();
  bool trailFadingIn() const { return fadeIn_ != 0; }
  bool trailFadingOut() const { return fadeOut_ != 0 || delayedFadeOut_ != 0; }

 private:
  Task FadeIn(float fadeTime);
  Task FadeOut(float fadeTime);
  Task DelayedFadeOut(float delay, float fadeTime);
  bool HolderActive() const;
  void Stop(SequenceId& id);

  SequenceId fadeIn_ = 0;
  SequenceId fadeOut_ = 0;
  SequenceId delayedFadeOut_ = 0;
};

}  // namespace zeno
