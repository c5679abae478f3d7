/*
 * Builds whole tracks from a Track::Setup in the small world of TrackFixture and checks the
 * result: piece order and length, path nodes, pawn spawns, mirrored multi-piece content, missing
 * templates and repeatability. Build creates a new Track on each call, while the recording racers
 * belong to the fixture and gather entries across builds, so tests that read them after several
 * builds reset them first. Boss choice and power-up thinning are checked directly, without a
 * track. Expected numbers follow from the fixture's straight pieces of 40 units, where track
 * position equals z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "registry/level.h"
#include "track/power_up_thinning.h"
#include "track/track_dump.h"
#include "track/track_pickups.h"
#include "track_fixture.h"

namespace zeno {
namespace {

using testing_track::PIECE_LENGTH;
using testing_track::TrackFixture;
using Shape = TrackShapeType;
using ContentType = TrackPieceContentType;
using Seg = TrackPieceSegmentType;

class TrackBuildTest : public TrackFixture {
 protected:
  // Turns the pieces reported to the racers into their indices on the track, in the order of the
  // reports. A piece that belongs to another track would give an index equal to the piece count,
  // so leftovers from an earlier build spoil the result.
  std::vector<int> HiddenPieceIndices(const Track& track) const {
    std::vector<int> indices;
    for (TrackPiece* piece : racers.hiddenOn) {
      auto at = std::find(track.allTrackPieces.begin(), track.allTrackPieces.end(), piece);
      indices.push_back(static_cast<int>(at - track.allTrackPieces.begin()));
    }
    return indices;
  }
};

TEST_F(TrackBuildTest, DefaultRegularTrackPlacesEveryoneWhereTheRaceExpects) {
  Track& track = Build(DefaultSetup());

  ASSERT_EQ(track.allTrackPieces.size(), 24u);
  EXPECT_EQ(track.allTrackPieces.front()->shape, Shape::Start);
  EXPECT_EQ(track.allTrackPieces.back()->shape, Shape::Finish);
  EXPECT_EQ(track.startPiece, track.allTrackPieces.front());
  EXPECT_EQ(track.finishPiece, track.allTrackPieces.back());
  // 24 pieces of 40 units make 960.
  EXPECT_FLOAT_EQ(track.length, 24 * PIECE_LENGTH);
  for (size_t i = 0; i < track.pathNodes.size(); ++i) {
    EXPECT_EQ(track.pathNodes[i]->index, static_cast<int>(i));
    if (i > 0) {
      // Equal positions are allowed, because one piece ends where the next begins.
      EXPECT_GE(track.pathNodes[i]->position, track.pathNodes[i - 1]->position);
    }
  }

  // The last eight pieces stay free; from piece 2 on every second piece hides an opponent.
  EXPECT_EQ(HiddenPieceIndices(track), (std::vector<int>{2, 4, 6, 8, 10, 12, 14}));
  for (const Ref<GameObject>& hidden : track.hiddenOpponents())
    EXPECT_FALSE(hidden->activeSelf());

  ASSERT_FALSE(racers.entered.empty());
  EXPECT_TRUE(racers.entered.front().isPlayer);
  EXPECT_EQ(racers.entered.front().trackPosition, glm::vec3(0, 0, testing_track::START_NODE_Z));
  // Collects the visible opponents in spawn order. With the start node at z = 10 they stand at z =
  // 30, 40, 50 and 60, alternating between x = -10 and x = 10.
  std::vector<glm::vec3> start;
  for (const Track::Spawn& spawn : track.spawns())
    if (spawn.role == Track::SpawnRole::Opponent) start.push_back(spawn.trackPosition);
  const float z = testing_track::START_NODE_Z;
  EXPECT_EQ(start,
            (std::vector<glm::vec3>{{-10, 0, z + 20}, {10, 0, z + 30}, {-10, 0, z + 40}, {10, 0, z + 50}}));
  for (const Track::Spawn& spawn : track.spawns()) {
    if (spawn.role != Track::SpawnRole::HiddenOpponent) continue;
    EXPECT_LE(std::abs(spawn.trackPosition.x), Track::HIDDEN_OPPONENT_MAX_X);
    // Piece k starts at z = 40k on this straight track, so the remainder is the place within the
    // piece, and it must be the same for each hidden opponent.
    EXPECT_EQ(std::fmod(spawn.trackPosition.z, PIECE_LENGTH), Track::HIDDEN_OPPONENT_Z);
  }
  // One player, seven hidden opponents and four at the start: twelve pawns.
  EXPECT_EQ(racers.readyCount, 1 + 7 + 4);
}

TEST_F(TrackBuildTest, PaddingKeepsTheLastPiecesFreeOfHiddenOpponents) {
  struct Case {
    int minPadding;
    int maxPadding;
    int gap;
    std::vector<int> expected;
  };
  // With 24 pieces and a padding of p, the last index allowed is 23 - p, and placing starts at the
  // index equal to the gap. Padding 5 with gap 3 gives 3, 6 and so on up to 18. Padding 30 exceeds
  // the track and leaves no room. The range 8..9 excludes its maximum, so it draws 8 and ends at
  // 15.
  const Case cases[] = {
      {3, 3, 2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},  // an empty range draws its minimum
      {5, 2, 3, {3, 6, 9, 12, 15, 18}},
      {30, 40, 2, {}},
      {8, 9, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    Track::Setup setup = DefaultSetup();
    setup.opponentSpawnMinPadding = c.minPadding;
    setup.opponentSpawnMaxPadding = c.maxPadding;
    setup.opponentSpawnGap = c.gap;
    // Clears the entries of the previous case. Assigning in place keeps the object's address,
    // which the engine's context was offered.
    racers = {};
    EXPECT_EQ(HiddenPieceIndices(Build(setup)), c.expected) << c.minPadding << ".." << c.maxPadding;
  }
}

TEST_F(TrackBuildTest, OpponentsRaceOnlyWhereTheLevelKindAllowsThem) {
  auto tutorial = std::make_shared<Level>();
  tutorial->trackPieces = {Level::ManualTrackPiece(Shape::Start), Level::ManualTrackPiece(Shape::WidePipe),
                           Level::ManualTrackPiece(Shape::WidePipe), Level::ManualTrackPiece(Shape::WidePipe),
                           Level::ManualTrackPiece(Shape::Finish)};
  struct Case {
    const char* name;
    bool bonus;
    int tutorialLevel;
    bool expectOpponents;
  };
  // Both tutorials share one Level, so the difference between the two cases comes from the index
  // alone. Index 5 lies past the two tutorials and counts as a regular level.
  const Case cases[] = {
      {"bonus", true, 5, false},
      {"first tutorial", false, 0, false},
      {"second tutorial", false, 1, true},
      {"regular", false, 5, true},
  };
  for (const Case& c : cases) {
    Track::Setup setup = DefaultSetup();
    setup.level.bonus = c.bonus;
    setup.level.tutorialLevel = c.tutorialLevel;
    setup.level.tutorialLevels = {tutorial, tutorial};
    racers = {};
    Track& track = Build(setup);
    bool anyOpponent = std::any_of(track.spawns().begin(), track.spawns().end(),
                                   [](const Track::Spawn& s) { return s.role != Track::SpawnRole::Player; });
    EXPECT_EQ(anyOpponent, c.expectOpponents) << c.name;
    EXPECT_EQ(track.canSpawnOpponents(), c.expectOpponents) << c.name;
  }
}

TEST_F(TrackBuildTest, FirstStartSlotGoesToTheBossOfTheLevel) {
  struct Case {
    const char* name;
    Track::BossRules rules;
    const Template* expected;
  };
  // Takes its arguments in the field order of BossRules, since the aggregate is filled by
  // position.
  auto rules = [](int treasureAfter, bool won, int level, int bossEnabled, int bossLevel, int stage) {
    return Track::BossRules{treasureAfter, won, level, bossEnabled, bossLevel, stage};
  };
  const auto& t = resources.templates;
  // Neighbouring cases isolate one rule: the first and second differ just in the won flag, the
  // second and third just in the stage. A boss level of -1 with bosses enabled gives the boss even
  // at stage 0.
  const Case cases[] = {
      {"won race at the treasure level", rules(3, true, 3, 1, 3, 2), t.treasureBoss},
      {"lost race falls to the boss stage", rules(3, false, 3, 1, 3, 2), t.boss},
      {"lost race off the boss stage", rules(3, false, 3, 1, 3, 0), t.opponent},
      {"treasure boss switched off", rules(-1, true, 9, 0, 3, 2), t.opponent},
      {"boss on every stage", rules(-1, false, 0, 1, -1, 0), t.boss},
      {"boss disabled", rules(3, false, 9, 0, -1, 2), t.opponent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Track::FirstOpponentTemplate(resources, c.rules), c.expected) << c.name;
}

TEST_F(TrackBuildTest, PointAtPositionInterpolatesBetweenTheNodesAroundIt) {
  Track& track = Build(DefaultSetup());
  struct Case {
    float position;
    glm::vec3 expected;
  };
  // Start nodes sit at 0, 10 and 40; each later piece adds 40 in z.
  const Case cases[] = {
      {-5, {0, 0, 0}},
      {0, {0, 0, 0}},
      {5, {0, 0, 5}},
      {25, {0, 0, 25}},
      {40, {0, 0, 40}},
      {100, {0, 0, 100}},
      {10000, {0, 0, 24 * PIECE_LENGTH}},
  };
  for (const Case& c : cases) {
    Track::PointOnTrack point = track.GetPointAtPosition(c.position);
    EXPECT_NEAR(glm::distance(point.position, c.expected), 0, 1e-4) << c.position;
  }
}

// A turn content spanning three pieces; lane 1 is a speed lane, lane 2 a hole.
class MultiPieceTest : public TrackBuildTest {
 protected:
  MultiPieceTest() {
    // The three shapes that 't' can draw each get a content of their own, so whichever is drawn
    // finds a match in the set.
    for (ContentType type : {ContentType::Turn, ContentType::DownhillTurn90, ContentType::UphillTurn}) {
      TrackPieceContentRecord record = testing_track::ContentRecord(type, 3);
      record.floorSegmentTypes = {Seg::Normal, Seg::SpeedLane, Seg::Hole, Seg::Normal, Seg::Normal};
      contents.push_back(AddContent(TrackPieceContent::TypeName(type), record));
    }
    set.Initialize(0, true, contents);
  }

  // One rhythm entry and no intro or outro leave a single turn between start and finish. The level
  // number is varied to change what is drawn, and with it the direction.
  Track::Setup TurnsSetup(int overallLevel) const {
    Track::Setup setup = DefaultSetup();
    setup.level.trackRhythms = {"t"};
    setup.level.trackLengthRhythm = {1};
    setup.level.trackIntroLength = 0;
    setup.level.trackOutroLength = 0;
    setup.level.overallLevel = overallLevel;
    setup.level.contentSet = &set;
    return setup;
  }

  std::vector<const Template*> contents;
  ContentSet set;
};

TEST_F(MultiPieceTest, ContinuationPiecesShareTheMainPiecesMirroredLayout) {
  bool sawMirrored = false;
  bool sawPlain = false;
  // Tries level numbers until one track came out mirrored and one plain, with 16 as the limit; the
  // check after the loop fails if either never appeared.
  for (int level = 0; level < 16 && !(sawMirrored && sawPlain); ++level) {
    Track& track = Build(TurnsSetup(level));
    ASSERT_EQ(track.allTrackPieces.size(), 5u);  // start, main, two continuations, finish
    TrackPiece& main = *track.allTrackPieces[1];
    ASSERT_NE(main.trackPieceContent, nullptr);
    bool mirrored = main.geometryFlipped;
    (mirrored ? sawMirrored : sawPlain) = true;
    TrackPieceContent::SegmentLayout expected = {Seg::Normal, Seg::SpeedLane, Seg::Hole, Seg::Normal,
                                                 Seg::Normal};
    // Mirroring reverses the lanes: the speed lane moves from index 1 to 3, while the hole at
    // index 2 stays in the middle.
    if (mirrored) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(main.trackPieceContent->floorSegmentTypes, expected);
    for (int i = 1; i <= 3; ++i) {
      TrackPiece& piece = *track.allTrackPieces[static_cast<size_t>(i)];
      EXPECT_EQ(piece.isMainPiece, i == 1);
      EXPECT_EQ(piece.trackPieceContent, main.trackPieceContent);
      EXPECT_EQ(piece.geometryFlipped, mirrored);
      EXPECT_EQ(piece.trackPieceSkin->floorSegmentTypes, expected) << "piece " << i << " level " << level;
      EXPECT_FALSE(piece.canRespawnOn) << "piece " << i;
    }
    // The shared content's parts are listed once, not once per piece.
    EXPECT_EQ(track.obstacles.size(), 1u);
    EXPECT_EQ(track.props.size(), 1u);
  }
  EXPECT_TRUE(sawMirrored && sawPlain);
  // The mirrored layout must be written to the built content alone. If it reached the template's
  // record, later tracks would start from reversed lanes.
  for (const Template* content : contents)
    EXPECT_EQ(TrackPieceContent::RecordOf(content)->floorSegmentTypes[1], Seg::SpeedLane) << content->name();
}

TEST_F(TrackBuildTest, ShapeWithoutTemplateIsLoggedAndLeftOut) {
  // Removes the template from this fixture's own resource manager, so other tests still have it.
  std::erase_if(resources.defaultTrackPieces, [](const Template* t) {
    return t->record<TrackPieceRecord>()->shape == Shape::UphillStraight;
  });
  Track::Setup setup = DefaultSetup();
  setup.level.trackRhythms = {"uc"};
  // Four entries of "uc" run u, c, u, c. Both uphill pieces drop out, leaving two coin pipes and a
  // length of 6 * 40 = 240.
  setup.level.trackLengthRhythm = {4};
  log::Capture capture;
  Track& track = Build(setup);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "UphillStraight"));
  // Start, intro, the two coin pipes, outro and finish.
  ASSERT_EQ(track.allTrackPieces.size(), 6u);
  for (TrackPiece* piece : track.allTrackPieces)
    EXPECT_NE(piece->shape, Shape::UphillStraight);
  EXPECT_FLOAT_EQ(track.length, 6 * PIECE_LENGTH);
}

TEST_F(TrackBuildTest, SameLevelNumberBuildsTheSameTrackWhateverElseDrew) {
  Track::Setup setup = DefaultSetup();
  setup.level.trackRhythms = {"tDsTcO", "dtstd"};
  setup.level.overallLevel = 7;
  Random::InitState(1);
  // A copy taken before the build, to show that the build draws from a stream of its own and
  // leaves the shared one where it was.
  RandomStream::State before = Random::shared().state();
  std::string first = DumpTrackJson(Build(setup), "", "");
  // The shared sequence goes on as if no level had been built.
  EXPECT_EQ(Random::shared().state().x, before.x);
  EXPECT_EQ(Random::shared().state().w, before.w);

  // Another seed and an extra draw put the shared sequence somewhere else; the dump must match all
  // the same, because the level number decides the track.
  Random::InitState(99);
  Random::value();
  std::string second = DumpTrackJson(Build(setup), "", "");
  EXPECT_EQ(first, second);
}

TEST_F(TrackBuildTest, FinishKeysAreSoughtInTheHiddenFinishContent) {
  class KeySearch : public TrackPickups {
   public:
    std::vector<KeyPickup*> KeysUnder(GameObject& content) override {
      searched.push_back(&content);
      // Read during the call, since the content may be shown later and the state at the time of
      // the search is what matters.
      wasHidden = !content.activeInHierarchy();
      return {};
    }
    std::vector<GameObject*> searched;
    bool wasHidden = false;
  } pickups;
  engine.context().Offer<TrackPickups>(pickups);
  const Template* finishContent = &Keep(Template(
      "FinishLine",
      [](GameObject& root) {
        auto& content = root.AddComponent<TrackPieceContent>();
        content.Apply(testing_track::ContentRecord(ContentType::Obstacles));
        content.keySpawners = &root.engine().CreateObject("Keys", &root.transform());
      },
      testing_track::ContentRecord(ContentType::Obstacles)));
  ContentSet finishSet(0, false, {finishContent});
  Track::Setup setup = DefaultSetup();
  setup.finishLineContentSet = &finishSet;
  Track& track = Build(setup);
  // The pickups object is local while the engine belongs to the fixture and outlives it, so the
  // offer has to end here.
  engine.context().Withdraw<TrackPickups>(pickups);

  ASSERT_EQ(pickups.searched.size(), 1u);
  EXPECT_EQ(pickups.searched.front(), &track.finishPiece->trackPieceContent->gameObject());
  EXPECT_TRUE(pickups.wasHidden);
}

TEST_F(TrackBuildTest, ShownHiddenOpponentWakesAndLeavesTheList) {
  Track& track = Build(DefaultSetup());
  ASSERT_FALSE(track.hiddenOpponents().empty());
  // Refers to the opponent itself and not to its list entry, which ShowHiddenOpponent removes.
  GameObject& opponent = *track.hiddenOpponents().front();
  size_t before = track.hiddenOpponents().size();
  track.ShowHiddenOpponent(opponent);
  EXPECT_TRUE(opponent.activeSelf());
  EXPECT_EQ(racers.woken, (std::vector<GameObject*>{&opponent}));
  EXPECT_EQ(track.hiddenOpponents().size(), before - 1);
}

TEST(PowerUpThinningTest, KeptPowerUpsClearTheNextGapPieces) {
  struct Step {
    bool spawned;
    int items;
    bool hidden;
  };
  // Gap 4: pieces 2 to 5 lose theirs after piece 1 kept its own; piece 6 may keep again.
  const Step steps[] = {
      {true, 1, false}, {true, 2, true},  {false, 0, false}, {true, 1, true},
      {true, 1, true},  {true, 1, false}, {true, 0, true},   {true, 3, true},
  };
  PowerUpThinning thinning(4);
  int index = 0;
  for (const Step& step : steps) {
    // Counts from 1, so the first step is piece 1.
    ++index;
    EXPECT_EQ(thinning.Step(index, step.spawned, step.items), step.hidden) << "piece " << index;
  }
}

}  // namespace
}  // namespace zeno
