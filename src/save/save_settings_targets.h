#pragma once

// The parts of the running game that the player's settings switch. Each subsystem implements its
// interface and offers it to the scene context; Var::RefreshSettingsValues delivers to whichever are
// offered in the running engine. The empty bodies are the null version.
namespace zeno {

class AudioSettingsTarget {
 public:
  virtual ~AudioSettingsTarget() = default;
  virtual void SetSoundEnabled(bool /*enabled*/) {}
  virtual void SetMusicEnabled(bool /*enabled*/) {}
};

class HapticsSettingsTarget {
 public:
  virtual ~HapticsSettingsTarget() = default;
  virtual void SetHapticsEnabled(bool /*enabled*/) {}
};

// The player pawn's controls.
class PlayerSettingsTarget {
 public:
  virtual ~PlayerSettingsTarget() = default;
  virtual void SetAutoThrottle(bool /*enabled*/) {}
  virtual void SetSteerSensitivity(float /*sensitivity*/) {}
};

}  // namespace zeno
