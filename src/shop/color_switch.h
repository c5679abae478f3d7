#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class GameObject;
class Template;
class UiAnimator;
class UiButton;
class WatchAdButton;

// The team colour switch beside the pawn in the shop: gives the player another team colour, the
// first few times for free and then for a rewarded advert, and repaints the opponents that wore
// the new colour so the player's stays their own. It wobbles now and then to be noticed.
class ColorSwitch : public Component {
 public:
  static constexpr const char* ROTATE = "Rotate";
  static constexpr const char* SHOW = "Show";
  static constexpr const char* HIDE = "Hide";
  static constexpr const char* PLACEMENT = "ad_rewarded_color_switch";
  // How long the "Hide" clip plays before the switch goes.
  static constexpr double HIDE_SECONDS = 0.283;

  Ref<UiAnimator> animator;
  Ref<UiButton> freeButton;
  int colorSwitchRotations = 3;
  float colorSwitchRotationCooldown = 5;
  Ref<WatchAdButton> watchAdButton;
  int currentRotations = 0;
  float currentCooldown = 0;
  // Made at the first switch, then played again at every later one.
  Ref<GameObject> colorSwitchEffect;

  void Show();
  void Hide();
  // A hide has been asked for and the switch has not gone yet.
  bool hiding() const { return hide_ != 0; }
  void RefreshRotationCount();
  // Bound to the two buttons.
  void FreeColorSwitch();
  void WatchAdColorSwitch();
  void SwitchColor();
  void RefreshSwitch();
  void Rotate();
  // A team colour other than the player's, drawn uniformly; null when there is none.
  static const Template* RandomNewTeamSkin();
  // Whether there is another team colour to switch to.
  static bool CanSwitch();
  // Whether the equipped rider wears the team colour: the Zenonauts keep their own.
  static bool SwitchableRider();

 protected:
  void OnFirstFrame() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  Task HideLater();
  void PlayEffect(const Template* teamSkin);

  SequenceId hide_ = 0;
};

}  // namespace zeno
