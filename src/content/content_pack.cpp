/*
 * Collects the registered templates and the data lists, and writes both into a resource registry.
 * Shared builds the pack once: registration stores the templates by category, then LoadData reads
 * the lists and applies the catalogue to the pack. Each instance of the registry template then
 * runs Fill, which turns the names in the data into template pointers, copies the texts and
 * bundles, and lets the fillers finish. Names that match nothing are gathered along the way and
 * reported together at the end. The registry holds pointers into the pack, so the pack must
 * outlive it.
 */
#include "content/content_pack.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "content/content_data_file.h"
#include "content/content_registrations.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/asset_folder.h"
#include "registry/content_set.h"
#include "registry/power_up_type.h"
#include "registry/resource_manager.h"

namespace zeno {

namespace {

// This is also FindItem's search order: if a vehicle and an emote share a name, the vehicle is
// found. Team skins, track pieces and effects are not searched, so a prize list cannot name them.
constexpr ContentPack::Category ITEM_CATEGORIES[] = {
    ContentPack::Category::PawnSkin, ContentPack::Category::CharSkin, ContentPack::Category::Emote,
    ContentPack::Category::Trick,    ContentPack::Category::Item,
};

bool Contains(const std::vector<const Template*>& list, const Template* entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// Missing components stay zero and extra ones are dropped: {1, 2} becomes (1, 2, 0).
glm::vec3 ToVector(const std::vector<float>& values) {
  glm::vec3 vector(0.0f);
  for (size_t i = 0; i < values.size() && i < 3; ++i)
    vector[static_cast<glm::vec3::length_type>(i)] = values[i];
  return vector;
}

}  // namespace

ContentPack& ContentPack::Shared() {
  // The pack is never deleted, so template pointers taken from it stay valid until the process
  // ends.
  static ContentPack* pack = [] {
    auto* created = new ContentPack();
    // The scope spans both registration and LoadData, so a file that both of them open through the
    // shared calls is parsed once.
    const ContentDataFile::ParseOnce once;
    RegisterAllContent(*created);
    created->LoadData(assets::AssetsFolder());
    return created;
  }();
  return *pack;
}

const Template* ContentPack::RegisterTemplate(Category category, Template entry) {
  // Names need to be unique only within a category; the same name may be used again in another
  // one.
  if (const Template* existing = Find(category, entry.name())) {
    log::Error("Content pack: a second template \"{}\" in the same category was ignored", entry.name());
    return existing;
  }
  // The deque keeps its elements in place when it grows at the end. A vector would move them and
  // break the pointers in byCategory_ and in registries already filled.
  templates_.push_back(std::move(entry));
  const Template* stored = &templates_.back();
  byCategory_[category].push_back(stored);
  return stored;
}

void ContentPack::AddFiller(Filler filler) {
  // An empty function is dropped here because calling it in Fill would throw.
  if (filler) fillers_.push_back(std::move(filler));
}

bool ContentPack::LoadData(const std::filesystem::path& assetsFolder) {
  // New data may name other entries, so the missing names may be reported once more.
  missingReported_ = false;
  const bool whole = data_.Load(assetsFolder);
  // The catalogue is applied even when loading was not complete; the result only tells the caller
  // about it.
  data_.catalogue.Apply(*this);
  return whole;
}

const Template* ContentPack::Find(Category category, std::string_view name) const {
  return ResourceManager::FindByName(All(category), name);
}

Template* ContentPack::FindMutable(Category category, std::string_view name) {
  // Every template the pack lists is one of its own, held in templates_.
  return const_cast<Template*>(Find(category, name));
}

const Template* ContentPack::FindItem(std::string_view name) const {
  for (Category category : ITEM_CATEGORIES)
    if (const Template* item = Find(category, name)) return item;
  return nullptr;
}

const std::vector<const Template*>& ContentPack::All(Category category) const {
  // A category without templates gives this shared empty list, so callers can loop without a check
  // and the const lookup adds no map entry.
  static const std::vector<const Template*> none;
  auto it = byCategory_.find(category);
  return it == byCategory_.end() ? none : it->second;
}

void ContentPack::Fill(ResourceManager& resources) const {
  std::vector<std::string> missing;
  resources.defaultTrackPieces = All(Category::TrackPiece);
  // This must come before the content sets, which look up their names in allContent.
  resources.allContent.Initialize(0, true, All(Category::TrackPieceContent));

  const ContentPackData::ContentSets& sets = data_.contentSets;
  resources.trackPieceContentSets =
      BuildContentSets(sets.trackPieceContentSets, resources.allContent, missing);
  resources.bonusLevelContentSets =
      BuildContentSets(sets.bonusLevelContentSets, resources.allContent, missing);
  resources.finishLineContentSets =
      BuildContentSets(sets.finishLineContentSets, resources.allContent, missing);

  const ContentPackData::Items& items = data_.items;
  resources.allSkins = Ordered(Category::PawnSkin, items.allSkins, missing);
  resources.allCharSkins = Ordered(Category::CharSkin, items.allCharSkins, missing);
  resources.teamSkins = Ordered(Category::TeamSkin, items.teamSkins, missing);
  resources.allEmotes = Ordered(Category::Emote, items.allEmotes, missing);
  resources.allTricks = Ordered(Category::Trick, items.allTricks, missing);
  resources.treasureBossVehicleSkin = FindNoting(Category::PawnSkin, items.treasureBossVehicleSkin, missing);
  resources.treasureBossCharSkin = FindNoting(Category::CharSkin, items.treasureBossCharSkin, missing);
  resources.rewardItems = Named(items.rewardItems, missing);
  resources.chestGamePrizes = Named(items.chestGamePrizes, missing);
  resources.letterChallengePrizes = Named(items.letterChallengePrizes, missing);

  resources.userNames = data_.texts.userNames;
  resources.congratsTexts = data_.texts.congratsTexts;
  resources.killTexts = data_.texts.killTexts;
  FillBundles(resources);

  // The lists above are already in place, so a filler can read or replace them.
  for (const Filler& filler : fillers_)
    filler(resources, *this);
  ReportMissing(missing);
}

// A set keeps the contents that are found: with only "A" registered, ["A", "B"] becomes a set of
// "A", and "B" is noted as missing.
std::vector<ContentSet> ContentPack::BuildContentSets(
    const std::vector<ContentPackData::ContentSetEntry>& entries, const ContentSet& allContent,
    std::vector<std::string>& missing) const {
  std::vector<ContentSet> sets;
  for (const ContentPackData::ContentSetEntry& entry : entries) {
    std::vector<const Template*> contents;
    for (const std::string& name : entry.contents) {
      if (const Template* content = allContent.FindContent(name))
        contents.push_back(content);
      else
        missing.push_back(name);
    }
    // A set with nothing to offer would still count as unlocked and leave its levels empty.
    if (contents.empty()) continue;
    sets.emplace_back(entry.availableFromLevel, entry.useInRandomizedList, std::move(contents));
  }
  return sets;
}

// The data decides only the order, not which templates are included. With A, B and C registered,
// the order [C, X, C] gives C, A, B and notes X, so a template that the data forgets still
// appears, after the listed ones.
std::vector<const Template*> ContentPack::Ordered(Category category, const std::vector<std::string>& order,
                                                  std::vector<std::string>& missing) const {
  std::vector<const Template*> ordered;
  for (const std::string& name : order) {
    const Template* entry = Find(category, name);
    if (!entry) {
      missing.push_back(name);
      continue;
    }
    if (!Contains(ordered, entry)) ordered.push_back(entry);
  }
  for (const Template* entry : All(category))
    if (!Contains(ordered, entry)) ordered.push_back(entry);
  return ordered;
}

const Template* ContentPack::FindNoting(Category category, const std::string& name,
                                        std::vector<std::string>& missing) const {
  // An empty name means that none is wanted, so it is not noted as missing.
  if (name.empty()) return nullptr;
  const Template* found = Find(category, name);
  if (!found) missing.push_back(name);
  return found;
}

// Unlike Ordered, this adds nothing the data leaves out and keeps repeats: an item named twice
// appears twice.
std::vector<const Template*> ContentPack::Named(const std::vector<std::string>& names,
                                                std::vector<std::string>& missing) const {
  std::vector<const Template*> found;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (const Template* item = FindItem(name))
      found.push_back(item);
    else
      missing.push_back(name);
  }
  return found;
}

void ContentPack::FillBundles(ResourceManager& resources) const {
  // Bundles are appended one by one, so filling the same registry again would double them without
  // this.
  resources.shopBundles.clear();
  for (const ContentPackData::BundleEntry& entry : data_.bundles.shopBundles) {
    if (entry.name.empty()) {
      log::Error("Content pack: a shop bundle without a name was skipped");
      continue;
    }
    ShopBundle bundle;
    bundle.name = entry.name;
    bundle.titleKey = entry.titleKey;
    bundle.titleFormattedKey = entry.titleFormattedKey;
    bundle.shopBundleType = static_cast<ShopBundle::ShopBundleType>(entry.shopBundleType);
    bundle.vehicleSkinName = entry.vehicleSkin;
    bundle.charSkinName = entry.charSkin;
    // The items may arrive with a later area; the names alone are enough to grant the bundle.
    bundle.vehicleSkin = Find(Category::PawnSkin, entry.vehicleSkin);
    bundle.charSkin = Find(Category::CharSkin, entry.charSkin);
    // An unknown power-up does not cost the shop its bundle; only an empty name does.
    if (std::optional<PowerUpType> type = PowerUpTypeFromName(entry.powerUpType)) {
      bundle.powerUpType = *type;
    } else {
      log::Error("Content pack: shop bundle \"{}\" names the unknown power-up \"{}\"; using Lightning",
                 entry.name, entry.powerUpType);
      bundle.powerUpType = PowerUpType::Lightning;
    }
    bundle.vehicleIconTextKey = entry.vehicleIconTextKey;
    bundle.powerUpIconTextKey = entry.powerUpIconTextKey;
    bundle.skinIconTextKey = entry.skinIconTextKey;
    bundle.shopVehicleIconTextKey = entry.shopVehicleIconTextKey;
    bundle.shopPowerUpIconTextKey = entry.shopPowerUpIconTextKey;
    bundle.shopSkinIconTextKey = entry.shopSkinIconTextKey;
    bundle.menuPreviewPosition = ToVector(entry.menuPreviewPosition);
    bundle.compositionCharacterEmoteId = entry.compositionCharacterEmoteId;
    resources.shopBundles.push_back(std::move(bundle));
  }
}

void ContentPack::ReportMissing(const std::vector<std::string>& missing) const {
  if (missing.empty() || missingReported_) return;
  // The flag is set only when something was missing, and it is mutable because Fill is const.
  // Later registries filled from the same data then stay quiet.
  missingReported_ = true;
  std::vector<std::string> unique;
  // Several lists may name the same entry, so repeats are removed in first-seen order: X, Y, X is
  // logged as 2 entries.
  for (const std::string& name : missing)
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  log::Warning("Content pack: {} named entries have no registered template yet and were skipped: {}",
               unique.size(), fmt::join(unique, ", "));
}

void ContentPack::BuildRegistry(GameObject& root) const {
  // The registry belongs to the new scene object, so each instance gets its own, while the
  // templates it points to stay in the pack.
  ResourceManager& resources = root.AddComponent<ResourceManager>();
  Fill(resources);
}

}  // namespace zeno
