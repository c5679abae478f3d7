/*
 * Plays the short-lived pop-ups of a race: praise, kill, combo and boost texts, and currency
 * gains. The three texts have fixed animators, which Open switches off and Appear switches on
 * again with a trigger. Gains are created anew under the currency effects holder, and the map
 * remembers the latest one for each currency so that it can be sent away when the next arrives.
 */
#include "screens/in_game_screen.h"

#include <fmt/format.h>

#include <cmath>

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "screens/coin_add_effect.h"
#include "screens/currency_effects_holder.h"
#include "screens/game_ui.h"
#include "screens/ui_random.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

void Deactivate(const Ref<UiAnimator>& a) {
  if (UiAnimator* animator = a.get()) animator->gameObject().SetActive(false);
}

void Appear(const Ref<UiAnimator>& a) {
  if (UiAnimator* animator = a.get()) {
    // The object goes on before the trigger, since Open has left it switched off.
    animator->gameObject().SetActive(true);
    animator->SetTrigger(InGameScreen::APPEAR_TRIGGER);
  }
}

}  // namespace

// Runs the base opening first, then clears texts left over from an earlier race.
void InGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
  MenuScreen::Open(useAnimation, setPreviousMenu);
  Deactivate(congratsAnimator);
  Deactivate(multiplierAnimator);
  Deactivate(boostTextAnimator);
}

void InGameScreen::CreateCurrencyAddEffect(double value, CurrencyType currencyType) {
  if (ZenoRallyInitializer::badDevice) return;
  GameUI* ui = The::gameUI.get();
  CurrencyEffectsHolder* holder = ui ? ui->currencyEffectHolder.get() : nullptr;
  if (!holder) return;
  // Sends off the previous gain of the same currency before its map entry is replaced; another
  // currency's pop-up stays. A first gain just finds an empty entry.
  if (CoinAddEffect* live = currentCoinAddEffectDictionary[currencyType].get(); live && !live->killed())
    if (UiAnimator* a = live->anim.get()) a->SetTrigger(DISAPPEAR_TRIGGER);
  CoinAddEffect& effect = CoinAddEffect::Create(holder->gameObject());
  effect.currencyType = currencyType;
  currentCoinAddEffectDictionary[currencyType] = &effect;
  // Fractions are dropped: 12.7 shows as "+12".
  if (UiText* t = effect.text.get())
    t->SetText(fmt::format("+{}", static_cast<long long>(std::floor(value))));
  // Any currency other than gems gets the coin icon.
  if (UiImage* icon = effect.icon.get())
    icon->icon = currencyType == CurrencyType::Gems ? UiIcon::Gem : UiIcon::Coin;
  // Text and icon are already set when the holder refreshes, and the new pop-up is switched on
  // last.
  holder->Refresh();
  effect.gameObject().SetActive(true);
}

void InGameScreen::ShowRandomText(bool kill) {
  const ResourceManager* resources = The::resources.get();
  const std::vector<std::string>* keys =
      resources ? (kill ? &resources->killTexts : &resources->congratsTexts) : nullptr;
  // Picks one key at random and shows its localized text. With no resources or an empty list the
  // old text stays, yet the animation below still plays.
  if (UiText* t = congratsText.get(); t && keys && !keys->empty())
    t->SetText(OrvoLocalizedText::GetLocalizedValue(
        (*keys)[static_cast<size_t>(UiRandom().Range(0, static_cast<int>(keys->size())))]));
  TriggerCongratsAnimation();
}

void InGameScreen::ShowCongratsText() {
  ShowRandomText(false);
}

void InGameScreen::ShowKillText() {
  ShowRandomText(true);
}

void InGameScreen::TriggerCongratsAnimation() {
  Appear(congratsAnimator);
}

void InGameScreen::ShowMultiplierText(int amount) {
  if (UiText* t = multiplierText.get())
    t->SetText("<size=50>" + OrvoLocalizedText::GetLocalizedValue("combo") + "</size> <size=55>x</size>" +
               std::to_string(amount));
  Appear(multiplierAnimator);
}

// Starts the hide animation and leaves the object switched on.
void InGameScreen::HideMultiplierText() {
  if (UiAnimator* a = multiplierAnimator.get()) a->SetTrigger(HIDE_TRIGGER);
}

void InGameScreen::ShowBoostText(GameLogic::BoostType boostType, int boostMultiplier) {
  // This key remains in use for a boost type that matches no case.
  const char* key = "boost";
  switch (boostType) {
    case GameLogic::BoostType::Speed:
      key = "speedBoost";
      break;
    case GameLogic::BoostType::Start:
      key = "startBoost";
      break;
    case GameLogic::BoostType::Flip:
      key = "flipBoost";
      break;
  }
  const std::string text = OrvoLocalizedText::GetLocalizedValue(key);
  // A multiplier is worth showing from 2 upwards: 1 gives the bare text, 3 adds " x3".
  if (UiText* t = boostText.get())
    t->SetText(boostMultiplier < 2 ? text : fmt::format("{} x{}", text, boostMultiplier));
  Appear(boostTextAnimator);
}

}  // namespace zeno
