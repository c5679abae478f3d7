#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/engine.h"

namespace zeno {

class AudioListener;
class AudioSource;

// The engine's sound: the mixer, and the pool of the device's voices shared by every playing
// source. At the end of each frame it moves the listener to its object, gives each playing source a
// voice and passes on its gain (volume times its mixer group's), pitch and place. When every voice
// is taken, a new sound takes the voice of the quietest one-shot, the oldest among equals; loops
// are taken last. A source that lost its voice stays silent until it is played again.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioBackend& backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Provides the system and its mixer to `engine` and adds its frame hook.
  void Attach(Engine& engine);
  void Detach();

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return backend_; }
  bool MakesSound() const { return backend_.MakesSound(); }
  // Playing sources, and how many of them hold a voice.
  int ActiveSourceCount() const { return static_cast<int>(active_.size()); }
  int VoicesInUse() const;

  void OnFrameEnd(Engine& engine) override;
  void OnSceneUnloaded(Engine& engine) override;

  // Used by AudioSource and AudioListener.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  struct Voice {
    AudioSource* source = nullptr;
    float gain = 0;
    bool loop = false;
    std::uint64_t startOrder = 0;
  };
  AudioVoice VoiceStateOf(const AudioSource& source) const;
  int AcquireVoice();
  void ReleaseVoice(AudioSource& source);
  void UpdateListener();
  // The frame of a device without voices.
  void KeepTime();
  // Takes the stopped source at `index` off the playing list.
  void Retire(std::size_t index);

  AudioBackend& backend_;
  AudioMixer mixer_;
  Engine* engine_ = nullptr;
  std::vector<AudioSource*> active_;
  std::vector<AudioListener*> listeners_;
  std::vector<Voice> voices_;
  glm::vec3 listenerPosition_{0};
  std::uint64_t startOrder_ = 0;
};

}  // namespace zeno
