/*
 * Binds a button to one boolean of the saved settings. SettingOf maps the type to the stored field
 * itself, IsOn reads through it and Click writes through it, so the button keeps no copy that
 * could go stale.
 */
#include "screens/settings_button.h"

#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_style.h"
#include "registry/the.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"

namespace zeno {
namespace {

// Returns a reference into the save data, so assigning to the result changes the setting. A value
// outside the enum falls back to audio.
bool& SettingOf(SettingsButton::SettingType type) {
  SettingsSaveData& settings = Var::settingsSaveData;
  switch (type) {
    case SettingsButton::SettingType::Audio:
      return settings.audioEnabled;
    case SettingsButton::SettingType::Vibration:
      return settings.vibrationsEnabled;
    case SettingsButton::SettingType::Music:
      return settings.musicEnabled;
    case SettingsButton::SettingType::AutoThrottle:
      return settings.autoThrottleEnabled;
  }
  return settings.audioEnabled;
}

}  // namespace

bool SettingsButton::IsOn() const {
  return SettingOf(settingType);
}

void SettingsButton::Click() {
  bool& setting = SettingOf(settingType);
  // Flipped first, so that the tutorial text, the save and the redraw below all work from the new
  // value.
  setting = !setting;
  GameUI* ui = The::gameUI.get();
  if (settingType == SettingType::AutoThrottle && ui)
    if (MainMenu* menu = ui->mainMenu.get()) menu->UpdateTutorialText();
  // Saving pushes the settings into the sound, the vibration and the player's controls.
  Var::settingsSaveData.Save();
  if (ui) ui->ClickFeedback();
  Refresh();
}

void SettingsButton::Refresh() {
  const bool on = IsOn();
  if (UiImage* back = backgroundImage.get()) {
    back->color = on ? UiStyle::SUCCESS : UiStyle::DISABLED;
    back->topColor = on ? Color::FromBytes(150, 240, 120) : Color::FromBytes(190, 190, 200);
  }
  // Only the opacity changes; the icon keeps its own colour.
  if (UiImage* image = icon.get()) image->color = image->color.WithAlpha(on ? 1.0f : 0.7f);
}

}  // namespace zeno
