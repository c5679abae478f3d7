// Feeds arbitrary bytes to the remote configuration reader and to the parsers of the game data
// lists it carries. Whatever the service delivers, reading must not crash, a record that was read
// must write out and read back unchanged, and the parsed lists must hold no entry later code
// cannot use (no empty rhythm, no empty letter-game list).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/json_record.h"
#include "registry/level.h"
#include "registry/resource_manager.h"
#include "startup/zeno_rally_initializer.h"

namespace {

using zeno::OrvoGameConfig;
using Init = zeno::ZenoRallyInitializer;

void Require(bool condition, const char* what) {
  if (condition) return;
  zeno::log::Error("remote config fuzz: {}", what);
  std::abort();
}

const zeno::ResourceManager& Registry() {
  static std::deque<zeno::Template> templates;
  static zeno::ResourceManager registry;
  if (templates.empty()) {
    for (const char* name : {"Coins_Line_Center", "Obstacles_Barrels", "Ramps_Center"}) {
      templates.emplace_back(name, [](zeno::GameObject&) {});
      registry.allContent.contents.push_back(&templates.back());
    }
  }
  return registry;
}

void GatherAll(const OrvoGameConfig& config) {
  Init::ResetStaticData();
  Init::GatherAllContentSets(config.contentSetList, config.randomCurrencyAmountJson, &Registry());
  Init::GatherAllTutorialLevels(config.tutorialList, &Registry());
  Init::trackRhythms = Init::GatherRhythms(config.trackRhythmList);
  Init::bonusTrackRhythms = Init::GatherRhythms(config.trackBonusRhythmList);
  Init::GatherTrackLengthRhythm(config.trackLengthRhythm);
  Init::GatherLetterGameWords(config.letterGameWords);
  Init::GatherLetterGameDifficulty(config.letterGameDifficulty);

  for (const auto& set : Init::contentSets)
    Require(!set.contents.empty(), "content set without contents");
  for (const auto& level : Init::tutorialLevels)
    Require(level->trackPieces.size() > 1, "tutorial without pieces");
  for (const auto& rhythm : Init::trackRhythms)
    Require(!rhythm.empty(), "empty rhythm");
  for (const auto& rhythm : Init::bonusTrackRhythms)
    Require(!rhythm.empty(), "empty bonus rhythm");
  if (Init::letterGameWords) {
    Require(!Init::letterGameWords->empty(), "empty word list");
    for (const auto& word : *Init::letterGameWords)
      Require(!word.empty(), "empty word");
  }
  if (Init::letterGameDifficulty) Require(!Init::letterGameDifficulty->empty(), "empty difficulty list");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zeno::log::SetConsoleLevel(zeno::log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  // As a whole configuration file, read as the service reads one.
  nlohmann::json document = zeno::json::ParseDocument<nlohmann::json>(text, "config");
  if (!document.is_discarded()) {
    OrvoGameConfig config = OrvoGameConfig::Read(zeno::OfflineGameServices::ConfigFromFile(document));
    auto written = config.Write();
    Require(OrvoGameConfig::Read(written).Write() == written, "record does not read back unchanged");
    GatherAll(config);
  }

  // As the text of every data list at once.
  OrvoGameConfig lists;
  std::string raw(text);
  lists.contentSetList = lists.tutorialList = lists.trackRhythmList = lists.trackBonusRhythmList = raw;
  lists.trackLengthRhythm = lists.letterGameWords = lists.letterGameDifficulty = raw;
  lists.randomCurrencyAmountJson = raw;
  GatherAll(lists);
  return 0;
}
