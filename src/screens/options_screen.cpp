/*
 * Runs the settings screen and converts between the slider's 0 to 1 and the real steering
 * sensitivity. Open loads the saved sensitivity into sensitivity_, slider moves update that copy
 * and pass it to the player settings service, and both ways back write it to the save.
 */
#include "screens/options_screen.h"

#include <algorithm>
#include <cmath>

#include "config/orvo_game_config.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "registry/the.h"
#include "save/save_settings_targets.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/debug_menu.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"
#include "screens/secret_menu.h"
#include "screens/settings_button.h"
#include "screens/social_button.h"

namespace zeno {
namespace {

void Click() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

}  // namespace

float OptionsScreen::SliderValueFor(float sensitivity) {
  const float range = Var::MAX_SENSITIVITY - Var::MIN_SENSITIVITY;
  // NaN would pass through std::clamp unchanged, so values that are not finite go to the middle of
  // the slider.
  if (!std::isfinite(sensitivity)) return 0.5f;
  return std::clamp((sensitivity - Var::MIN_SENSITIVITY) / range, 0.0f, 1.0f);
}

float OptionsScreen::SensitivityFor(float sliderValue) {
  return Var::MIN_SENSITIVITY +
         (Var::MAX_SENSITIVITY - Var::MIN_SENSITIVITY) * std::clamp(sliderValue, 0.0f, 1.0f);
}

void OptionsScreen::Open(bool useAnimation, bool setPreviousMenu) {
  // Without this, a repeated call would reload sensitivity_ from the save while the player is
  // adjusting it.
  if (open) return;
  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (UiRect* marker = defaultsSensitivityMarker.get())
    if (const UiRect* area = sliderArea.get())
      marker->anchoredPosition.x =
          SliderValueFor(OrvoGameConfig::Current().groundSteerSensitivity) * area->sizeDelta.x;
  // Must be loaded before the screen can be left: StoreSensitivity writes this copy even if the
  // slider was never touched.
  sensitivity_ = Var::settingsSaveData.steerSensitivity;
  if (UiSlider* slider = sensitivitySlider.get()) slider->SetValue(SliderValueFor(sensitivity_), false);
  for (SettingsButton* button : gameObject().GetComponentsInChildren<SettingsButton>(true))
    button->Refresh();
  for (SocialButton* button : gameObject().GetComponentsInChildren<SocialButton>(true))
    button->Initialize();
  if (GameUI* ui = The::gameUI.get()) ui->HideCurrency(false);
}

void OptionsScreen::UpdateSensitivity() {
  if (const UiSlider* slider = sensitivitySlider.get()) sensitivity_ = SensitivityFor(slider->value());
  Service<PlayerSettingsTarget>().SetSteerSensitivity(sensitivity_);
}

void OptionsScreen::StoreSensitivity() {
  Var::settingsSaveData.steerSensitivity = sensitivity_;
  Var::settingsSaveData.Save();
}

void OptionsScreen::Back(bool waitForAnimation) {
  StoreSensitivity();
  MenuScreen::Back(waitForAnimation);
}

// Opens the main menu directly without passing through Back, so it has to store the sensitivity
// itself.
void OptionsScreen::BackButton() {
  Click();
  StoreSensitivity();
  if (GameUI* ui = The::gameUI.get()) MenuScreen::Open(ui->mainMenu.get(), true);
}

void OptionsScreen::WithdrawConsentButton() {
  Click();
  GameServices::Current().WithdrawConsent();
}

void OptionsScreen::DebugButton() {
  // A remote flag alone never opens the cheats: the panel's own rule also asks for a build made
  // for development.
  if (!DebugMenu::Allowed()) return;
  // Clicks only after the check, so a refused press gives no feedback.
  Click();
  if (DebugMenu* debug = MenuScreen::GetMenuScreen<DebugMenu>()) debug->Toggle();
}

void OptionsScreen::SecretButton() {
  SecretMenu::Click();
}

}  // namespace zeno
