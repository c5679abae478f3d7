/*
 * Turns hand-filled LevelPlan::Inputs into plans and compares the result with expected kinds,
 * rhythm strings, lengths and pieces. ChooseKind comes first and its answer is passed to Make,
 * unless a test forces the kind to reach one branch directly. Content sets and levels hold plain
 * pointers to templates that live in the test body, so those templates must stay alive and in
 * place while a plan is examined. The last test covers the step before planning, where a
 * RemoteLevel is resolved by content name into a Level.
 */
#include "track/level_plan.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/template.h"
#include "registry/content_set.h"
#include "registry/level.h"
#include "registry/track_piece_content_record.h"

namespace zeno {
namespace {

using Shape = TrackShapeType;
using Content = TrackPieceContentType;
using Kind = LevelPlan::Kind;

// The builder lambda does nothing because these tests read the template's record and name without
// instantiating it. The enum number in the name keeps templates of different types distinct for
// lookups by name.
Template ContentOf(Content type) {
  TrackPieceContentRecord record;
  record.type = type;
  return Template(
      std::string("Content") + std::to_string(static_cast<int>(type)), [](GameObject&) {}, record);
}

// Maps a null template to None, so empty and filled pieces can share one expectation table. A
// non-null template must carry a TrackPieceContentRecord, since the result is dereferenced.
Content TypeOf(const Template* content) {
  return content ? content->record<TrackPieceContentRecord>()->type : Content::None;
}

std::shared_ptr<Level> LevelOf(std::vector<Shape> shapes) {
  auto level = std::make_shared<Level>();
  for (Shape shape : shapes)
    level->trackPieces.emplace_back(shape);
  return level;
}

TEST(LevelPlanTest, DefaultRhythmSpellsTwoCyclesWithRoofsOnTheirFirstHalf) {
  // A deque keeps its elements in place when it grows at the end, so the pointers gathered in list
  // stay valid. A vector could reallocate and leave them dangling.
  std::deque<Template> contents;
  std::vector<const Template*> list;
  for (Content type : {Content::Coins, Content::Obstacles, Content::BigJump, Content::Void})
    list.push_back(&contents.emplace_back(ContentOf(type)));
  ContentSet set(0, true, list);  // no Ramps content: those pieces stay empty
  LevelPlan::Inputs inputs;
  inputs.contentSet = &set;

  LevelPlan plan = LevelPlan::Make(inputs, LevelPlan::ChooseKind(inputs));
  EXPECT_EQ(plan.kind, Kind::Generated);
  EXPECT_EQ(plan.rhythmString, "COOJVcoore");
  EXPECT_EQ(plan.startShape, Shape::Start);
  EXPECT_EQ(plan.finishShape, Shape::Finish);
  ASSERT_EQ(plan.pieces.size(), 22u);  // intro, 20 rhythm pieces, outro
  // One rhythm cycle, indexed by i % 10: piece 13 is compared with entry 3, BigJump.
  const Content expected[] = {Content::Coins,      Content::Obstacles, Content::Obstacles, Content::BigJump,
                              Content::Void,       Content::Coins,     Content::Obstacles, Content::Obstacles,
                              Content::None /*r*/, Content::None /*e*/};
  for (int i = 0; i < 20; ++i) {
    // The offset of one skips the intro: i runs over pieces 1 to 20, leaving 0 and 21 for the loop
    // below.
    const LevelPlan::Piece& piece = plan.pieces[static_cast<size_t>(i + 1)];
    EXPECT_EQ(piece.shape, Shape::WidePipe) << i;
    // Upper-case rhythm letters carry a roof and lower-case ones do not, so pieces 0 to 4 are
    // roofed, 5 to 9 open, and 10 starts roofed again.
    EXPECT_EQ(piece.roof, i % 10 < 5) << i;
    EXPECT_EQ(TypeOf(piece.content), expected[i % 10]) << i;
  }
  for (size_t i : {size_t{0}, plan.pieces.size() - 1}) {
    EXPECT_EQ(plan.pieces[i].content, nullptr);
    EXPECT_FALSE(plan.pieces[i].roof);
  }
}

TEST(LevelPlanTest, DefaultBonusLevelAlternatesCoinsAndEmptyPipesDownhill) {
  LevelPlan::Inputs inputs;
  inputs.bonus = true;
  // With no intro or outro, the 20 pieces counted below all come from the rhythm.
  inputs.trackIntroLength = 0;
  inputs.trackOutroLength = 0;
  LevelPlan plan = LevelPlan::Make(inputs, LevelPlan::ChooseKind(inputs));
  EXPECT_EQ(plan.kind, Kind::Bonus);
  EXPECT_EQ(plan.rhythmString, "ce");
  EXPECT_EQ(plan.startShape, Shape::DownhillStart);
  EXPECT_EQ(plan.finishShape, Shape::DownhillFinish);
  ASSERT_EQ(plan.pieces.size(), 20u);
  for (const LevelPlan::Piece& piece : plan.pieces) {
    EXPECT_EQ(piece.shape, Shape::WidePipe);
    EXPECT_FALSE(piece.roof);
  }
}

// The basic level wraps around the list: with two entries, level 3 takes index 1 and gives 15,
// while level 4 takes index 0 and gives 10. The upgrade is added to a listed length (15 + 2 = 17)
// but changes neither the no-list length nor a bonus length. Results stay between 1 and
// MAX_TRACK_LENGTH, and of the two limits just the upper one logs an error.
TEST(LevelPlanTest, RhythmLengthFollowsTheListTheUpgradeAndTheLimits) {
  struct Case {
    const char* name;
    std::vector<int> lengths;
    int basicLevel;
    int upgrade;
    bool bonus;
    int bonusLength;
    int expected;
    bool logged;
  };
  const Case cases[] = {
      {"no list", {}, 0, 3, false, 20, 20, false},
      {"list by basic level", {10, 15}, 3, 0, false, 20, 15, false},
      {"with speed upgrade", {10, 15}, 3, 2, false, 20, 17, false},
      {"wraps around", {10, 15}, 4, 0, false, 20, 10, false},
      {"negative basic level", {10, 15}, -1, 0, false, 20, 15, false},
      {"zero becomes one", {0}, 0, 0, false, 20, 1, false},
      {"negative becomes one", {-7}, 0, 0, false, 20, 1, false},
      {"remote length capped", {1000000}, 0, 0, false, 20, LevelPlan::MAX_TRACK_LENGTH, true},
      {"bonus length", {10}, 0, 4, true, 12, 12, false},
      {"bonus length capped", {}, 0, 0, true, 5000, LevelPlan::MAX_TRACK_LENGTH, true},
  };
  for (const Case& c : cases) {
    LevelPlan::Inputs inputs;
    inputs.trackLengthRhythm = c.lengths;
    inputs.basicLevel = c.basicLevel;
    inputs.trackUpgradeValue = c.upgrade;
    inputs.bonus = c.bonus;
    inputs.trackBonusLength = c.bonusLength;
    // Created per row and before the call, so an error from one row cannot count towards the next.
    log::Capture capture;
    EXPECT_EQ(LevelPlan::RhythmLength(inputs), c.expected) << c.name;
    EXPECT_EQ(capture.Count(log::Level::Error) > 0, c.logged) << c.name;
  }
}

TEST(LevelPlanTest, LevelKindFollowsDebugThenTutorialsThenBonus) {
  auto level = LevelOf({Shape::Start, Shape::Finish});
  struct Case {
    const char* name;
    bool debug;
    bool allTutorialsFinished;
    int tutorialLevel;
    int tutorialCount;
    bool bonus;
    Kind expected;
  };
  // The first row sets all the competing conditions at once, which proves the debug level's
  // priority. Tutorial levels count from zero, so index 1 of 2 is still a tutorial and index 2 is
  // past the end.
  const Case cases[] = {
      {"debug wins", true, false, 0, 2, true, Kind::Debug},
      {"tutorial", false, false, 1, 2, false, Kind::Tutorial},
      {"tutorials done", false, true, 1, 2, false, Kind::Generated},
      {"past the last tutorial", false, false, 2, 2, false, Kind::Generated},
      {"no tutorial on a bonus level", false, false, 0, 2, true, Kind::Bonus},
      {"no tutorials at all", false, false, 0, 0, false, Kind::Generated},
  };
  for (const Case& c : cases) {
    LevelPlan::Inputs inputs;
    if (c.debug) inputs.debugLevel = level;
    inputs.allTutorialsFinished = c.allTutorialsFinished;
    inputs.tutorialLevel = c.tutorialLevel;
    // Repeating one level is enough here, because the rows vary the size of the list and not its
    // contents.
    inputs.tutorialLevels.assign(static_cast<size_t>(c.tutorialCount), level);
    inputs.bonus = c.bonus;
    EXPECT_EQ(LevelPlan::ChooseKind(inputs), c.expected) << c.name;
  }
}

// The first and last entries supply the start and finish shapes, and the entries between them
// become the pieces. Level entries 1 and 2 are therefore plan pieces 0 and 1.
TEST(LevelPlanTest, AuthoredLevelsBuildTheirInnerEntriesWithoutRoofs) {
  Template coins = ContentOf(Content::Coins);
  auto level = LevelOf({Shape::DownhillStart, Shape::Turn, Shape::WidePipe, Shape::Finish});
  level->trackPieces[2].content = &coins;
  // Set on purpose so that the roof check below proves the plan ignores this flag for an authored
  // level.
  level->trackPieces[2].enableRoof = true;
  LevelPlan::Inputs inputs;
  inputs.tutorialLevels = {level};
  LevelPlan plan = LevelPlan::Make(inputs, Kind::Tutorial);
  EXPECT_TRUE(plan.firstTutorial);
  EXPECT_EQ(plan.startShape, Shape::DownhillStart);
  EXPECT_EQ(plan.finishShape, Shape::Finish);
  ASSERT_EQ(plan.pieces.size(), 2u);
  EXPECT_EQ(plan.pieces[0].shape, Shape::Turn);
  EXPECT_EQ(plan.pieces[1].content, &coins);
  EXPECT_FALSE(plan.pieces[1].roof);
  EXPECT_FALSE(plan.pieces[1].mirrored);  // a wide pipe is never mirrored
  // Assigning content after construction leaves the name as the bare shape, unlike ToLevel in the
  // next test, which adds the content's name.
  EXPECT_EQ(level->trackPieces[2].Name, "WidePipe");

  // The tutorial list is still filled, so the empty result also shows that the kind passed to Make
  // selects the level being read.
  inputs.debugLevel = LevelOf({Shape::Start, Shape::Finish});
  EXPECT_TRUE(LevelPlan::Make(inputs, Kind::Debug).pieces.empty());
}

// An unknown content name costs the piece its content but not its place, so the level keeps its
// length and later entries keep their indices.
TEST(LevelPlanTest, RemoteLevelsKeepPiecesWhoseContentIsUnknown) {
  Template coins = ContentOf(Content::Coins);
  ContentSet all(0, true, {&coins});
  RemoteLevel remote;
  remote.trackPieces = {{Shape::Start, false, ""},
                        {Shape::WidePipe, true, coins.name()},
                        {Shape::WidePipe, false, "NoSuchContent"},
                        {Shape::Finish, false, ""}};
  log::Capture capture;
  std::shared_ptr<Level> level = remote.ToLevel(all, "Tutorial 2");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "NoSuchContent"));
  ASSERT_EQ(level->trackPieces.size(), 4u);
  EXPECT_EQ(level->trackPieces[1].content, &coins);
  EXPECT_EQ(level->trackPieces[1].Name, "WidePipe with " + coins.name());
  EXPECT_EQ(level->trackPieces[2].content, nullptr);
}

}  // namespace
}  // namespace zeno
