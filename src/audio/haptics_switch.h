#pragma once

#include "platform/scene/component.h"
#include "save/save_settings_targets.h"

namespace zeno {

// Hands the settings' vibration switch to the device's haptics, whichever the host offers.
class HapticsSwitch : public Component, public HapticsSettingsTarget {
 public:
  void SetHapticsEnabled(bool enabled) override;

 protected:
  void OnCreated() override;
};

}  // namespace zeno
