#pragma once

#include <string>
#include <string_view>

#include "racers/inventory_item.h"

namespace zeno {

class Template;

// One item a shop tab offers: its template and name.
class UISkin {
 public:
  const Template* itemTemplate = nullptr;
  std::string name;

  const InventoryItem* item() const { return InventoryItem::Of(itemTemplate); }
  // The value name of the item's collection.
  std::string_view GetCollectionName() const {
    const InventoryItem* settings = item();
    return settings ? InventoryItem::CollectionName(settings->collectionType) : std::string_view();
  }
};

}  // namespace zeno
