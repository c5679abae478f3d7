#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "save/save_currency_type.h"
#include "save/var.h"

namespace zeno {

class InventoryItem;
class Template;
class UiText;

// One price label of a shop cell: the price and the currency's icon, the free label, the level or
// race prize that opens an advert unlock, the progress towards the next race prize, or the
// letter challenge.
class PriceUI : public Component {
 public:
  Ref<UiText> price;
  const Template* item = nullptr;

  // The label's text and its largest type size.
  class Label {
   public:
    std::string text;
    float maxSize = 50;
  };

  void Refresh();
  void Refresh(CurrencyType currencyType, const std::string& shownPrice);

  // The label of `item` for this save, race prize queue and reward goal.
  static Label LabelFor(const InventoryItem& item, const Var::GameSaveData& save,
                        const std::vector<const Template*>& prizeQueue, int rewardGoal);
};

}  // namespace zeno
