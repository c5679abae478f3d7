/*
 * Runs a menu button that raises one upgrade, for coins or for an advert. CheckIsAdButton decides
 * whether this button takes the advert role, Refresh draws the result, and Click follows whichever
 * mode is set. Both ways of paying end in Upgrade, which raises the level, redraws the menu and
 * saves. The role's holder and its show count are shared between the buttons, so that one button
 * at a time keeps the role over several checks.
 */
#include "screens/upgrade_button.h"

#include <memory>

#include "config/orvo_game_config.h"
#include "effects/game_effect.h"
#include "localization/localized_number.h"
#include "localization/orvo_localized_text.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "racers/race_sound_requests.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

std::string_view TitleKey(UpgradeType type) {
  switch (type) {
    case UpgradeType::Speed:
      return "speed";
    case UpgradeType::CoinBonus:
      return "coinBonus";
    case UpgradeType::StartBoost:
      return "startBoost";
  }
  return "speed";
}

void PlaySound(const Component& from, std::string_view sound) {
  from.engine().context().Get<RaceSoundRequests>().PlaySound(sound, {}, false);
}

void ClickFeedback() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

std::string Suffixed(double number) {
  return LocalizedNumber::GetNumberWithSuffix(number, 1, false);
}

}  // namespace

std::string_view UpgradeButton::Placement(UpgradeType type) {
  switch (type) {
    case UpgradeType::Speed:
      return "ad_rewarded_speed_upgrade";
    case UpgradeType::CoinBonus:
      return "ad_rewarded_coin_bonus_upgrade";
    case UpgradeType::StartBoost:
      return "ad_rewarded_start_boost_upgrade";
  }
  return "ad_rewarded_speed_upgrade";
}

// The old style starts near 100 and grows by 2 a level, the new one grows by 10 from 0: level 5
// shows 108 or 50.
double UpgradeButton::Percentage(int level, bool oldStyle) {
  return oldStyle ? 2.0 * level + 98 : 10.0 * level;
}

// A balance equal to the price is enough.
bool UpgradeButton::Affordable(double price) {
  return price <= Var::gameSaveData.GetCurrency(CurrencyType::Coins);
}

double UpgradeButton::CurrentPrice() const {
  return Var::GetUpgradePrice(static_cast<float>(Var::GetUpgradeLevel(type)));
}

void UpgradeButton::Setup() {
  if (UiRect* effect = buttonUpgradeEffect.get()) effect->gameObject().SetActive(false);
  if (UiText* title = titleText.get()) title->SetText(OrvoLocalizedText::GetLocalizedValue(TitleKey(type)));
  if (UiRect* attention = attentionObject.get()) attention->gameObject().SetActive(false);
  Refresh();
}

// Redraws everything from the saved level, the coins and upgradeForAd, so it can be called at any
// time and must be called after any of them changes.
void UpgradeButton::Refresh() {
  const int level = Var::GetUpgradeLevel(type);
  const double price = Var::GetUpgradePrice(static_cast<float>(level));
  const bool affordable = Affordable(price);
  if (UiText* t = percentageText.get())
    t->SetText(Suffixed(Percentage(level, Var::gameSaveData.oldUpgradePercentage)) + "%");
  if (UiText* t = priceText.get()) t->SetText(Suffixed(price));
  if (UiImage* b = backgroundImage.get()) {
    b->color = affordable ? looks.active : looks.inactive;
    b->topColor = affordable ? looks.activeTop : looks.inactiveTop;
  }
  if (UiImage* c = currencyIcon.get()) c->color = affordable ? looks.coin : looks.inactiveCoin;
  if (UiRect* n = normalContent.get()) n->gameObject().SetActive(!upgradeForAd);
  if (UiRect* a = adContent.get()) a->gameObject().SetActive(upgradeForAd);
  if (UiRect* a = attentionObject.get()) a->gameObject().SetActive(upgradeForAd);
  // An advert costs no coins, so this branch replaces the colours chosen above by price, and
  // returns before the normal text colour and the idle trigger would undo its look.
  if (upgradeForAd) {
    if (UiButton* b = button.get()) b->interactable = true;
    if (UiImage* b = backgroundImage.get()) {
      b->color = looks.advert;
      b->topColor = looks.advertTop;
    }
    if (UiText* t = percentageText.get()) t->color = textColors.adPercentColor;
    if (UiAnimator* a = buttonAnimator.get()) a->SetTrigger(PULSATE_TRIGGER);
    return;
  }
  if (UiText* t = percentageText.get())
    t->color = affordable ? textColors.normalPercentColor : textColors.noCoinsColor;
  if (UiAnimator* a = buttonAnimator.get()) a->SetTrigger(IDLE_TRIGGER);
}

