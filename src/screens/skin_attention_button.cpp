/*
 * Picks an item or the gem pouch to promote on the menu, shows it on a button and unlocks it for
 * an advert or for currency. Setup decides whether an offer starts, stays or ends, drawing new
 * ones through GetSkinData and Candidates, then fills the button through SetButtonData. A press
 * takes one of two payment paths, which meet in UnlockItem and the reward pop-up. The offer is
 * held as a name and a show count, and the name is resolved to a template whenever it is needed.
 */
#include "screens/skin_attention_button.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/orvo_game_config.h"
#include "localization/orvo_localized_text.h"
#include "platform/math/rotation.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/inventory_item.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"
#include "screens/reward_pop_up.h"
#include "screens/upgrade_button.h"
#include "screens/watch_ad_button.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

using Kind = InventoryItem::Kind;

// Far below the race and away from the shop's stages, so no other view's camera sees this model.
constexpr glm::vec3 STAGE_SPOT{-400, -5000, 0};

struct PreviewCamera {
  glm::vec3 cameraOffset;
  glm::vec3 lookAt;
  float fieldOfView;
};
constexpr PreviewCamera VEHICLE_CAMERA{{2.6f, 2.0f, -3.4f}, {0, 0.55f, 0}, 32};
constexpr PreviewCamera RIDER_CAMERA{{0, 1.2f, -5.2f}, {0, 0.95f, 0}, 26};

const Template* GemPouch() {
  const ResourceManager* resources = The::resources.get();
  return resources ? resources->templates.gemPounch : nullptr;
}

// Searches vehicles and riders alike, so the caller need not know the kind. A name found only in
// unlockedAdSkins does not count as owned.
bool Owned(const std::string& name) {
  const Var::GameSaveData& save = Var::gameSaveData;
  const auto has = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  return has(save.unlockedVehicles) || has(save.unlockedCharSkins);
}

void SetShown(const Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

void ClickFeedback() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

void RefreshMenuAttention() {
  GameUI* ui = The::gameUI.get();
  if (MainMenu* menu = ui ? ui->mainMenu.get() : nullptr) menu->AttentionButtonsActive();
}

}  // namespace

// Resolves the stored name in the order pouch, vehicle, rider, and the first match wins. Gives
// null for an empty name, missing resources or a name that matches nothing.
const Template* SkinAttentionButton::AttentionItem() {
  if (attentionItem.empty()) return nullptr;
  const ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return nullptr;
  const Template* pouch = GemPouch();
  if (pouch && pouch->name() == attentionItem) return pouch;
  if (const Template* vehicle = ResourceManager::FindByName(resources->allSkins, attentionItem))
    return vehicle;
  return ResourceManager::FindByName(resources->allCharSkins, attentionItem);
}

// An item without settings counts as an advert offer, so false guarantees that settings exist and
// a price can be read.
bool SkinAttentionButton::IsAdvertOffer(const Template* item) {
  const InventoryItem* settings = InventoryItem::Of(item);
  return settings == nullptr || settings->kind == Kind::Currency ||
         settings->unlockCondition == InventoryItem::UnlockConditionType::Ad;
}

bool SkinAttentionButton::IsAdAvailable() {
  return GameServices::Current().IsRewardedAvailable(PLACEMENT);
}

// Clears the name and the count together, since Setup takes a count above zero to mean that an
// offer is standing. Reset does the same and also refreshes the menu.
void SkinAttentionButton::ForgetOffer() {
  attentionItem.clear();
  skinAttentionShowCount = 0;
}

void SkinAttentionButton::Reset() {
  ForgetOffer();
  RefreshMenuAttention();
}

