/*
 * Counts taps on a hidden button to open a version panel, and measures frame rate from a real-time
 * clock. OnFrame feeds both the smoothed rate and, between StartFpsCount and StopFpsCount, the
 * race totals. Those figures are static, so they outlive the component, while the tap count and
 * smoothing belong to the current instance.
 */
#include "screens/secret_menu.h"

#include <fmt/format.h>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace zeno {

SystemClock& SecretMenu::SystemClockShared() {
  static SystemClock clock;
  return clock;
}

// The newest component becomes the one Click reaches, and it takes over the counter's on or off
// state from the static flag.
void SecretMenu::OnCreated() {
  instance = this;
  if (UiRect* counter = fpsObject.get()) counter->gameObject().SetActive(fpsCounterEnabled);
}

void SecretMenu::Click() {
  SecretMenu* menu = instance.get();
  if (!menu) return;
  if (menu->clickCount <= menu->clicksNeeded) {
    ++menu->clickCount;
    return;
  }
  menu->ShowPanel();
}

void SecretMenu::ShowPanel() {
  if (UiRect* panel = secretMenu.get()) panel->gameObject().SetActive(true);
  if (UiText* text = versionText.get()) text->SetText(VersionText());
}

std::string SecretMenu::VersionText() const {
  return fmt::format(
      "Version:\nDate: {} {}\nBuild device:{}\nBuild number:{}\nSettings version: {}\nLast run fps: {:.2f}\n"
      "Last run critical fps: {}",
      versionInfo.buildDate, versionInfo.buildTime, versionInfo.buildDevice, versionInfo.buildCount,
      settingsVersion, lastRunFps, criticalFPSCount);
}

void SecretMenu::ToggleFpsCounter() {
  fpsCounterEnabled = !fpsCounterEnabled;
  if (UiRect* counter = fpsObject.get()) counter->gameObject().SetActive(fpsCounterEnabled);
}

// Clears the results but not the running totals. After 600 frames in 10 seconds and then 300 in
// 10, StopFpsCount gives 900 / 20 = 45.
void SecretMenu::StartFpsCount() {
  inRun = true;
  lastRunFps = 0;
  criticalFPSCount = 0;
}

void SecretMenu::StopFpsCount() {
  inRun = false;
  // No time measured (a race stopped as it started) is no frame rate, not a division by zero.
  lastRunFps = time > 0 ? frameCount / time : 0;
}

void SecretMenu::ResetStatics() {
  instance = nullptr;
  settingsVersion = 1;
  lastRunFps = 0;
  criticalFPSCount = 0;
  frameCount = 0;
  time = 0;
  inRun = false;
  fpsCounterEnabled = false;
}

void SecretMenu::OnFrame() {
  // The first frame has no predecessor and a null clock reads 0 every time; both give a frame time
  // of 0 and leave before anything is counted.
  const std::int64_t now = clock ? clock->NowMicros() : 0;
  const float frameTime = lastMicros_ >= 0 ? static_cast<float>(now - lastMicros_) / 1e6f : 0;
  lastMicros_ = now;
  if (frameTime <= 0) return;
  // Moves a tenth of the way to the new frame time: from 0.020, a frame of 0.040 gives 0.022, so
  // the rate falls from 50 to about 45.
  deltaTime += (frameTime - deltaTime) * SMOOTHING;
  if (inRun) {
    frameCount += 1;
    time += frameTime;
    if (fps() < criticalFpsTreshold) ++criticalFPSCount;
  }
  UiText* label = fpsCount.get();
  UiRect* counter = fpsObject.get();
  if (label && counter && counter->gameObject().activeInHierarchy())
    label->SetText(fmt::format("{:.1f}", fps()));
}

}  // namespace zeno
