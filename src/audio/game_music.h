#pragma once

#include "platform/scene/component.h"
#include "session/game_state_listener.h"

namespace zeno {

class AudioSource;

// The game state object's music source: the menu loop, or the bonus loop on a bonus level, on the
// music group of the mixer, faded by GameLogic; and the race start sound.
class GameMusic : public Component, public GameAudio {
 public:
  AudioSource* source() const { return source_; }

  float Volume() const override;
  void SetVolume(float volume) override;
  bool IsPlaying() const override;
  void Play() override;
  void Stop() override;
  bool PrepareLoop(bool bonusLoop) override;
  void PlayRaceStart() override;

 protected:
  void OnCreated() override;

 private:
  AudioSource& Source();
  AudioSource* source_ = nullptr;
};

}  // namespace zeno
