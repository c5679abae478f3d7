#include "racers/pawn_effects.h"

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/race_effects.h"

namespace zeno {

bool PawnEffects::HolderActive() const {
  return gameObject().activeInHierarchy();
}

void PawnEffects::Stop(SequenceId& id) {
  if (id != 0) StopSequence(id);
  id = 0;
}

void PawnEffects::PlayCollisionSound(std::string_view sound, const glm::vec3& at) {
  Service<RaceEffects>().PlaySound(sound, at, true);
}

void PawnEffects::PlayParticleSystemAt(std::string_view effect, const glm::vec3& at,
                                       const glm::quat& rotation) {
  Service<RaceEffects>().PlayEffect(effect, at, rotation);
}

void PawnEffects::ToggleSkiddingSound(bool toggle) {
  // The fade itself belongs to the audio layer; the target volume is what the race decides.
  skiddingVolume = HolderActive() && toggle ? 1.0f : 0.0f;
}

void PawnEffects::ToggleMidAirSound(bool toggle) {
  midAirSound = HolderActive() && toggle;
}

void PawnEffects::ResetTrail() {
  trailAlpha = 1;
  trailTime = defaultGradientLength;
  Stop(fadeIn_);
}

void PawnEffects::TrailFadeIn(float fadeTime) {
  if (fadeIn_ != 0) return;
  Stop(fadeOut_);
  Stop(delayedFadeOut_);
  if (!HolderActive()) {
    ResetTrail();
    return;
  }
  fadeIn_ = StartSequence(FadeIn(fadeTime));
}

void PawnEffects::TrailFadeOut(float fadeTime) {
  if (fadeOut_ != 0) return;
  Stop(fadeIn_);
  if (!HolderActive()) return;
  fadeOut_ = StartSequence(FadeOut(fadeTime));
}

void PawnEffects::TrailFadeOutWithDelay(float delay, float fadeTime) {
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
    trailTime = startLength + (defaultGradientLength - startLength) * e;
  }
  fadeIn_ = 0;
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
    trailAlpha = startAlpha * (1 - e);
    trailTime = startLength + (TRAIL_MIN_TIME - startLength) * e;
  }
  trailAlpha = 0;
  trailTime = TRAIL_MIN_TIME;
  if (trailObject) trailObject->SetActive(false);
  fadeOut_ = 0;
}

Task PawnEffects::DelayedFadeOut(float delay, float fadeTime) {
  co_await Wait::Seconds(delay);
  delayedFadeOut_ = 0;
  TrailFadeOut(fadeTime);
}

}  // namespace zeno