// Returns true when the button has an offer to show. Each failed check drops the offer through
// Reset, so the next call starts afresh. With a stay count of 3, three calls in a row show the
// same offer, and the fourth finds the count at 3 and ends it.
bool SkinAttentionButton::Setup(RandomStream& random) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  // An upgrade button holds the advert role: one attention button at a time.
  if (UpgradeButton::upgradeAdShowCount > 0) {
    Reset();
    return false;
  }
  // The player got the item meanwhile, in the shop or as a prize.
  if (!attentionItem.empty() && Owned(attentionItem)) {
    Reset();
    return false;
  }
  // Drawn even when an offer is standing, though it then has no effect on the outcome. With a
  // chance of 0.3, a roll of 0.5 starts nothing new but leaves a standing offer in place.
  const float roll = random.value();
  if (!(roll < config.menuAttentionButtonShowChance || skinAttentionShowCount > 0)) {
    Reset();
    return false;
  }
  if (skinAttentionShowCount <= 0) {
    GetSkinData(random);
  } else if (skinAttentionShowCount >= config.menuAttentionStayCount) {
    Reset();
    return false;
  }
  ++skinAttentionShowCount;
  const Template* item = AttentionItem();
  const Template* pouch = GemPouch();
  // The pouch needs an advert ready and a high enough level: with gemChestOfferAfterLevel at 5,
  // level 4 is refused and level 5 passes. The null test comes first, because a missing pouch
  // would otherwise compare equal to a missing item.
  if (item == nullptr || (item == pouch && (!IsAdAvailable() || Var::gameSaveData.levelPack.overallLevel <
                                                                    config.gemChestOfferAfterLevel))) {
    Reset();
    return false;
  }
  SetButtonData();
  return true;
}

// Collects the unowned vehicles and riders that can be offered now, vehicles first. The result is
// empty when there are no resources, and GetSkinData then turns to the pouch.
std::vector<const Template*> SkinAttentionButton::Candidates() {
  std::vector<const Template*> candidates;
  const ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return candidates;
  const bool advert = IsAdAvailable();
  Var::GameSaveData& save = Var::gameSaveData;
  for (const ResourceManager::TemplateList* list : {&resources->allSkins, &resources->allCharSkins}) {
    for (const Template* entry : *list) {
      const InventoryItem* item = InventoryItem::Of(entry);
      if (item == nullptr || Owned(entry->name())) continue;
      // With an advert ready, IsUnlocked alone decides. Without one, the item must be sold for
      // currency, must not be a challenge reward and must be affordable now: at a price of 500, a
      // balance of 500 is enough and 499 is not.
      const bool offered = advert
                               ? item->IsUnlocked()
                               : item->unlockCondition == InventoryItem::UnlockConditionType::Currency &&
                                     item->unlockType != InventoryItem::UnlockType::Challenge &&
                                     static_cast<double>(item->price) <= save.GetCurrency(item->currencyType);
      if (offered) candidates.push_back(entry);
    }
  }
  return candidates;
}

// Gives each candidate a random key and takes the lowest, so all have the same chance. Keys 0.7,
// 0.2 and 0.5 choose the second; equal keys keep list order. One number is drawn per candidate, so
// the list's length affects later draws from the stream. With neither candidates nor pouch the
// name is left empty, which Setup treats as no offer.
void SkinAttentionButton::GetSkinData(RandomStream& random) {
  std::vector<std::pair<float, const Template*>> keyed;
  for (const Template* candidate : Candidates())
    keyed.emplace_back(random.value(), candidate);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const Template* chosen = keyed.empty() ? GemPouch() : keyed.front().second;
  attentionItem = chosen ? chosen->name() : std::string();
}

void SkinAttentionButton::SetButtonData() {
  const Template* item = AttentionItem();
  const InventoryItem* settings = InventoryItem::Of(item);
  const bool advert = IsAdvertOffer(item);
  ShowPreview(item);
  SetShown(adContent.get(), advert);
  SetShown(currencyContent.get(), !advert);
  // An advert offer has no price to show, so the currency fields are left as they were under their
  // hidden holder.
  if (advert || settings == nullptr) return;
  if (UiText* price = currencyText.get()) price->SetText(std::to_string(settings->price));
  if (UiImage* icon = currencyIcon.get())
    icon->icon = settings->currencyType == CurrencyType::Gems ? UiIcon::Gem : UiIcon::Coin;
}

