#pragma once

#include "platform/haptics/haptics.h"

namespace zeno {

// The phone's vibration through the page (the Vibration API, where the browser has it; elsewhere
// pulses do nothing). Off until the settings switch it on.
class WebHaptics : public Haptics {
 public:
  void Pulse(Impact impact) override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

}  // namespace zeno
