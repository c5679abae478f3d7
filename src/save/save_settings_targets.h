#pragma once

// The parts of the running game that the player's settings switch. Each subsystem implements its
// interface and registers itself with Var (SetAudioTarget, SetHapticsTarget, SetPlayerTarget).
namespace zeno {

class AudioSettingsTarget {
 public:
  virtual ~AudioSettingsTarget() = default;
  virtual void SetSoundEnabled(bool enabled) = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
};

class HapticsSettingsTarget {
 public:
  virtual ~HapticsSettingsTarget() = default;
  virtual void SetHapticsEnabled(bool enabled) = 0;
};

// The player pawn's controls.
class PlayerSettingsTarget {
 public:
  virtual ~PlayerSettingsTarget() = default;
  virtual void SetAutoThrottle(bool enabled) = 0;
  virtual void SetSteerSensitivity(float sensitivity) = 0;
};

}  // namespace zeno
