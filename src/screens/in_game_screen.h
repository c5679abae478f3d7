/*
 * Declares the race screen, whose callers ask for a pop-up by kind while the screen picks the
 * text, icon and animation. It keeps refs to its widgets and to the latest gain of each currency.
 */
#pragma once

#include <map>

#include "platform/scene/ref.h"
#include "save/save_currency_type.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"

namespace zeno {

class CoinAddEffect;
class UiAnimator;
class UiText;

// The screen of a race: the pop-up texts over the race and the gain pop-ups, at most one live per
// currency.
class InGameScreen : public MenuScreen {
 public:
  static constexpr const char* APPEAR_TRIGGER = "Appear";
  // Sent to the combo text, whereas a gain pop-up is dismissed with DISAPPEAR_TRIGGER.
  static constexpr const char* HIDE_TRIGGER = "Hide";
  static constexpr const char* DISAPPEAR_TRIGGER = "Disappear";

  Ref<UiAnimator> congratsAnimator;
  Ref<UiAnimator> multiplierAnimator;
  Ref<UiAnimator> boostTextAnimator;
  Ref<UiText> congratsText;
  Ref<UiText> multiplierText;
  Ref<UiText> boostText;
  // Entries stay after a gain has ended, so a reader must check both the ref and killed().
  std::map<CurrencyType, Ref<CoinAddEffect>> currentCoinAddEffectDictionary;

  void Open(bool useAnimation, bool setPreviousMenu) override;

  void CreateCurrencyAddEffect(double value, CurrencyType currencyType);
  void ShowCongratsText();
  void ShowKillText();
  void ShowMultiplierText(int amount);
  void HideMultiplierText();
  void ShowBoostText(GameLogic::BoostType boostType, int boostMultiplier);
  // Replays the animation with the text already in place.
  void TriggerCongratsAnimation();
  void TriggerBoostTextAnimation() {}

 private:
  void ShowRandomText(bool kill);
};

}  // namespace zeno
