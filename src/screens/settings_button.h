#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiImage;

// One switch of the settings screen, on its button: flips its setting, saves the settings (which
// applies them to the running game) and shows on or off.
class SettingsButton : public Component {
 public:
  enum class SettingType { Audio = 0, Vibration = 1, Music = 2, AutoThrottle = 3 };

  SettingType settingType = SettingType::Audio;
  Ref<UiImage> backgroundImage;
  Ref<UiImage> icon;

  void Click();
  void Refresh();
  // The setting as saved now.
  bool IsOn() const;

 protected:
  void OnEnabled() override { Refresh(); }
};

}  // namespace zeno
