#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiRect;
class UiSlider;

// The settings: the four switches, the steering sensitivity slider with a mark at the default
// sensitivity, the withdrawal of the privacy consent, and the ways to the developers' panels.
class OptionsScreen : public MenuScreen {
 public:
  Ref<UiRect> defaultsSensitivityMarker;
  Ref<UiRect> sliderArea;
  Ref<UiSlider> sensitivitySlider;
  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Back(bool waitForAnimation) override;

  void BackButton();
  void WithdrawConsentButton();
  void DebugButton();
  void SecretButton();
  // The slider moved.
  void UpdateSensitivity();

  // The slider's place for a sensitivity, 0 to 1, and back.
  static float SliderValueFor(float sensitivity);
  static float SensitivityFor(float sliderValue);

 private:
  void StoreSensitivity();
  float sensitivity_ = 1.25f;
};

}  // namespace zeno
