/*
 * Shares the device's fixed set of voices among the playing sources. Sources register themselves
 * on Play, and at each frame end OnFrameEnd advances their clocks, retires the stopped ones and
 * starts or updates a voice for the others. A source's voice_ and the matching entry in voices_
 * point at each other, so both are set and cleared together. The lists hold plain pointers that
 * this class does not own, so sources and listeners must be removed before they are destroyed.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

AudioSystem::AudioSystem(AudioBackend& backend) : backend_(backend) {
  voices_.resize(static_cast<std::size_t>(std::max(0, backend_.VoiceCount())));
}

AudioSystem::~AudioSystem() {
  Detach();
}

void AudioSystem::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  engine.Provide<AudioSystem>(this);
  engine.AddSystem(this);
}

// Can be called at any time, also when nothing is attached: Attach calls it to leave an earlier
// engine, and the destructor to leave the last one. Sources are marked unregistered first, so that
// they do not call back later and a new Play can register them again.
void AudioSystem::Detach() {
  for (AudioSource* source : active_) {
    source->registered_ = false;
    source->voice_ = -1;
  }
  active_.clear();
  listeners_.clear();
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].source != nullptr) backend_.StopVoice(static_cast<int>(i));
  std::fill(voices_.begin(), voices_.end(), Voice{});
  if (engine_ == nullptr) return;
  // Another system may have been provided since; that one is left in place.
  if (engine_->Get<AudioSystem>() == this) engine_->Provide<AudioSystem>(nullptr);
  engine_->RemoveSystem(this);
  engine_ = nullptr;
}

int AudioSystem::VoicesInUse() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.source; }));
}

void AudioSystem::Register(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  source.voice_ = -1;
  active_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  ReleaseVoice(source);
  std::erase(active_, &source);
  source.registered_ = false;
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Enabling a listener again moves it to the end instead of listing it twice; the end of the list
  // has priority.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase(listeners_, &listener);
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
  if (source.voice_ < 0) return;
  backend_.StopVoice(source.voice_);
  voices_[static_cast<std::size_t>(source.voice_)] = Voice{};
  source.voice_ = -1;
}

int AudioSystem::AcquireVoice() {
  int best = -1;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.source == nullptr) return static_cast<int>(i);
    if (best < 0) {
      best = static_cast<int>(i);
      continue;
    }
    const Voice& b = voices_[static_cast<std::size_t>(best)];
    // One-shots before loops, then the quietest, then the oldest.
    if (v.loop != b.loop ? !v.loop : v.gain != b.gain ? v.gain < b.gain : v.startOrder < b.startOrder)
      best = static_cast<int>(i);
  }
  if (best < 0) return -1;
  AudioSource* victim = voices_[static_cast<std::size_t>(best)].source;
  ReleaseVoice(*victim);
  // Without this mark the victim would ask for a voice again at its next turn and take one from
  // another sound. Play clears it.
  victim->voiceLost_ = true;
  return best;
}

AudioVoice AudioSystem::VoiceStateOf(const AudioSource& source) const {
  AudioVoice state;
  state.clip = source.clip_;
  state.gain = source.volume_ * mixer_.Gain(source.output_);
  state.pitch = source.pitch_;
  state.loop = source.loop_;
  // Clips with more than one channel are played plain, whatever their blend.
  state.positional = source.spatialBlend_ > 0 && source.clip_ && source.clip_->channels() == 1;
  if (state.positional) {
    // A partly positional sound is heard from a point between the listener and the source: nearer
    // means louder and more centred.
    const glm::vec3 at = source.transform().position();
    // With a blend of 0.5, a source 10 units away is heard as if it were 5 away in the same
    // direction.
    state.position = listenerPosition_ + (at - listenerPosition_) * source.spatialBlend_;
  }
  state.minDistance = source.minDistance_;
  state.maxDistance = source.maxDistance_;
  return state;
}

void AudioSystem::UpdateListener() {
  // Searches from the latest enabled backwards and takes the first that is active. When none is,
  // the last position stays in use.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    AudioListener* listener = *it;
    if (!listener->isActiveAndEnabled()) continue;
    const Transform& t = listener->transform();
    listenerPosition_ = t.position();
    backend_.SetListener(listenerPosition_, t.forward(), t.up());
    return;
  }
}

void AudioSystem::OnFrameEnd(Engine& /*engine*/) {
  if (voices_.empty()) {
    KeepTime();
    return;
  }
  UpdateListener();
  for (std::size_t i = 0; i < active_.size();) {
    AudioSource& source = *active_[i];
    source.Advance();
    if (!source.playing_) {
      // Retire moves the last source into this slot, so `i` stays put and that source is handled
      // next.
      Retire(i);
      continue;
    }
    ++i;
    if (source.voiceLost_) continue;
    const AudioVoice state = VoiceStateOf(source);
    // Taken before a voice is acquired, because afterwards voice_ no longer shows that the source
    // had none. A changed serial means Play was called again, and the clip restarts on the voice
    // it already holds.
    const bool restart = source.voice_ < 0 || source.voiceSerial_ != source.playSerial_;
    if (source.voice_ < 0) {
      source.voice_ = AcquireVoice();
      if (source.voice_ < 0) continue;
    }
    Voice& voice = voices_[static_cast<std::size_t>(source.voice_)];
    voice.source = &source;
    // Recorded for AcquireVoice, which ranks the voices by these values.
    voice.gain = state.gain;
    voice.loop = state.loop;
    if (restart) {
      voice.startOrder = ++startOrder_;
      source.voiceSerial_ = source.playSerial_;
      // Starts at the play head rather than at zero, so sound and clock agree even if time has
      // passed since Play.
      backend_.StartVoice(source.voice_, state, static_cast<float>(source.playhead_));
    } else {
      backend_.UpdateVoice(source.voice_, state);
    }
  }
  backend_.EndFrame();
}

void AudioSystem::KeepTime() {
  // A device without voices hears nothing: the sources only keep their clocks, frame by frame as
  // with voices, so every source plays and stops at the same moment either way.
  for (std::size_t i = 0; i < active_.size();) {
    AudioSource& source = *active_[i];
    source.Advance();
    if (source.playing_)
      ++i;
    else
      Retire(i);
  }
  backend_.EndFrame();
}

// Order in active_ does not matter, so the last entry fills the gap and nothing is shifted.
void AudioSystem::Retire(std::size_t index) {
  AudioSource& source = *active_[index];
  ReleaseVoice(source);
  source.registered_ = false;
  active_[index] = active_.back();
  active_.pop_back();
}

void AudioSystem::OnSceneUnloaded(Engine& /*engine*/) {
  // Sources of the old scene are gone by now and unregistered themselves; nothing may linger.
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].source == nullptr) backend_.StopVoice(static_cast<int>(i));
}

}  // namespace zeno
