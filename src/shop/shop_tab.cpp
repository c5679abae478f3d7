/*
 * Lays out a tab's cells in titled sections, one per collection that has something to show.
 * InitializeItems drives the build: a derived tab supplies the skins and collection names,
 * CreateShopItem makes each cell, and the holder's height follows from where the layout ends. The
 * running position is offset, whose y falls as rows are added, so a derived tab can lower it
 * beforehand to leave room for a header.
 */
#include "shop/shop_tab.h"

#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"
#include "platform/ui/ui_text.h"
#include "shop/shop_element.h"
#include "shop/shop_item.h"

namespace zeno {

namespace {

// Changes ASCII capitals only; every other byte stays as it is, whatever the locale.
// InitializeItems uses the result as the localization key of a collection title.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A fresh copy of an element's template under `parent`, at the parent's origin, shown.
GameObject* Copy(const Template* element, UiRect& parent) {
  // A null result makes InitializeItems leave out the title or stop adding fillers, and makes
  // CreateShopItem log an error.
  if (element == nullptr || !element->valid()) return nullptr;
  GameObject& made = element->Instantiate(&parent.transform());
  made.SetActive(true);
  return &made;
}

// A missing object or rect counts as zero size, so the layout goes on with just the gap.
glm::vec2 SizeOf(const GameObject* object) {
  const UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
  return rect ? rect->sizeDelta : glm::vec2(0);
}

}  // namespace

const Template* ShopTab::GetShopItemTemplate(std::string_view /*collection*/) const {
  return shopItemTemplate;
}

std::vector<std::string> ShopTab::NamesOf(const std::vector<InventoryItem::CollectionType>& order) {
  std::vector<std::string> names;
  for (InventoryItem::CollectionType type : order)
    names.emplace_back(InventoryItem::CollectionName(type));
  return names;
}

std::vector<UISkin> ShopTab::SkinsOf(const std::vector<const Template*>& list,
                                     const std::vector<InventoryItem::CollectionType>& order,
                                     std::string_view tabText) const {
  std::vector<UISkin> skins;
  for (const Template* entry : list) {
    const InventoryItem* item = InventoryItem::Of(entry);
    // A template without item settings is dropped silently; only a collection missing from the
    // order is logged.
    if (item == nullptr) continue;
    bool shown = false;
    for (InventoryItem::CollectionType type : order)
      shown = shown || type == item->collectionType;
    if (!shown) {
      log::Error("{} is in {} collection which is not used in {} tab!", entry->name(),
                 InventoryItem::CollectionName(item->collectionType), tabText);
      continue;
    }
    skins.push_back({entry, entry->name()});
  }
  return skins;
}

ShopItem* ShopTab::CreateShopItem(UiRect& parent, const UISkin& skin, std::string_view collection) {
  GameObject* made = Copy(GetShopItemTemplate(collection), parent);
  ShopItem* cell = made ? made->GetComponent<ShopItem>() : nullptr;
  if (cell == nullptr) {
    log::Error("Shop: the cell template of the {} tab makes no cell", static_cast<int>(categoryType));
    return nullptr;
  }
  made->SetName(skin.name);
  // The tab is set before Setup, so the cell already knows its owner while it sets itself up.
  cell->parentTab = this;
  cell->Setup(skin);
  return cell;
}

// Neither offset nor the generated lists are cleared here, so a second call would add the cells
// again.
void ShopTab::InitializeItems() {
  UiRect* holder = itemHolder.get();
  if (!generateItems || holder == nullptr) return;
  const float gx = gapOffset.x;
  const float gy = gapOffset.y;
  const std::vector<UISkin> skins = GetSkinsCollection();
  float x0 = 0;
  bool columnsKnown = false;
  for (const std::string& collection : GetCollectionNames()) {
    std::vector<const UISkin*> shown;
    for (const UISkin& skin : skins) {
      const InventoryItem* item = skin.item();
      // Secret items get a cell only if they are unlocked at the moment the tab is built.
      if (skin.GetCollectionName() == collection && item && (!item->isSecret || IsItemUnlocked(skin)))
        shown.push_back(&skin);
    }
    // A collection with nothing to show gets no title and takes no height.
    if (shown.empty()) continue;

    if (GameObject* title = Copy(categoryTitleTemplate, *holder)) {
      title->SetName(collection);
      ShopElement* element = title->GetComponent<ShopElement>();
      if (element) {
        if (UiText* text = element->titleText.get())
          text->SetText(OrvoLocalizedText::GetLocalizedValue(Lower(collection)));
        element->SetPosition({0, offset.y - gy}, {0, 0}, {0, 0});
        generatedTitles.push_back(element);
        generatedElements.push_back(element);
      }
      offset.x = 0;
      // With offset.y at 0, a title 100 high and a gap of 20, the title sits at -20 and the first
      // row at -120.
      offset.y -= SizeOf(title).y + gy;
    }

    int c = 0;
    glm::vec2 lastSize(0);
    for (const UISkin* skin : shown) {
      ShopItem* cell = CreateShopItem(*holder, *skin, collection);
      if (cell == nullptr) continue;
      const glm::vec2 size = SizeOf(&cell->gameObject());
      if (!columnsKnown) {
        // Centres four columns on x = 0 when positions mark left edges. Cells 200 wide with a gap
        // of 40 give x0 = 20 - 480 = -460, so the columns start at -460, -220, 20 and 260 and the
        // last ends at 460. The first cell made fixes x0 for all sections.
        x0 = gx / 2 - 2 * (size.x + gx);
        columnsKnown = true;
      }
      // The row breaks before a fifth cell rather than after the fourth, so a full last row is not
      // followed by an empty one.
      if (c > COLUMNS - 1) {
        offset.y -= size.y + gy;
        c = 0;
      }
      offset.x = (size.x + gx) * static_cast<float>(c);
      cell->SetPosition({x0 + offset.x, offset.y}, {0, 0}, {0, 0});
      ++c;
      lastSize = size;
      generatedItems.push_back(cell);
      generatedElements.push_back(cell);
    }
    // Pads the last row to four: with c = 2, i runs over 0 and 1 and fills columns 2 and 3. A full
    // row gets none, nor does a section whose cells all failed.
    for (int i = 0; c > 0 && i <= COLUMNS - 1 - c; ++i) {
      GameObject* filler = Copy(emptyItemTemplate, *holder);
      if (filler == nullptr) break;
      UiRect* rect = filler->GetComponent<UiRect>();
      const glm::vec2 size = SizeOf(filler);
      if (rect) rect->anchoredPosition = {x0 + (size.x + gx) * static_cast<float>(c + i), offset.y};
      lastSize = size;
      generatedEmptySlots.push_back(rect);
      if (ShopElement* element = filler->GetComponent<ShopElement>()) generatedElements.push_back(element);
    }
    // Closes the last row, which the wrap above never does.
    offset.y -= lastSize.y + gy;
  }
  // offset.y is negative by now, so subtracting it adds the used height: -1200 gives 1850.
  holder->sizeDelta.y = BOTTOM_ROOM - offset.y;
  if (UiScrollArea* scroll = scrollRect.get()) scroll->SetContentHeight(holder->sizeDelta.y);
  RefreshItems();
}

void ShopTab::RefreshItems() {
  for (const Ref<ShopItem>& cell : generatedItems)
    if (ShopItem* live = cell.get()) live->Refresh();
}

void ShopTab::Open() {
  gameObject().SetActive(true);
  if (UiScrollArea* scroll = scrollRect.get()) scroll->SetScrollOffset(0);
}

void ShopTab::Close() {
  gameObject().SetActive(false);
}

}  // namespace zeno
