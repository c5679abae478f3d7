#pragma once

#include "platform/haptics/haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace zeno {

// The device's vibration through SDL: a haptic device's rumble, else a game controller's rumble;
// with neither, pulses do nothing. Off until the settings switch it on.
class SdlHaptics : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Pulse(Impact impact) override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }
  // A device that can vibrate was found.
  bool available() const { return haptic_ != nullptr || controller_ != nullptr; }

 private:
  _SDL_Haptic* haptic_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  bool initialised_ = false;
  bool enabled_ = false;
};

}  // namespace zeno
