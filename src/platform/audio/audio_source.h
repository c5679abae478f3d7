#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace zeno {

class AudioMixerGroup;
class AudioSystem;

// Plays a clip from its object's position. Whether it is playing and how far it has got follow the
// real clock (a headless run's virtual one), the same with and without a sound device; the audio
// system gives it a voice of the device while it plays. Without an audio system it still keeps
// time, silently.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipRef& clip() const { return clip_; }
  // Changing the clip stops the source.
  void SetClip(AudioClipRef clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Kept above zero: a source never stands still while it plays.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0: heard alike everywhere; 1: fully positional.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetDistances(float minDistance, float maxDistance);
  const AudioMixerGroup* outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(const AudioMixerGroup* group) { output_ = group; }

  // From the start of the clip; nothing without a clip.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  // Increases with every Play, so the audio system sees a restart.
  std::uint64_t playSerial() const { return playSerial_; }

 protected:
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  // Brings the play head up to the real clock; a finished one-shot stops.
  void Advance() const;
  AudioSystem* System() const;

  AudioClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  const AudioMixerGroup* output_ = nullptr;

  mutable bool playing_ = false;
  mutable double playhead_ = 0;
  mutable std::int64_t clockMicros_ = 0;
  std::uint64_t playSerial_ = 0;
  // The voice the audio system gave it, or -1; set by the system only.
  int voice_ = -1;
  std::uint64_t voiceSerial_ = 0;
  bool voiceLost_ = false;
  bool registered_ = false;
};

// The ears of the scene: the audio system hears from the object of the listener enabled last.
class AudioListener : public Component {
 public:
  ~AudioListener() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace zeno
