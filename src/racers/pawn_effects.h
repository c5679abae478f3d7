#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace zeno {

class AudioGroup;
class AudioSource;
class GameObject;
class Pawn;
class TrailRenderer;

// A pawn's sounds, particles and speed trail. The pawn's sounds play on its own sources (engine,
// ground or water texture, mid-air, skid, pick-ups, special sounds, and collisions moved to the
// point of impact), only within effects range of the camera; particle bursts are asked of the
// race's effects (RaceEffects; without them nothing plays). Looping particles and the trail keep
// their state here so the race logic and tests can see it.
class PawnEffects : public Component {
 public:
  static constexpr float TRAIL_MIN_TIME = 0.1f;
  // A skid fades in or out over a quarter second.
  static constexpr float SKID_FADE_SPEED = 4;
  // How pawn sounds fall off with distance from the listener.
  static constexpr float SOUND_MIN_DISTANCE = 12;
  static constexpr float SOUND_MAX_DISTANCE = 150;
  // The engines of other racers are quieter than the player's own.
  static constexpr float OTHER_ENGINE_VOLUME = 0.35f;

  // Made when the component is created unless a builder set them.
  AudioSource* engineAudioSource = nullptr;
  AudioSource* groundTextureAudioSource = nullptr;
  AudioSource* midAirAudioSource = nullptr;
  AudioSource* skiddingAudioSource = nullptr;
  AudioSource* pickupAudioSource = nullptr;
  AudioSource* specialAudioSource = nullptr;
  AudioSource* collisionAudioSource = nullptr;

  Pawn* owner = nullptr;
  // The trail's object and its current time length; its full length is taken before the first frame.
  GameObject* trailObject = nullptr;
  float trailTime = 0.5f;
  float trailAlpha = 1;
  float defaultGradientLength = 0.5f;
  // The ribbon that shows the trail (only where frames are drawn), and its full colours: the
  // pawn's team colour.
  TrailRenderer* trailRenderer = nullptr;
  ColorRamp defaultGradient = ColorRamp::Fade(Color::WHITE);

  // Particles that run until stopped.
  bool waterParticlesPlaying = false;
  bool skidEffectPlaying = false;
  bool skidParticlesPlaying = false;

  // Routes the source to the group's mixer group (or the sound group), gives it a clip of the group
  // and plays it; only within effects range, and only with both a group and a source.
  void PlaySound(AudioGroup* group, AudioSource* source);
  void PlayCollisionSound(AudioGroup* group, const glm::vec3& at);
  // The registry's group of that name.
  void PlayCollisionSound(std::string_view sound, const glm::vec3& at);
  void PlayPickupSound(AudioGroup* group);
  void PlayPickupSound(std::string_view sound);
  void PlaySpecialSound(AudioGroup* group);
  void PlaySpecialSound(std::string_view sound);
  void PlayParticleSystemAt(std::string_view effect, const glm::vec3& at, const glm::quat& rotation);
  void ToggleSkiddingSound(bool toggle);
  void ToggleMidAirSound(bool toggle);

  // The vehicle's loops: its own engine and skid groups, or the registry's driveGroundLoop and
  // skiddingLoop when it has none.
  void SetVehicleLoops(AudioGroup* engineLoop, AudioGroup* skidLoop);
  void PlayEngineSound();
  void SetEngineSound(float volume, float pitch);
  void SetGroundSound(float volume, float pitch);
  // The ground-texture loop takes a clip of the group ("driveWaterLoop") and plays.
  void PlayGroundTexture(std::string_view group);
  void StopGroundTexture();
  bool engineAudioPlaying() const;
  bool groundTextureAudioPlaying() const;
  float skiddingVolume() const;
  float midAirVolume() const;
  void StopSkidParticles() { skidParticlesPlaying = false; }

  void TrailFadeIn(float fadeTime);
  void TrailFadeOut(float fadeTime);
  void TrailFadeOutWithDelay(float delay, float fadeTime);
  void ResetTrail();
  // Gives the ribbon the trail's current length and its colours at the current fade.
  void ApplyTrail();
  bool trailFadingIn() const { return fadeIn_ != 0; }
  bool trailFadingOut() const { return fadeOut_ != 0 || delayedFadeOut_ != 0; }

 private:
  Task FadeIn(float fadeTime);
  Task FadeOut(float fadeTime);
  Task DelayedFadeOut(float delay, float fadeTime);
  Task FadeSound(AudioSource* source, float target, float speed, SequenceId* id);
  bool HolderActive() const;
  void Stop(SequenceId& id);
  void MakeSources();
  void Route(AudioSource& source, const AudioGroup& group) const;

  SequenceId skidFade_ = 0;
  SequenceId midAirFade_ = 0;

  SequenceId fadeIn_ = 0;
  SequenceId fadeOut_ = 0;
  SequenceId delayedFadeOut_ = 0;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace zeno