void SkinAttentionButton::ShowPreview(const Template* item) {
  const InventoryItem* settings = InventoryItem::Of(item);
  // Only the two skin kinds have a model to show. Everything else, including an item without
  // settings, gets the flat icon and the gem amount.
  const bool model = settings && (settings->kind == Kind::PawnSkin || settings->kind == Kind::CharSkin);
  UiModelView* view = previewImage.get();
  SetShown(view, model);
  SetShown(previewIcon.get(), !model);
  SetShown(pouchText.get(), !model);
  if (!model) {
    if (UiImage* icon = previewIcon.get())
      icon->icon = settings && settings->currencyType == CurrencyType::Coins ? UiIcon::Coin : UiIcon::Gem;
    // The reward pop-up pays the pouch in gems.
    if (UiText* text = pouchText.get())
      text->SetText("+" + std::to_string(OrvoGameConfig::Current().menuAttentionButtonGemCount) + " GEM");
    return;
  }
  if (view == nullptr) return;
  const PreviewCamera& camera = settings->kind == Kind::PawnSkin ? VEHICLE_CAMERA : RIDER_CAMERA;
  view->cameraOffset = camera.cameraOffset;
  view->lookAt = camera.lookAt;
  view->fieldOfView = camera.fieldOfView;
  // Moved before the item is instantiated under it, so the model appears at the remote spot from
  // the start.
  view->gameObject().transform().SetLocalPosition(STAGE_SPOT);
  // A look-alike of the item: its shapes, none of its behaviour.
  GameObject& original = item->Instantiate(&view->gameObject().transform());
  GameObject& copy = view->ShowCopyOf(original);
  // Removed at once, since the original stands under the same stage as the copy and could be drawn
  // along with it.
  engine().DestroyImmediate(original);
  copy.transform().SetLocalRotation(math::Euler(settings->shopOrientation.rotation));
  // Shop scales are relative to SHOP_SCALE: a value equal to it gives a size of 1, and twice it
  // gives 2.
  copy.transform().SetLocalScale(glm::vec3(settings->shopOrientation.scale / InventoryItem::SHOP_SCALE));
}

void SkinAttentionButton::ButtonPressed() {
  // The same test chose which content SetButtonData showed, so a press charges in the way the
  // button announced.
  if (IsAdvertOffer(AttentionItem()))
    UnlockForAd();
  else
    UnlockForCurrency();
}

void SkinAttentionButton::UnlockForAd() {
  ClickFeedback();
  // The answer may arrive after the button has been destroyed, so the callback holds a Ref and
  // checks it instead of keeping a bare pointer. An advert not watched to the end also gives up
  // the offer.
  GameServices::Current().ShowRewarded(PLACEMENT, [self = Ref<SkinAttentionButton>(this)](bool watched) {
    SkinAttentionButton* live = self.get();
    if (live == nullptr) return;
    if (watched) {
      live->UnlockItem();
      return;
    }
    // Hidden first: the menu's attention state reads whether the button shows.
    live->gameObject().SetActive(false);
    live->Reset();
  });
}

void SkinAttentionButton::UnlockForCurrency() {
  ClickFeedback();
  const InventoryItem* item = InventoryItem::Of(AttentionItem());
  if (item == nullptr) return;
  // The balance is checked before anything changes, so a refusal leaves the currency, the
  // ownership lists and the offer as they were.
  Var::GameSaveData& save = Var::gameSaveData;
  // The price was affordable when the offer was made; the player may have spent since.
  if (save.GetCurrency(item->currencyType) < static_cast<double>(item->price)) {
    if (UiText* text = notEnoughText.get())
      text->SetText(
          OrvoLocalizedText::GetLocalizedValue("notEnough") + " " +
          OrvoLocalizedText::GetLocalizedValue(item->currencyType == CurrencyType::Gems ? "Gems" : "Coins"));
    if (UiAnimator* pop = notEnoughAnimator.get()) pop->SetTrigger(POP_TRIGGER);
    context().Get<RaceSoundRequests>().PlaySound("notEnoughCoins", {}, false);
    return;
  }
  // Paid for and owned in one write of the save: the pop-up equips it when it is claimed.
  GameLogic::RemoveCurrency(item->currencyType, item->price, false, false);
  // A kind without an ownership list yields null and is skipped. The search keeps a name from
  // being listed twice.
  if (std::vector<std::string>* owned = InventoryItem::OwnershipList(save, item->kind))
    if (std::find(owned->begin(), owned->end(), item->name) == owned->end()) owned->push_back(item->name);
  save.Save();
  UnlockItem();
}

void SkinAttentionButton::UnlockItem() {
  // Resolved before Reset below, which empties the stored name.
  const Template* item = AttentionItem();
  // The pouch is passed as null, which the pop-up takes to mean a gem reward.
  if (RewardPopUp* popUp = MenuScreen::GetMenuScreen<RewardPopUp>())
    popUp->Setup(item == GemPouch() ? nullptr : item);
  gameObject().SetActive(false);
  Reset();
}

}  // namespace zeno
