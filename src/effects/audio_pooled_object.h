#pragma once

#include "audio/game_sound.h"
#include "effects/pooled_object.h"

namespace zeno {

class AudioSource;

// A pooled object that plays one sound: an audio source driven by its GameSound.
class AudioPooledObject : public PooledObject {
 public:
  class PooledObjectAudioSettings : public PooledObjectSettings {
   public:
    GameSound::AudioSettings audioSettings;
    // 0: heard alike everywhere; 1: fully positional.
    float spatialBlend = 0;
    bool loop = false;
  };

  static constexpr Kind KIND = Kind::Audio;
  AudioPooledObject() : PooledObject(KIND) {}

  GameSound* gameSound = nullptr;

  void OnCreate() override;
  // The base's general settings stay callable beside the audio ones.
  using PooledObject::Initialize;
  // Null settings are logged and leave the object hidden and unconfigured.
  void Initialize(const PooledObjectAudioSettings* settings);
  void Play();
  // Back to the pool after the clip's nominal length (not divided by the pitch), in game time when
  // `useTimeScale`, else real time; a loop stays until it is stopped.
  void ReturnAfterUsed(bool useTimeScale);
  AudioSource& audioSource() const { return *source_; }

 private:
  AudioSource* source_ = nullptr;
};

}  // namespace zeno
