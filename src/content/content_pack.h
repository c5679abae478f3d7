#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_pack_data.h"
#include "platform/scene/template.h"

namespace zeno {

class ContentSet;
class ResourceManager;

// The game's built-in content: the templates each area's code builds (registered once per process)
// and the data lists in assets/content/. Fill() hands both to a fresh resource registry every time
// the registry is created, so a scene reload gets the same content.
//
// An area adds content with a registration function listed in RegisterAllContent
// (content/content_registrations.cpp):
//   void RegisterTrackKit(ContentPack& pack) {
//     pack.RegisterTemplate(ContentPack::Category::TrackPiece, Template("Pipe", BuildPipe, record));
//     pack.AddFiller([](ResourceManager& resources, const ContentPack& pack) { ... });
//   }
class ContentPack {
 public:
  // The registry lists a template lands in. Items are found by name across the item categories.
  enum class Category {
    TrackPiece,         // defaultTrackPieces (record: TrackPieceRecord)
    TrackPieceContent,  // allContent, and the content sets by name (record: TrackPieceContentRecord)
    PawnSkin,           // allSkins
    CharSkin,           // allCharSkins
    TeamSkin,           // teamSkins
    Emote,              // allEmotes
    Trick,              // allTricks
    Item,               // other inventory items (currency pouches): prize lists only
    Effect,             // effect templates, placed by fillers
    Other,              // anything else a filler places (pawns, pickups, UI icons)
  };
  // Sets registry fields that lists and names cannot express (single template slots, environments,
  // geometry skins, sounds, letters). Fillers run last, in the order they were added.
  using Filler = std::function<void(ResourceManager& resources, const ContentPack& pack)>;

  ContentPack() = default;
  ContentPack(const ContentPack&) = delete;
  ContentPack& operator=(const ContentPack&) = delete;

  // The process-wide pack: every registration of RegisterAllContent and the data of the assets
  // folder, built on first use.
  static ContentPack& Shared();

  // Keeps the template for the life of the pack and returns its lasting address. A second template
  // of the same name in the same category is logged and the first one kept.
  const Template* RegisterTemplate(Category category, Template entry);
  void AddFiller(Filler filler);
  // Reads the data lists; see ContentPackData::Load.
  bool LoadData(const std::filesystem::path& assetsFolder);
  ContentPackData& data() { return data_; }
  const ContentPackData& data() const { return data_; }

  // The template of that name in the category, or null.
  const Template* Find(Category category, std::string_view name) const;
  // The same, for giving a registered template its record.
  Template* FindMutable(Category category, std::string_view name);
  // The first inventory item of that name among vehicles, riders, emotes, tricks and other items.
  const Template* FindItem(std::string_view name) const;
  // Every template of the category in registration order.
  const std::vector<const Template*>& All(Category category) const;

  // Puts the whole pack into a registry. Names in the data that no template has are logged once
  // per pack and skipped.
  void Fill(ResourceManager& resources) const;

  // A template whose instance is a scene object "ResourceManager" carrying a registry filled from
  // this pack. Scenes instantiate it before anything that reads the registry.
  const Template& RegistryTemplate() const { return registryTemplate_; }

 private:
  std::vector<ContentSet> BuildContentSets(const std::vector<ContentPackData::ContentSetEntry>& entries,
                                           const ContentSet& allContent,
                                           std::vector<std::string>& missing) const;
  std::vector<const Template*> Ordered(Category category, const std::vector<std::string>& order,
                                       std::vector<std::string>& missing) const;
  std::vector<const Template*> Named(const std::vector<std::string>& names,
                                     std::vector<std::string>& missing) const;
  const Template* FindNoting(Category category, const std::string& name,
                             std::vector<std::string>& missing) const;
  void FillBundles(ResourceManager& resources) const;
  void ReportMissing(const std::vector<std::string>& missing) const;

  std::deque<Template> templates_;
  std::map<Category, std::vector<const Template*>> byCategory_;
  std::vector<Filler> fillers_;
  ContentPackData data_;
  Template registryTemplate_{"ResourceManager", [this](GameObject& root) { BuildRegistry(root); }};
  mutable bool missingReported_ = false;

  void BuildRegistry(GameObject& root) const;
};

}  // namespace zeno
