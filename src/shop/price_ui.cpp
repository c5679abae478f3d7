/*
 * Chooses a price label's text and largest type size from how the item is unlocked and what the
 * save holds, then writes both to the text widget. The choice is a static function of its
 * arguments; the plain refresh feeds it the live save, race prize queue and next reward goal.
 * Words such as "Coins" and "Lock" become icons through the widget's iconWords, set where the cell
 * is built.
 */
#include "shop/price_ui.h"

#include <algorithm>
#include <cmath>

#include "inventory/inventory.h"
#include "localization/localized_number.h"
#include "localization/orvo_localized_text.h"
#include "platform/math/mathf.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_text.h"
#include "racers/inventory_item.h"
#include "save/game_save_data.h"

namespace zeno {

namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

std::string Text(const char* key) {
  return OrvoLocalizedText::GetLocalizedValue(key);
}

std::string_view CurrencyName(CurrencyType type) {
  return type == CurrencyType::Gems ? "Gems" : "Coins";
}

}  // namespace

PriceUI::Label PriceUI::LabelFor(const InventoryItem& item, const Var::GameSaveData& save,
                                 const std::vector<const Template*>& prizeQueue, int rewardGoal) {
  // Tested before ownership, so an owned currency item still yields its price here; the cell hides
  // the label instead.
  if (item.unlockCondition == Condition::Currency) {
    const std::string shown = LocalizedNumber::GetNumberWithSuffix(item.price, 1, false);
    return {shown + std::string(CurrencyName(item.currencyType)), 50};
  }
  const bool unlocked = item.IsUnlocked(save);
  if (item.unlockCondition == Condition::Ad && item.unlockType == Unlock::Challenge) {
    if (unlocked) return {Text("inUse"), 50};
    return {"ABC    " + Text("challenge"), 35};
  }
  if (item.unlockCondition == Condition::Ad && !unlocked) {
    if (!prizeQueue.empty() && prizeQueue.front() && prizeQueue.front()->name() == item.name) {
      const float progress =
          math::InverseLerp(0.0f, static_cast<float>(rewardGoal), static_cast<float>(save.experience));
      // Rounded down, then held to 0..100: 59 experience towards a goal of 80 is 73.75 and shows
      // "73%".
      const int percent = std::clamp(static_cast<int>(std::floor(100.0f * progress)), 0, 100);
      return {std::to_string(percent) + "%", 50};
    }
    if (item.unlockType == Unlock::AfterXpLevel) return {"Lock  Race Prize", 50};
    // For an advert item the price field holds the level to reach, not an amount to pay.
    return {"Lock  " + Text("level") + " " + std::to_string(item.price), 50};
  }
  return {Text("free"), 50};
}

void PriceUI::Refresh() {
  const InventoryItem* settings = InventoryItem::Of(item);
  UiText* text = price.get();
  if (settings == nullptr || text == nullptr) return;
  const Label label =
      LabelFor(*settings, Var::gameSaveData, Inventory::RacePrizeQueue(), Var::GetNextRewardGoal());
  text->maxSize = label.maxSize;
  text->SetText(label.text);
}

void PriceUI::Refresh(CurrencyType currencyType, const std::string& shownPrice) {
  // Leaves maxSize as the last full refresh set it.
  if (UiText* text = price.get()) text->SetText(shownPrice + std::string(CurrencyName(currencyType)));
}

}  // namespace zeno
