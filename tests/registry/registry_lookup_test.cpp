/*
 * Fills the lists of a ResourceManager by hand and checks what its lookups return, mostly by
 * comparing addresses, so an equal copy would not pass. The fixture builds a new engine with one
 * ResourceManager for each test, and the tests build the templates, skins and owned-name lists
 * they need as locals. Two tests also reach past that object: one goes through the static save
 * record and the data folder, another through the skins offered in the engine's context. The last
 * test uses no fixture and checks which of two objects DeviceContentController leaves active after
 * one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/storage/storage.h"
#include "registry/environment_skins.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "registry/track_piece_record.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/device_content_controller.h"

namespace zeno {
namespace {

// The builder callback does nothing because the lookups need just the name and the
// TrackPieceRecord. A template made without the third argument has no shape to match.
Template Piece(const std::string& name, TrackShapeType shape) {
  return Template(
      name, [](GameObject&) {}, TrackPieceRecord{shape});
}

class RegistryLookupTest : public testing::Test {
 protected:
  RegistryLookupTest() : resources(engine.CreateObject("Resources").AddComponent<ResourceManager>()) {}

  // Must stay declared above `resources`: members are built in declaration order, and the
  // constructor creates the component inside this engine.
  Engine engine;
  ResourceManager& resources;
};

TEST_F(RegistryLookupTest, TheRegistryIsReachableWhileItLives) {
  EXPECT_EQ(The::resources.get(), &resources);
  // After this call the fixture's reference points at a destroyed component, so the next line asks
  // the static handle and leaves `resources` alone.
  engine.DestroyImmediate(resources.gameObject());
  EXPECT_EQ(The::resources.get(), nullptr);
}

// The plain forms read the level and the queue from the progress record and save it.
TEST_F(RegistryLookupTest, ContentSetChoiceWorksOnTheSavedProgress) {
  // Emptied before use, so the save file found further down must come from this run.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zeno_registry_progress";
  std::filesystem::remove_all(folder);
  storage::SetDataFolder(folder);
  Var::GameSaveData& save = Var::gameSaveData;
  // The save record is static and outlives the test. Copies of the two changed fields are put back
  // at the end so that later tests start from the old values.
  const Var::LevelPack oldLevels = save.levelPack;
  const std::vector<std::string> oldQueue = save.randomizedContentSets;
  for (int level : {0, 5, 10})
    resources.trackPieceContentSets.emplace_back(level, true, ResourceManager::TemplateList{});
  resources.finishLineContentSets.emplace_back(0, false, ResourceManager::TemplateList{});

  // Level 7 lies between the sets entered for 5 and 10, so the one for 5, at index 1, is current.
  save.levelPack.overallLevel = 7;
  save.randomizedContentSets.clear();
  EXPECT_EQ(resources.GetCurrentContentSet(), &resources.trackPieceContentSets[1]);
  // Level 13 is past the last set's 10, so the choice goes through the randomized queue. The queue
  // was cleared above and must come back with three entries, and the chosen set's key stays at its
  // front instead of being taken out.
  save.levelPack.overallLevel = 13;
  const ContentSet* randomized = resources.GetCurrentContentSet();
  ASSERT_NE(randomized, nullptr);
  ASSERT_EQ(save.randomizedContentSets.size(), 3u);
  EXPECT_EQ(randomized->key, save.randomizedContentSets.front());
  EXPECT_TRUE(std::filesystem::exists(storage::DataPath(Var::GameSaveData::FILE_NAME)));
  EXPECT_EQ(resources.GetCurrentFinishLineContentSet(), &resources.finishLineContentSets[0]);

  save.levelPack = oldLevels;
  save.randomizedContentSets = oldQueue;
  std::filesystem::remove_all(folder);
}

TEST_F(RegistryLookupTest, TrackPieceIsTheFirstTemplateOfTheShape) {
  Template wideA = Piece("WideA", TrackShapeType::WidePipe);
  Template wideB = Piece("WideB", TrackShapeType::WidePipe);
  Template start = Piece("Start", TrackShapeType::Start);
  Template bare("Bare", [](GameObject&) {});
  // The null entry and the template without a record come first, so the search has to step over
  // both. With two WidePipe pieces in the list, the order decides: wideA wins over wideB.
  resources.defaultTrackPieces = {nullptr, &bare, &start, &wideA, &wideB};

  // Has to exist before the lookups whose messages it counts. A hit logs no error, while the
  // Spiral miss below must log one.
  log::Capture capture;
  EXPECT_EQ(resources.GetTrackPiece(TrackShapeType::WidePipe), &wideA);
  EXPECT_EQ(resources.GetTrackPiece(TrackShapeType::Start), &start);
  EXPECT_EQ(capture.Count(log::Level::Error), 0);

  EXPECT_EQ(resources.GetTrackPiece(TrackShapeType::Spiral), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "No suitable track piece content was found for Resources"));
  // An empty pool gives null even though the default pieces hold a Start: the pool form does not
  // fall back to them.
  EXPECT_EQ(resources.GetTrackPieceFromPool({}, TrackShapeType::Start), nullptr);
}

TEST_F(RegistryLookupTest, GeometrySkinComesFromTheVariationElseTheDefaults) {
  auto defaultMaterial = std::make_shared<Material>();
  auto variationMaterial = std::make_shared<Material>();
  resources.defaultGeometrySkins = {{TrackShapeType::Pipe, defaultMaterial, nullptr},
                                    {TrackShapeType::WidePipe, defaultMaterial, nullptr}};
  const std::vector<TrackGeometrySkin> variationSkins = {
      {TrackShapeType::WidePipe, variationMaterial, nullptr}};
  const std::vector<TrackGeometrySkin> emptySkins;

  struct Case {
    const char* what;
    // Has two kinds of empty: nullopt means no world is offered, while an optional holding nullptr
    // means a world that has no variation.
    std::optional<const std::vector<TrackGeometrySkin>*> variation;  // nullopt: no world at all
    TrackShapeType shape;
    const TrackGeometrySkin* expected;
    std::shared_ptr<Material> expectedMaterial;
  };
  // The expected pointers are addresses inside the skin vectors, so those vectors must not grow
  // after this point. A null material beside a non-null skin shows that the material lookup,
  // unlike the skin lookup, does not fall back to the defaults.
  const Case cases[] = {
      {"no world", std::nullopt, TrackShapeType::WidePipe, &resources.defaultGeometrySkins[1], nullptr},
      {"no variation", nullptr, TrackShapeType::WidePipe, &resources.defaultGeometrySkins[1], nullptr},
      {"empty variation", &emptySkins, TrackShapeType::Pipe, &resources.defaultGeometrySkins[0], nullptr},
      {"variation has it", &variationSkins, TrackShapeType::WidePipe, &variationSkins[0], variationMaterial},
      {"variation lacks it", &variationSkins, TrackShapeType::Pipe, &resources.defaultGeometrySkins[0],
       nullptr},
      {"nobody has it", &variationSkins, TrackShapeType::Spiral, nullptr, nullptr},
  };
  class FixedSkins : public EnvironmentSkins {
   public:
    const std::vector<TrackGeometrySkin>* skins = nullptr;
    const std::vector<TrackGeometrySkin>* CurrentVariationSkins() const override { return skins; }
  } world;
  for (const Case& c : cases) {
    // Clears the previous case's offer first, or "no world" would depend on its place in the
    // table. On the first pass nothing has been offered yet, so withdrawing must tolerate that.
    engine.context().Withdraw<EnvironmentSkins>(world);
    world.skins = c.variation.value_or(nullptr);
    if (c.variation) engine.context().Offer<EnvironmentSkins>(world);
    EXPECT_EQ(resources.GetTrackGeometrySkin(c.shape), c.expected) << c.what;
    EXPECT_EQ(resources.GetTrackPieceMaterialFromSkinPool(c.shape), c.expectedMaterial) << c.what;
  }
  EXPECT_EQ(resources.GetDefaultsTrackGeometrySkin(TrackShapeType::Pipe), &resources.defaultGeometrySkins[0]);
}

TEST_F(RegistryLookupTest, RewardItemsAreFoundByNameAndOwnedOnesAreNeverOfferedAgain) {
  Template board("Board", [](GameObject&) {});
  Template dance("DanceEmote", [](GameObject&) {});
  Template spin("SpinTrick", [](GameObject&) {});
  Template rider("Rider", [](GameObject&) {});
  resources.rewardItems = {&board, &dance, &spin, &rider};

  EXPECT_EQ(resources.GetRewardItem("SpinTrick"), &spin);
  // Names match exactly, including case.
  EXPECT_EQ(resources.GetRewardItem("spintrick"), nullptr);
  EXPECT_EQ(resources.GetRewardItem("Nothing"), nullptr);

  std::vector<std::string> vehicles{"Board"};
  std::vector<std::string> emotes{"DanceEmote"};
  std::vector<std::string> tricks{"SpinTrick"};
  std::vector<std::string> adSkins;
  // The lists are searched together, whatever kind of item they hold: Board, DanceEmote and
  // SpinTrick each appear in one of them, which leaves Rider. Once Rider is added too, nothing
  // remains and the result is null.
  EXPECT_EQ(resources.GetNextRewardItem({&adSkins, &vehicles, &emotes, &tricks}), &rider);
  adSkins.push_back("Rider");
  EXPECT_EQ(resources.GetNextRewardItem({&adSkins, &vehicles, &emotes, &tricks}), nullptr);
  // With no owned lists nothing is excluded, so the first item in list order is offered.
  EXPECT_EQ(resources.GetNextRewardItem({}), &board);
}

TEST_F(RegistryLookupTest, TutorialLevelsFromRemoteDataWinOverTheBuiltInOnes) {
  resources.levels.tutorialLevels = {nullptr};
  ResourceManager::LevelList remote;
  EXPECT_EQ(&resources.GetTutorialLevels(remote), &resources.levels.tutorialLevels);
  // One null entry is enough, since the choice depends on whether the remote list is empty and not
  // on what it holds.
  remote.push_back(nullptr);
  EXPECT_EQ(&resources.GetTutorialLevels(remote), &remote);
}

TEST(DeviceContentControllerTest, ShowsTheTextVariantWhenThereIsOneElseTheIcon) {
  struct Case {
    bool withText;
    bool withIcon;
    bool textShown;
    bool iconShown;
  };
  for (Case c : {Case{true, true, true, false}, Case{false, true, false, true},
                 Case{true, false, true, false}, Case{false, false, false, false}}) {
    Engine engine;
    GameObject& text = engine.CreateObject("Text");
    GameObject& icon = engine.CreateObject("Icon");
    // Start from the opposite of what the controller must do, so both showing and hiding count.
    text.SetActive(false);
    // The icon starts active just in the case with both objects, where it must be hidden. With an
    // icon alone it starts inactive and must be shown.
    icon.SetActive(c.withText && c.withIcon);
    auto& controller = engine.CreateObject("Button").AddComponent<DeviceContentController>();
    // An object that is not assigned keeps its inactive start, which is why the case with neither
    // expects both to be off.
    if (c.withText) controller.watchAdWithText.Reset(&text);
    if (c.withIcon) controller.watchAdIcon.Reset(&icon);
    // The references are set after AddComponent, so the switch has to happen during this first
    // frame.
    engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
    EXPECT_EQ(text.activeSelf(), c.textShown) << c.withText << c.withIcon;
    EXPECT_EQ(icon.activeSelf(), c.iconShown) << c.withText << c.withIcon;
  }
}

}  // namespace
}  // namespace zeno
