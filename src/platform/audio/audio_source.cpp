/*
 * Keeps the playing state of sound sources by the engine's real clock and tells the audio system
 * which sources and listeners exist. Play starts the clock and registers the source; after that,
 * Advance moves the play head whenever someone asks or a frame ends. Sources and listeners take
 * themselves off the system before they go, since it holds plain pointers to them.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {
constexpr float MIN_PITCH = 0.01f;
}

AudioSource::~AudioSource() {
  if (registered_ && Engine::HasCurrent())
    if (AudioSystem* system = System()) system->Unregister(*this);
}

AudioSystem* AudioSource::System() const {
  return engine().Get<AudioSystem>();
}

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
  // Counts the time played so far at the old pitch; otherwise the new pitch would apply to it as
  // well.
  Advance();
  pitch_ = std::isfinite(pitch) ? std::max(MIN_PITCH, pitch) : 1.0f;
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  minDistance_ = std::max(0.01f, std::isfinite(minDistance) ? minDistance : 1.0f);
  // The minimum is settled first and bounds the maximum, so (5, 2) becomes 5 and 5.
  maxDistance_ = std::max(minDistance_, std::isfinite(maxDistance) ? maxDistance : 500.0f);
}

void AudioSource::Play() {
  if (!clip_ || clip_->frames() == 0) return;
  playing_ = true;
  playhead_ = 0;
  clockMicros_ = engine().time().realMicros;
  // A source restarted while it holds a voice is still registered; the changed serial is what
  // makes the system start the clip again.
  ++playSerial_;
  voiceLost_ = false;
  if (!registered_)
    if (AudioSystem* system = System()) system->Register(*this);
}

void AudioSource::Stop() {
  // The source stays registered and keeps its voice until the system's next frame end finds it
  // stopped, or until it is unregistered.
  playing_ = false;
  playhead_ = 0;
}

bool AudioSource::isPlaying() const {
  Advance();
  return playing_;
}

float AudioSource::time() const {
  Advance();
  return static_cast<float>(playhead_);
}

void AudioSource::Advance() const {
  if (!playing_) return;
  const std::int64_t now = engine().time().realMicros;
  const double elapsed = static_cast<double>(now - clockMicros_) / TimeState::MICROS;
  clockMicros_ = now;
  playhead_ += elapsed * pitch_;
  const double length = clip_ ? clip_->length() : 0.0;
  if (length <= 0) {
    playing_ = false;
    playhead_ = 0;
  } else if (playhead_ >= length) {
    if (loop_) {
      // Keeps the overshoot, so a loop does not drift: a play head at 2.4 in a 2 second clip goes
      // on from 0.4.
      playhead_ = std::fmod(playhead_, length);
    } else {
      playing_ = false;
      playhead_ = 0;
    }
  }
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
  if (registered_)
    if (AudioSystem* system = System()) system->Unregister(*this);
}

AudioListener::~AudioListener() {
  if (Engine::HasCurrent())
    if (AudioSystem* system = engine().Get<AudioSystem>()) system->RemoveListener(*this);
}

void AudioListener::OnEnabled() {
  if (AudioSystem* system = engine().Get<AudioSystem>()) system->AddListener(*this);
}

void AudioListener::OnDisabled() {
  if (AudioSystem* system = engine().Get<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace zeno
