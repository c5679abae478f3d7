#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiAnimator;
class UiImage;
class UiRect;
class UiText;

// What the player sees over the race: the progress bar, the place ("1st"), the level number, the
// swipe-tutorial finger and, when a developer turns them on, the speed read-outs.
class HudUI : public Component {
 public:
  static constexpr const char* HIDE_TRIGGER = "Hide";
  static constexpr float FINGER_SHOW_TIME = 2.5f;
  static constexpr float FINGER_HIDE_TIME = 0.5f;
  // The speed read-outs over the race, switched from the debug menu; off for players. Kept for the
  // whole run of the application.
  static inline bool showReadouts = false;

  Ref<UiImage> progressBar;
  Ref<UiRect> progressBarObject;
  Ref<UiText> levelText;
  Ref<UiText> placeText;
  Ref<UiAnimator> placeTextAnimator;
  Ref<UiRect> tutorialFinger;
  Ref<UiAnimator> tutorialFingerAnimator;
  Ref<UiRect> debugContent;
  Ref<UiImage> speedBarImage;
  Ref<UiText> speedText;
  Ref<UiText> AddedDownHillText;
  Ref<UiText> addedTempMaxText;

  void Setup();
  void Refresh();
  void UpdatePlaceText();
  void ShowProgressBar();
  void HideProgressBar();
  void ShowPlaceText();
  void HidePlaceText();
  void ShowPlaceTextWithAnimation();
  void HidePlaceTextWithAnimation();
  void ShowTutorialFinger();
  void RefreshDebug();
  // Shows or hides the read-outs as showReadouts says, while the race's bar is up.
  void RefreshReadoutsShown();

  // The place text of `racePosition` (1 for first) from the race's list; empty out of range.
  static std::string PlaceTextFor(int racePosition);

 private:
  Task FingerSequence();
  int shownPlace_ = -1;
};

}  // namespace zeno
