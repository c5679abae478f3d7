/*
 * Builds tracks from the built-in content pack and checks that they come out whole. One test
 * passes a handmade level, holding the registry's contents and the bare shapes, to
 * Track::Initialize once per environment variation and compares the piece count with a prediction.
 * The other lets World::GenerateLevel build a level, then checks that pieces and path nodes join
 * up and that a second run gives the same dump. Both run against global save data that the fixture
 * swaps for a default copy and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "content/content_pack.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "registry/level.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "track/path_node.h"
#include "track/track.h"
#include "track/track_dump.h"
#include "track/track_piece_content.h"
#include "track/world.h"

namespace zeno {
namespace {

using Shape = TrackShapeType;
using ContentType = TrackPieceContentType;

Shape ShapeFor(ContentType type) {
  switch (type) {
    case ContentType::DownhillS:
      return Shape::DownhillS;
    case ContentType::DownhillM:
      return Shape::DownhillM;
    case ContentType::DownhillL:
      return Shape::DownhillL;
    case ContentType::Turn:
      return Shape::Turn;
    case ContentType::Spiral:
      return Shape::Spiral;
    case ContentType::DownhillTurn90:
      return Shape::DownhillTurn90;
    case ContentType::DownhillTurn270:
      return Shape::DownhillTurn270;
    case ContentType::DownhillSpiral:
      return Shape::DownhillSpiral;
    case ContentType::UphillStraight:
      return Shape::UphillStraight;
    case ContentType::UphillTurn:
      return Shape::UphillTurn;
    case ContentType::DeathLoop:
      return Shape::DeathLoop;
    // A content type without its own case lands on WidePipe, so a new type made for another shape
    // needs a case above.
    default:
      return Shape::WidePipe;
  }
}

// The built-in content pack's registry, as a race scene has it.
class KitLevelTest : public testing::Test {
 protected:
  KitLevelTest()
      : resources(*ContentPack::Shared().RegistryTemplate().Instantiate().GetComponent<ResourceManager>()) {
    saved = Var::gameSaveData;
    // Starting from a default save keeps state left by earlier tests out of the level; the old
    // value has to be copied first.
    Var::gameSaveData = Var::GameSaveData{};
  }
  ~KitLevelTest() override { Var::gameSaveData = saved; }

  // Every content on the shape it is made for, then every shape bare.
  std::shared_ptr<Level> EverythingLevel(int& expectedPieces) const {
    auto level = std::make_shared<Level>();
    level->trackPieces.emplace_back(Shape::Start);
    // Accounts for the Start and Finish pieces, which are added outside the two loops.
    expectedPieces = 2;
    for (const Template* content : resources.allContent.contents) {
      const auto* record = TrackPieceContent::RecordOf(content);
      level->trackPieces.emplace_back(ShapeFor(record->type), content);
      // A content of length 3 takes up three pieces, while one of length 0 still takes one.
      expectedPieces += std::max(record->trackLength, 1);
    }
    // The cast relies on the shape values running without gaps from 0 to TRACK_SHAPE_COUNT - 1.
    for (int value = 0; value < TrackPiece::TRACK_SHAPE_COUNT; ++value) {
      level->trackPieces.emplace_back(static_cast<Shape>(value));
      ++expectedPieces;
    }
    level->trackPieces.emplace_back(Shape::Finish);
    return level;
  }

  Engine engine;
  ResourceManager& resources;
  Var::GameSaveData saved;
};

TEST_F(KitLevelTest, EveryShapeAndContentBuildsCleanlyInEveryEnvironment) {
  int expectedPieces = 0;
  Track::Setup setup;
  setup.resources = &resources;
  setup.level.debugLevel = EverythingLevel(expectedPieces);
  ASSERT_FALSE(resources.allContent.contents.empty());
  // This is a copy, so appending the bonus environments leaves the registry's own list unchanged.
  std::vector<std::shared_ptr<const Environment>> environments = resources.environments;
  environments.insert(environments.end(), resources.bonusEnvironments.begin(),
                      resources.bonusEnvironments.end());
  ASSERT_GE(environments.size(), 6u);
  for (const auto& environment : environments)
    for (const auto& variation : environment->environmentVariations) {
      SCOPED_TRACE(environment->name + " / " + variation.Name);
      setup.environment = environment.get();
      setup.variation = &variation;
      // A new capture per variation ties the error count to this one build.
      log::Capture capture;
      Track& track = engine.CreateObject("Track").AddComponent<Track>();
      track.Initialize(setup);
      EXPECT_EQ(capture.Count(log::Level::Error), 0);
      EXPECT_EQ(static_cast<int>(track.allTrackPieces.size()), expectedPieces);
      // The pawns go first because their list is reached through the track, which the next step
      // destroys.
      for (const Ref<GameObject>& pawn : track.spawnedPawns())
        engine.DestroyImmediate(*pawn);
      engine.DestroyImmediate(track.gameObject());
    }
}

TEST_F(KitLevelTest, DefaultLevelChainsItsPiecesIntoOneContinuousPath) {
  Var::gameSaveData.levelPack.allTutorialsFinished = true;
  Var::gameSaveData.levelPack.overallLevel = 5;
  World& world = engine.CreateObject("World").AddComponent<World>();
  log::Capture capture;
  world.GenerateLevel();
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  ASSERT_NE(world.track, nullptr);
  const Track& track = *world.track;
  // Start, intro, twenty rhythm pieces, outro and finish; long contents add continuation pieces.
  EXPECT_EQ(std::count_if(track.allTrackPieces.begin(), track.allTrackPieces.end(),
                          [](const TrackPiece* piece) { return piece->isMainPiece; }),
            24);
  // Starts at 1 because each piece is compared with its predecessor: it must begin where that one
  // ends, within a small tolerance for float rounding.
  for (size_t i = 1; i < track.allTrackPieces.size(); ++i) {
    const TrackPiece& previous = *track.allTrackPieces[i - 1];
    const TrackPiece& piece = *track.allTrackPieces[i];
    EXPECT_LT(glm::distance(previous.endPoint->position(), piece.transform().position()), 1e-3) << i;
    EXPECT_GT(piece.length, 0) << i;
  }
  // Neighbouring nodes may share a position, but the path may not run backwards.
  for (size_t i = 1; i < track.pathNodes.size(); ++i)
    EXPECT_GE(track.pathNodes[i]->position, track.pathNodes[i - 1]->position);
  EXPECT_FLOAT_EQ(track.length, track.pathNodes.back()->position);

  // The save data is the same for both runs, so generation must not depend on anything the first
  // run changed.
  std::string first = DumpTrackJson(world);
  world.GenerateLevel();
  EXPECT_EQ(DumpTrackJson(world), first);
}

}  // namespace
}  // namespace zeno