// Each check either raises the count or sets it back to 0. With a stay count of 3, a button that
// wins the draw is offered on that check and the next two; the fourth finds the count at 3 and
// gives the role up.
void UpgradeButton::CheckIsAdButton(RandomStream& random) {
  const int count = upgradeAdShowCount;
  // Another button holds the advert role: this one is left alone, and so is the role's count.
  if (count > 0 && currentAdButtonUpgradeType != type) return;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const std::string_view place = Placement(type);
  const bool available = GameServices::Current().IsRewardedAvailable(place);
  // If the advert stops being available during the stay, the offer ends at once and the count
  // returns to 0, which lets another button draw for the role.
  if (count > 0 && count < config.adUpgradeStayCount) upgradeForAd = available;
  if (count <= 0) {
    // Drawn even when no advert is available, so the number of values taken from the stream
    // doesn't depend on the advert service.
    const float r = random.value();
    const float chance = Affordable(CurrentPrice()) ? config.adUpgradeHaveCoins : config.adUpgradeNoCoins;
    if (available && r <= chance) upgradeForAd = true;
  }
  if (count >= config.adUpgradeStayCount) upgradeForAd = false;
  if (upgradeForAd) {
    currentAdButtonUpgradeType = type;
    ++upgradeAdShowCount;
  } else {
    upgradeAdShowCount = 0;
  }
}

void UpgradeButton::Click() {
  ClickFeedback();
  if (upgradeForAd) {
    WatchAd();
    return;
  }
  // The price is read once and handed to Buy, so the amount checked is the amount taken. Buy
  // itself doesn't check the balance.
  const double price = CurrentPrice();
  if (Affordable(price)) {
    if (UiAnimator* a = buttonAnimator.get()) a->SetTrigger(PRESSED_TRIGGER);
    Buy(price);
    return;
  }
  PlaySound(*this, "notEnoughCoins");
  if (UiAnimator* a = notEnoughCoinsAnimator.get()) a->SetTrigger(POP_TRIGGER);
}

void UpgradeButton::Buy(double price) {
  GameLogic::ModifyCoins(-price, true);
  PlaySound(*this, "upgrade");
  Upgrade();
}

// Shared by the coin and the advert path, so it takes no payment itself. The level goes up before
// the menu is redrawn, so the new percentage and price appear, and the save comes last, covering
// the level and any coins spent.
void UpgradeButton::Upgrade() {
  ++Var::UpgradeLevelCounter(type);
  PlayUpgradeEffect();
  RefreshMenu();
  Var::gameSaveData.Save();
}

void UpgradeButton::PlayUpgradeEffect() {
  if (Player* player = The::player.get(); player && player->characterUpgradeEffect)
    if (auto* effect = player->characterUpgradeEffect->GetComponent<GameEffect>())
      effect->ForcePlayAllParticleSystems();
  UiRect* effect = buttonUpgradeEffect.get();
  if (!effect) return;
  GameObject& object = effect->gameObject();
  if (object.activeSelf()) {
    // Restarts the burst from its first frame.
    object.SetActive(false);
  }
  object.SetActive(true);
}

// The role is given up before the advert is shown, so it is lost even if the player doesn't watch
// to the end. The next check then starts from a count of 0.
void UpgradeButton::WatchAd() {
  upgradeForAd = false;
  upgradeAdShowCount = 0;
  ClickFeedback();
  GameServices::Current().ShowRewarded(Placement(type), [self = Ref<UpgradeButton>(this)](bool watched) {
    UpgradeButton* live = self.get();
    if (!live) return;
    // Both outcomes redraw the menu, Upgrade doing so itself; otherwise the button would keep its
    // advert look after the mode is off.
    if (watched)
      live->Upgrade();
    else
      live->RefreshMenu();
  });
}

// Redraws all the upgrade buttons and not just this one, because spending coins can put the others
// out of reach. Without a menu the button redraws only itself.
void UpgradeButton::RefreshMenu() {
  if (GameUI* ui = The::gameUI.get())
    if (MainMenu* menu = ui->mainMenu.get()) {
      menu->RefreshUpgradeButtons();
      return;
    }
  Refresh();
}

}  // namespace zeno
