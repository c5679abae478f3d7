#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/clock.h"
#include "screens/version_info.h"

namespace zeno {

class UiRect;
class UiText;

// The hidden developer panel behind an unmarked button of the options screen: enough taps show the
// build's version record and the frame rate of the last race. It also measures that frame rate
// (started and stopped with each race) and keeps the optional on-screen frame-rate counter. One per
// scene.
//
// Frame rates are of the wall clock: on fixed-step timing the game's clocks advance by exactly one
// frame of the target rate whatever the machine does, so they would always read that rate.
class SecretMenu : public Component {
 public:
  static constexpr float SMOOTHING = 0.1f;

  Ref<UiText> versionText;
  Ref<UiRect> secretMenu;
  VersionInfo versionInfo = VersionInfo::OfThisBuild();
  Ref<UiText> fpsCount;
  Ref<UiRect> fpsObject;
  int clickCount = 0;
  // Taps beyond this many show the panel: with 10, the 12th tap and every one after it.
  int clicksNeeded = 10;
  float criticalFpsTreshold = 30;
  // Smoothed frame time, seconds.
  float deltaTime = 0;
  // Where real time is read; the system's steady clock unless a test gives its own.
  Clock* clock = &SystemClockShared();

  static inline Ref<SecretMenu> instance;
  static inline int settingsVersion = 1;
  static inline float lastRunFps = 0;
  static inline int criticalFPSCount = 0;
  // Frames and seconds of every race of this run of the application, not only the last one.
  static inline float frameCount = 0;
  static inline float time = 0;
  static inline bool inRun = false;
  static inline bool fpsCounterEnabled = false;

  // The options screen's hidden button.
  static void Click();
  void ToggleFpsCounter();
  static void StartFpsCount();
  static void StopFpsCount();
  // Back to a fresh run of the application.
  static void ResetStatics();

  // The panel's text from the version record and the race figures.
  std::string VersionText() const;
  float fps() const { return deltaTime > 0 ? 1 / deltaTime : 0; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  static SystemClock& SystemClockShared();
  void ShowPanel();

  std::int64_t lastMicros_ = -1;
};

}  // namespace zeno
