/*
 * Drives a pawn's audio sources and works out the state of its speed trail. One-shot sounds pass
 * through PlaySound, while loops get their clip, volume and pitch separately. Skid, mid-air and
 * trail fades run as sequences, each with an id that is zero when none is running; starting a fade
 * first stops those that would work against it. The trail fades change only trailTime and
 * trailAlpha until ApplyTrail copies them to the ribbon.
 */
#include "racers/pawn_effects.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/audio_group.h"
#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/race_effects.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/var.h"

namespace zeno {

namespace {
// Null when there is no resource manager; callers then have no registry loops or fade times to
// fall back on.
ResourceManager::Sounds* Sounds() {
  ResourceManager* resources = The::resources.get();
  return resources ? &resources->sounds : nullptr;
}
}  // namespace

void PawnEffects::OnCreated() {
  MakeSources();
}

void PawnEffects::OnFirstFrame() {
  // OnCreated has already made both sources, so they can be read without a null test. If either
  // still has no clip, both loops are taken from the registry.
  if (engineAudioSource->clip() == nullptr || skiddingAudioSource->clip() == nullptr)
    SetVehicleLoops(nullptr, nullptr);
}

void PawnEffects::MakeSources() {
  auto make = [](AudioSource*& source, GameObject& on, bool loop) {
    // A source set by a builder keeps its own loop, blend and distance settings.
    if (source != nullptr) return;
    source = &on.AddComponent<AudioSource>();
    source->SetLoop(loop);
    source->SetSpatialBlend(1);
    source->SetDistances(SOUND_MIN_DISTANCE, SOUND_MAX_DISTANCE);
  };
  GameObject& self = gameObject();
  make(engineAudioSource, self, true);
  make(groundTextureAudioSource, self, true);
  make(midAirAudioSource, self, true);
  make(skiddingAudioSource, self, true);
  make(pickupAudioSource, self, false);
  make(specialAudioSource, self, false);
  if (collisionAudioSource == nullptr) {
    // Moved to each point of impact, so it lives on an object of its own.
    GameObject& impact = engine().CreateObject("CollisionAudio", &transform());
    make(collisionAudioSource, impact, false);
  }
  // The player's engine is set each step from its speed; other racers keep a quieter one.
  engineAudioSource->SetVolume(OTHER_ENGINE_VOLUME);
  // The skid and mid-air loops fade in from silence.
  skiddingAudioSource->SetVolume(0);
  // These starting volumes are also applied to sources that a builder supplied.
  midAirAudioSource->SetVolume(0);
}

void PawnEffects::Route(AudioSource& source, const AudioGroup& group) const {
  source.SetOutputAudioMixerGroup(group.mixerAttach ? group.mixerAttach
                                                    : Service<AudioManager>().soundAudioMixerGroup());
}

void PawnEffects::SetVehicleLoops(AudioGroup* engineLoop, AudioGroup* skidLoop) {
  ResourceManager::Sounds* sounds = Sounds();
  // Engine and skid are resolved separately, so a vehicle with only its own engine group still
  // gets the registry's skid loop.
  AudioGroup* engineGroup = engineLoop ? engineLoop : sounds ? sounds->driveGroundLoop.get() : nullptr;
  AudioGroup* skidGroup = skidLoop ? skidLoop : sounds ? sounds->skiddingLoop.get() : nullptr;
  if (engineGroup != nullptr && engineAudioSource != nullptr) {
    // Read before the clip changes: a running engine goes on with the new clip, and a silent one
    // is not started.
    const bool playing = engineAudioSource->isPlaying();
    Route(*engineAudioSource, *engineGroup);
    engineAudioSource->SetClip(engineGroup->GetClip());
    if (playing) engineAudioSource->Play();
  }
  if (skidGroup != nullptr && skiddingAudioSource != nullptr) {
    Route(*skiddingAudioSource, *skidGroup);
    // Not started here; FadeSound plays the source when a skid begins.
    skiddingAudioSource->SetClip(skidGroup->GetClip());
  }
}

void PawnEffects::PlaySound(AudioGroup* group, AudioSource* source) {
  if (group == nullptr || source == nullptr) return;
  // Range is measured from the pawn, even for a collision sound placed elsewhere.
  if (!Var::WithinEffectsRange(transform().position())) return;
  AudioClipRef clip = group->GetClip();
  // Tested before routing, so a group that yields no clip leaves the source's settings as they
  // were.
  if (clip == nullptr) return;
  Route(*source, *group);
  source->SetClip(std::move(clip));
  source->SetVolume(group->volume);
  // The two pitches multiply: a group pitch of 1.2 with a streak factor of 1.5 plays at 1.8.
  // Unscaled time keeps the streak independent of slow motion.
  source->SetPitch(group->pitch * group->StreakPitch(Time::unscaledTime()));
  source->Play();
}

void PawnEffects::PlayCollisionSound(AudioGroup* group, const glm::vec3& at) {
  // Moved before playing so that the sound starts at the impact.
  if (collisionAudioSource != nullptr) collisionAudioSource->transform().SetPosition(at);
  PlaySound(group, collisionAudioSource);
}

void PawnEffects::PlayCollisionSound(std::string_view sound, const glm::vec3& at) {
  PlayCollisionSound(Audio::FindGroup(sound), at);
}

void PawnEffects::PlayPickupSound(AudioGroup* group) {
  PlaySound(group, pickupAudioSource);
}

void PawnEffects::PlayPickupSound(std::string_view sound) {
  PlayPickupSound(Audio::FindGroup(sound));
}

void PawnEffects::PlaySpecialSound(AudioGroup* group) {
  PlaySound(group, specialAudioSource);
}

void PawnEffects::PlaySpecialSound(std::string_view sound) {
  PlaySpecialSound(Audio::FindGroup(sound));
}

void PawnEffects::PlayEngineSound() {
  if (engineAudioSource != nullptr && engineAudioSource->clip() != nullptr) engineAudioSource->Play();
}

void PawnEffects::SetEngineSound(float volume, float pitch) {
  if (engineAudioSource == nullptr) return;
  engineAudioSource->SetVolume(volume);
  engineAudioSource->SetPitch(pitch);
}

void PawnEffects::SetGroundSound(float volume, float pitch) {
  if (groundTextureAudioSource == nullptr) return;
  groundTextureAudioSource->SetVolume(volume);
  groundTextureAudioSource->SetPitch(pitch);
}

// Unlike PlaySound this makes no range test and leaves volume and pitch alone; SetGroundSound sets
// those.
void PawnEffects::PlayGroundTexture(std::string_view groupName) {
  AudioGroup* group = Audio::FindGroup(groupName);
  if (group == nullptr || groundTextureAudioSource == nullptr) return;
  Route(*groundTextureAudioSource, *group);
  groundTextureAudioSource->SetClip(group->GetClip());
  groundTextureAudioSource->Play();
}

void PawnEffects::StopGroundTexture() {
  if (groundTextureAudioSource != nullptr) groundTextureAudioSource->Stop();
}

bool PawnEffects::engineAudioPlaying() const {
  return engineAudioSource != nullptr && engineAudioSource->isPlaying();
}

bool PawnEffects::groundTextureAudioPlaying() const {
  return groundTextureAudioSource != nullptr && groundTextureAudioSource->isPlaying();
}

// A stopped source counts as silent whatever volume is still set on it.
float PawnEffects::skiddingVolume() const {
  return skiddingAudioSource != nullptr && skiddingAudioSource->isPlaying() ? skiddingAudioSource->volume()
                                                                            : 0.0f;
}

float PawnEffects::midAirVolume() const {
  return midAirAudioSource != nullptr && midAirAudioSource->isPlaying() ? midAirAudioSource->volume() : 0.0f;
}

bool PawnEffects::HolderActive() const {
  return gameObject().activeInHierarchy();
}

// Clears the id as well, because the trail methods read a non-zero id as a fade in progress.
void PawnEffects::Stop(SequenceId& id) {
  if (id != 0) StopSequence(id);
  id = 0;
}

void PawnEffects::PlayParticleSystemAt(std::string_view effect, const glm::vec3& at,
                                       const glm::quat& rotation) {
  Service<RaceEffects>().PlayEffect(effect, at, rotation);
}

void PawnEffects::ToggleSkiddingSound(bool toggle) {
  AudioSource* source = skiddingAudioSource;
  if (source == nullptr) return;
  // On an inactive pawn the loop is cut at once and no sequence is started, even when toggled on.
  if (!HolderActive()) {
    Stop(skidFade_);
    source->SetVolume(0);
    source->Stop();
    return;
  }
  // Two fades on one source would both write its volume every frame. The new one starts from the
  // volume reached so far, so turning back midway makes no jump.
  Stop(skidFade_);
  skidFade_ = StartSequence(FadeSound(source, toggle ? 1.0f : 0.0f, SKID_FADE_SPEED, &skidFade_));
}

void PawnEffects::ToggleMidAirSound(bool toggle) {
  AudioSource* source = midAirAudioSource;
  if (source == nullptr) return;
  ResourceManager::Sounds* sounds = Sounds();
  AudioGroup* group = sounds ? sounds->midAirLoop.get() : nullptr;
  if (group != nullptr) {
    Route(*source, *group);
    // A new clip only when it changes: replacing the clip would restart a running loop.
    AudioClipRef clip = group->GetClip();
    if (clip != source->clip()) source->SetClip(std::move(clip));
  }
  if (!HolderActive()) {
    Stop(midAirFade_);
    source->SetVolume(0);
    source->Stop();
    return;
  }
  Stop(midAirFade_);
  // Without the registry's times, both directions take 0.15 seconds.
  const float duration = sounds ? (toggle ? sounds->midAirFadeIn : sounds->midAirFadeOut) : 0.15f;
  // A fade of no length from data completes at once.
  const float speed = duration > 0 ? 1.0f / duration : 0.0f;
  midAirFade_ = StartSequence(FadeSound(source, toggle ? 1.0f : 0.0f, speed, &midAirFade_));
}

// Speed is the share of the fade done per second, not volume per second. From volume 0.5 to 1 at
// speed 4, a frame of 0.05 seconds brings t to 0.2 and the volume to 0.6.
Task PawnEffects::FadeSound(AudioSource* source, float target, float speed, SequenceId* id) {
  const float start = source->volume();
  if (!source->isPlaying()) source->Play();
  for (float t = 0; t < 1;) {
    // The first step comes before any wait, so a speed of 0 reaches the target without waiting for
    // a frame.
    t = speed > 0 ? t + speed * Time::deltaTime() : 1.0f;
    source->SetVolume(start + (target - start) * math::Clamp01(t));
    if (t >= 1) break;
    co_await Wait::NextFrame();
  }
  // A loop faded to silence is stopped, while one faded up keeps running.
  if (target <= 0) source->Stop();
  *id = 0;
}

void PawnEffects::ApplyTrail() {
  if (!trailRenderer) return;
  trailRenderer->time = trailTime;
  // The alphas are scaled on a copy. Scaling defaultGradient itself would darken the trail further
  // with each call.
  ColorRamp faded = defaultGradient;
  faded.start.a *= trailAlpha;
  faded.middle.a *= trailAlpha;
  faded.end.a *= trailAlpha;
  trailRenderer->gradient = faded;
}

void PawnEffects::ResetTrail() {
  trailAlpha = 1;
  trailTime = defaultGradientLength;
  // Only a fade-in is stopped here; TrailFadeIn cancels the fade-outs itself before it calls this.
  Stop(fadeIn_);
}

void PawnEffects::TrailFadeIn(float fadeTime) {
  // A fade-in already running keeps its own duration and ignores the new one.
  if (fadeIn_ != 0) return;
  Stop(fadeOut_);
  // A fade-out still waiting for its delay must go too, or it would later hide the trail just
  // brought back.
  Stop(delayedFadeOut_);
  if (!HolderActive()) {
    ResetTrail();
    return;
  }
  fadeIn_ = StartSequence(FadeIn(fadeTime));
}

void PawnEffects::TrailFadeOut(float fadeTime) {
  if (fadeOut_ != 0) return;
  // The interrupted fade-in leaves its length and alpha in place, and FadeOut starts from them.
  Stop(fadeIn_);
  if (!HolderActive()) return;
  fadeOut_ = StartSequence(FadeOut(fadeTime));
}

void PawnEffects::TrailFadeOutWithDelay(float delay, float fadeTime) {
  // Asking again restarts the delay, so the latest request counts.
  Stop(delayedFadeOut_);
  if (!HolderActive()) return;
  delayedFadeOut_ = StartSequence(DelayedFadeOut(delay, fadeTime));
}

Task PawnEffects::FadeIn(float fadeTime) {
  const float startLength = trailTime;
  const math::Curve ease = math::Curve::EaseInOut(0, 0, 1, 1);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    t += fadeTime > 0 ? Time::deltaTime() / fadeTime : 1.0f;
    const float e = ease.Evaluate(math::Clamp01(t));
    trailAlpha = e;
    // The length grows from where it stands: from 0.1 towards 0.5, an eased value of 0.5 gives
    // 0.3. Alpha simply follows the curve.
    trailTime = startLength + (defaultGradientLength - startLength) * e;
  }
  fadeIn_ = 0;
  // fadeIn_ is already zero, so ResetTrail does not try to stop the sequence that is calling it.
  ResetTrail();
}

Task PawnEffects::FadeOut(float fadeTime) {
  const float startLength = trailTime;
  const float startAlpha = trailAlpha;
  const math::Curve ease = math::Curve::EaseInOut(0, 0, 1, 1);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    t += fadeTime > 0 ? Time::deltaTime() / fadeTime : 1.0f;
    const float e = ease.Evaluate(math::Clamp01(t));
    // Starting at alpha 0.8 and length 0.5, an eased value of 0.5 gives alpha 0.4 and length 0.3.
    trailAlpha = startAlpha * (1 - e);
    trailTime = startLength + (TRAIL_MIN_TIME - startLength) * e;
  }
  trailAlpha = 0;
  trailTime = TRAIL_MIN_TIME;
  // Hidden only once the fade has finished; FadeIn does not switch the object on again.
  if (trailObject) trailObject->SetActive(false);
  fadeOut_ = 0;
}

Task PawnEffects::DelayedFadeOut(float delay, float fadeTime) {
  co_await Wait::Seconds(delay);
  // The wait is over, so from here trailFadingOut depends on fadeOut_ alone.
  delayedFadeOut_ = 0;
  TrailFadeOut(fadeTime);
}

}  // namespace zeno
