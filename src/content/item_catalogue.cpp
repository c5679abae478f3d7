/*
 * Turns the shop's data entries into InventoryItem records and attaches them to the templates of a
 * content pack. Apply merges the three entry lists into one and parses each entry's kind. It then
 * builds the record with ItemFrom and either sets it on a template already in the pack or
 * registers a new, empty one. Texts become enumeration values through the name tables below, and a
 * text that matches nothing is logged rather than stopping the load. Vehicles and riders must
 * already be in the pack when Apply runs, because their models can't be made from an entry.
 */
#include "content/item_catalogue.h"

#include <array>
#include <optional>
#include <string_view>

#include "content/content_pack.h"
#include "platform/log/log.h"
#include "platform/scene/template.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"

namespace zeno {

namespace {

using Category = ContentPack::Category;
using Kind = InventoryItem::Kind;

// Finds `text` among the value names of an enumeration whose values are 0..count-1, except where a
// table lists them explicitly.
template <class E, size_t N>
std::optional<E> Parse(std::string_view text, const std::array<std::pair<std::string_view, E>, N>& names) {
  // The match is exact and case-sensitive: "kart" does not find "Kart".
  for (const auto& [name, value] : names)
    if (name == text) return value;
  return std::nullopt;
}

// Apply writes "vehicle" and "rider" into the entries itself, so these two spellings must stay in
// step with it; a mismatch would make it skip all entries of that list.
constexpr std::array<std::pair<std::string_view, Kind>, 5> KINDS{{
    {"vehicle", Kind::PawnSkin},
    {"rider", Kind::CharSkin},
    {"emote", Kind::Emote},
    {"trick", Kind::Trick},
    {"currency", Kind::Currency},
}};
constexpr std::array<std::pair<std::string_view, InventoryItem::UnlockConditionType>, 3> CONDITIONS{{
    {"Currency", InventoryItem::UnlockConditionType::Currency},
    {"Ad", InventoryItem::UnlockConditionType::Ad},
    {"Free", InventoryItem::UnlockConditionType::Free},
}};
constexpr std::array<std::pair<std::string_view, InventoryItem::UnlockType>, 4> UNLOCK_TYPES{{
    {"AlwaysUnlocked", InventoryItem::UnlockType::AlwaysUnlocked},
    {"AfterLevel", InventoryItem::UnlockType::AfterLevel},
    {"AfterXpLevel", InventoryItem::UnlockType::AfterXpLevel},
    {"Challenge", InventoryItem::UnlockType::Challenge},
}};
constexpr std::array<std::pair<std::string_view, CurrencyType>, 2> CURRENCIES{{
    {"Coins", CurrencyType::Coins},
    {"Gems", CurrencyType::Gems},
}};
constexpr std::array<std::pair<std::string_view, PawnSkin::VehicleCategory>, 8> CATEGORIES{{
    {"Generic", PawnSkin::VehicleCategory::Generic},
    {"Kart", PawnSkin::VehicleCategory::Kart},
    {"Scooter", PawnSkin::VehicleCategory::Scooter},
    {"Car", PawnSkin::VehicleCategory::Car},
    {"Bike", PawnSkin::VehicleCategory::Bike},
    {"Military", PawnSkin::VehicleCategory::Military},
    {"Board", PawnSkin::VehicleCategory::Board},
    {"Wacky", PawnSkin::VehicleCategory::Wacky},
}};
constexpr std::array<std::pair<std::string_view, PawnSkin::CharacterPositionType>, 8> POSTURES{{
    {"Car", PawnSkin::CharacterPositionType::Car},
    {"Scooter", PawnSkin::CharacterPositionType::Scooter},
    {"CrossSitting", PawnSkin::CharacterPositionType::CrossSitting},
    {"Surfing", PawnSkin::CharacterPositionType::Surfing},
    {"SurfingLong", PawnSkin::CharacterPositionType::SurfingLong},
    {"Running", PawnSkin::CharacterPositionType::Running},
    {"Pumping", PawnSkin::CharacterPositionType::Pumping},
    {"Skating", PawnSkin::CharacterPositionType::Skating},
}};

// Asks CollectionName for each value in turn instead of keeping a table here, so names are spelled
// in one place. This relies on the collections being numbered from 0 to COLLECTION_COUNT - 1
// without gaps.
std::optional<InventoryItem::CollectionType> ParseCollection(std::string_view text) {
  for (int i = 0; i < InventoryItem::COLLECTION_COUNT; ++i) {
    const auto type = static_cast<InventoryItem::CollectionType>(i);
    if (InventoryItem::CollectionName(type) == text) return type;
  }
  return std::nullopt;
}

// Currency prizes live under Category::Item, which is also where Register looks for the pouches.
Category CategoryOf(Kind kind) {
  switch (kind) {
    case Kind::PawnSkin:
      return Category::PawnSkin;
    case Kind::CharSkin:
      return Category::CharSkin;
    case Kind::Emote:
      return Category::Emote;
    case Kind::Trick:
      return Category::Trick;
    case Kind::Currency:
      return Category::Item;
  }
  // Reached only by a value that is none of the enumerators above.
  return Category::Item;
}

// Sets `field` from `text` when it names a value; logs and keeps the default otherwise.
template <class E, class Parser>
void Take(E& field, const std::string& text, Parser parse, const std::string& item, const char* what) {
  // The default kept on failure is the one InventoryItem was constructed with, not the default
  // text in Entry.
  if (std::optional<E> value = parse(text)) {
    field = *value;
    return;
  }
  log::Error("Item catalogue: \"{}\" has the unknown {} \"{}\"; keeping the default", item, what, text);
}

// Wraps a table as the one-argument parser that Take expects. The lambda holds a reference, so the
// table must outlive it; the tables here are constants of static storage.
template <class E, size_t N>
auto By(const std::array<std::pair<std::string_view, E>, N>& names) {
  return [&names](std::string_view text) { return Parse(text, names); };
}

// Fills the vehicle, emote and trick fields whatever the kind is. A rider entry that leaves them
// out raises no error over them, because Entry's own defaults, such as "Generic" and "Skating",
// are names the tables know.
InventoryItem ItemFrom(const ItemCatalogue::Entry& entry, Kind kind) {
  InventoryItem item;
  item.name = entry.name;
  item.kind = kind;
  Take(item.collectionType, entry.collection, ParseCollection, entry.name, "collection");
  Take(item.unlockCondition, entry.unlockCondition, By(CONDITIONS), entry.name, "unlock condition");
  Take(item.unlockType, entry.unlockType, By(UNLOCK_TYPES), entry.name, "unlock type");
  Take(item.currencyType, entry.currency, By(CURRENCIES), entry.name, "currency");
  // A price of -5 is logged and becomes 0, while a price of 0 is accepted without a message.
  if (entry.price < 0) {
    log::Error("Item catalogue: \"{}\" has the negative price {}; using 0", entry.name, entry.price);
  }
  item.price = entry.price < 0 ? 0 : entry.price;
  item.isSecret = entry.isSecret;
  item.usedForBoss = entry.usedForBoss;
  item.onlyForPlayer = entry.onlyForPlayer;
  Take(item.category, entry.category, By(CATEGORIES), entry.name, "vehicle category");
  Take(item.characterPosition, entry.characterPosition, By(POSTURES), entry.name, "posture");
  item.emote.emoteId = entry.emoteId;
  item.trick.trickId = entry.trickId;
  item.trick.snapVehicleToBone = entry.snapVehicleToBone;
  item.trick.previewSkin = entry.previewSkin;
  // An unknown posture is dropped on its own; the other postures of the trick are kept in their
  // written order.
  for (const std::string& posture : entry.positionTypes) {
    if (std::optional<PawnSkin::CharacterPositionType> parsed = Parse(posture, POSTURES))
      item.trick.positionTypes.push_back(*parsed);
    else
      log::Error("Item catalogue: trick \"{}\" names the unknown posture \"{}\"", entry.name, posture);
  }
  // Multiplies the default scale instead of replacing it, so 1 changes nothing and 2 doubles it.
  // Zero or a negative number is ignored without a message.
  if (entry.shopScale > 0) item.shopOrientation.scale *= entry.shopScale;
  // Three numbers replace the default rotation, an empty list keeps it silently, and any other
  // length keeps it with an error.
  if (entry.shopRotation.size() == 3)
    item.shopOrientation.rotation = {entry.shopRotation[0], entry.shopRotation[1], entry.shopRotation[2]};
  else if (!entry.shopRotation.empty())
    log::Error("Item catalogue: \"{}\" has a shop rotation of {} numbers, not 3; keeping the default",
               entry.name, entry.shopRotation.size());
  return item;
}

// Emotes, tricks and currency prizes have nothing to build: their instance is an empty object.
void BuildNothing(GameObject&) {}

}  // namespace

// Works in two passes: first the entries, then the templates that no entry gave a record.
void ItemCatalogue::Apply(ContentPack& pack) const {
  std::vector<Entry> all;
  // Iterates by copy because Apply is const and the kind is overwritten. Whatever kind the entry
  // carried is ignored; the list it came from decides.
  for (Entry entry : vehicles.vehicles) {
    entry.kind = "vehicle";
    all.push_back(std::move(entry));
  }
  for (Entry entry : riders.riders) {
    entry.kind = "rider";
    all.push_back(std::move(entry));
  }
  // These entries keep the kind they carry and come last, so one that repeats a vehicle's or
  // rider's name and kind sets its record after the earlier entry did.
  all.insert(all.end(), items.begin(), items.end());
  for (const Entry& entry : all) {
    std::optional<Kind> kind = Parse(entry.kind, KINDS);
    if (entry.name.empty() || !kind) {
      log::Error("Item catalogue: an entry \"{}\" of kind \"{}\" was skipped", entry.name, entry.kind);
      continue;
    }
    const Category category = CategoryOf(*kind);
    InventoryItem item = ItemFrom(entry, *kind);
    // Looking up before registering means a name already in the pack only has its record set; the
    // template keeps the builder it was registered with.
    if (Template* existing = pack.FindMutable(category, entry.name)) {
      existing->SetRecord(std::move(item));
      continue;
    }
    if (*kind == Kind::PawnSkin || *kind == Kind::CharSkin) {
      log::Error("Item catalogue: no {} is built under the name \"{}\"; its entry was skipped",
                 InventoryItem::KindName(*kind), entry.name);
      continue;
    }
    // Only emotes, tricks and currency prizes get this far, so the empty builder is enough.
    pack.RegisterTemplate(category, Template(entry.name, BuildNothing, std::move(item)));
  }
  // An item a kit built that the catalogue does not name is still an item: free, in the first
  // collection, so lookups and the shop never meet a template without settings.
  for (Kind kind : {Kind::PawnSkin, Kind::CharSkin, Kind::Emote, Kind::Trick, Kind::Currency}) {
    // Runs after the entries, so templates they settled already have a record and are passed over.
    // A template under Category::Item with no record becomes a Currency item here.
    for (const Template* entry : pack.All(CategoryOf(kind))) {
      if (InventoryItem::Of(entry)) continue;
      // The list hands out const templates, so the same one is fetched again by name to be
      // changed.
      Template* item = pack.FindMutable(CategoryOf(kind), entry->name());
      InventoryItem defaults;
      defaults.name = entry->name();
      defaults.kind = kind;
      item->SetRecord(std::move(defaults));
    }
  }
}

// The names are looked up inside the filler, in the pack it is handed, so both pouches must be in
// that pack by the time the filler runs.
void ItemCatalogue::Register(ContentPack& pack) {
  pack.AddFiller([](ResourceManager& resources, const ContentPack& filled) {
    resources.templates.coinPounch = filled.Find(Category::Item, "CoinPouch");
    resources.templates.gemPounch = filled.Find(Category::Item, "GemPouch");
  });
}

}  // namespace zeno
