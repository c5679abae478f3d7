/*
 * Checks the road from JSON track contents to placed game objects. Small texts go through FromJson
 * while a log capture listens, so a test sees both which layouts survive and which errors were
 * reported. Two later tests read the shipped contents and measure how far their floors reach over
 * holes. The fixture at the end registers a parsed layout with the content kit, instantiates the
 * resulting template and compares the children's places with those the shape path computes. A
 * capture has to exist before the parse whose messages it is to hold.
 */
#include "content/track_content_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/content_pack.h"
#include "content/track_content_kit.h"
#include "content/track_shape_path.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "racers/pawn_geometry.h"
#include "track/obstacle_motion.h"
#include "track/prop.h"
#include "track/prop_type_table.h"
#include "track/track_piece_content.h"

namespace zeno {
namespace {

// Goes to FromJson only as the name for its messages; the JSON itself comes from a string, so no
// such file has to exist.
constexpr const char* FILE_NAME = "test/track_contents.json";

// Wraps bare entries, separated by commas, in the contents array. An entry's place in the text is
// therefore the index its errors carry: the second one is contents[1].
std::vector<TrackContentLayout> Parse(const std::string& contents) {
  return TrackContentLayout::FromJson(json::Parse(R"({"contents": [)" + contents + "]}", "test"), FILE_NAME);
}

// Stands ahead of the entry under test, which puts that entry at contents[1], and it takes the
// name "Good", which one of the cases then repeats.
const char* GOOD = R"({"name": "Good", "type": "Coins", "parts": [{"part": "Coin", "s": 10}]})";

TEST(TrackContentLayout, AMalformedContentIsReportedWithItsEntryAndLeftOut) {
  struct Case {
    const char* entry;
    const char* reported;  // what the error names besides the file
  };
  // Each text is a fragment of the expected message. The floor case fails on its two lanes, the
  // roof case on one unknown name among five. Spans of 0 and 4000 lie outside the accepted range
  // at either end. A type that is a number is reported as the empty name, and the last entry is
  // not an object at all, so only its index can be named.
  const Case cases[] = {
      {R"({"name": "Bad", "type": "Jumps"})", "contents[1] \"Bad\": unknown content type \"Jumps\""},
      {R"({"name": "Bad", "type": "Coins", "shape": "Tube"})", "unknown piece shape \"Tube\""},
      {R"({"name": "Bad", "type": "Void", "floor": ["Normal", "Hole"]})", "the floor lanes"},
      {R"({"name": "Bad", "type": "Void", "roof": ["Normal", "Normal", "Lava", "Normal", "Normal"]})",
       "the roof lanes"},
      {R"({"name": "Bad", "type": "Coins", "trackLength": 0})", "a span of 0 pieces"},
      {R"({"name": "Bad", "type": "Coins", "trackLength": 4000})", "a span of 4000 pieces"},
      {R"({"type": "Coins"})", "contents[1]: no name"},
      {R"({"name": "Good", "type": "Ramps"})", "a second content of that name"},
      {R"({"name": "Bad", "type": 3})", "unknown content type \"\""},
      {R"("Bad")", "contents[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Made anew for each case, so an error left by an earlier entry cannot satisfy this one.
    log::Capture capture;
    std::vector<TrackContentLayout> layouts = Parse(std::string(GOOD) + ", " + c.entry);
    // Has to stop the test on a mismatch, because layouts[0] is read right after.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].entry.name, "Good");
    // Matters for the repeated name: both entries are called "Good", and only the type tells that
    // the first, with Coins, was kept and the second, with Ramps, dropped.
    EXPECT_EQ(layouts[0].entry.record.type, TrackPieceContentType::Coins);
    EXPECT_TRUE(capture.Contains(log::Level::Error, c.reported));
    // Every message says which file to mend.
    for (const log::Entry& entry : capture.entries())
      EXPECT_NE(entry.message.find("test"), std::string::npos) << entry.message;
  }
}

TEST(TrackContentLayout, APartThatCannotBePlacedIsReportedAndItsContentKept) {
  struct Case {
    const char* part;
    const char* reported;
  };
  // Covers names that cannot be looked up, a missing prop (reported as the empty name), counts and
  // lengths of zero, and numbers too large to place. The last case matches just the start of the
  // printed number, so -1e9 passes in plain or exponent notation.
  const Case cases[] = {
      {R"({"part": "Trampoline", "s": 20})", "part 1: unknown part \"Trampoline\""},
      {R"({"part": "Loose", "prop": "Piano", "s": 20})", "part 1: unknown prop type \"Piano\""},
      {R"({"part": "Solid", "s": 20})", "part 1: unknown prop type \"\""},
      {R"({"part": "Animated", "prop": "MovingWall", "motion": "Spin"})", "part 1: unknown motion \"Spin\""},
      {R"({"part": "Animated", "prop": "MovingWall", "motion": "Move", "axis": [1, 0]})",
       "part 1: the axis has 2"},
      {R"({"part": "CoinLine", "from": 10, "to": 20, "count": 0})", "part 1: a coin line of 0 coins"},
      {R"({"part": "CoinLine", "from": 10, "to": 20, "count": 1000000})",
       "part 1: a coin line of 1000000 coins"},
      {R"({"part": "CoinLine", "count": 3, "weave": {"shape": "Square"}})",
       "part 1: unknown wave \"Square\""},
      {R"({"part": "Water", "s": 20})", "part 1: a pool of length 0"},
      {R"({"part": "Solid", "prop": "Pole", "s": 20, "lateral": 1e30})", "part 1: \"lateral\" is 1e+30"},
      {R"({"part": "Water", "s": 20, "length": 50000})", "part 1: \"length\" is 50000"},
      {R"({"part": "Animated", "prop": "MovingWall", "motion": "Move", "amplitude": -1e9})",
       "part 1: \"amplitude\" is -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    log::Capture capture;
    // Puts the bad part between a Gem and a PowerUp. Its index is then 1, and finding the PowerUp
    // afterwards shows that reading goes on past the part that was dropped.
    std::vector<TrackContentLayout> layouts =
        Parse(std::string(R"({"name": "Mixed", "type": "Obstacles", "parts": [{"part": "Gem", "s": 5}, )") +
              c.part + R"(, {"part": "PowerUp", "s": 30}]})");
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_EQ(layouts[0].parts.size(), 2u);
    EXPECT_EQ(layouts[0].parts[0].kind, TrackContentLayout::Kind::Gem);
    EXPECT_EQ(layouts[0].parts[1].kind, TrackContentLayout::Kind::PowerUp);
    // Joins file, content index, content name and part index, so the whole lead of the message is
    // pinned here and not only the reason.
    EXPECT_TRUE(capture.Contains(log::Level::Error,
                                 std::string(FILE_NAME) + ": contents[0] \"Mixed\" " + c.reported));
  }
  // A field of the wrong type keeps its default: the part is still placed.
  log::Capture capture;
  std::vector<TrackContentLayout> layouts =
      Parse(R"({"name": "Typo", "type": "Coins", "parts": [{"part": "Coin", "s": "ten", "lateral": 2}]})");
  ASSERT_EQ(layouts.size(), 1u);
  ASSERT_EQ(layouts[0].parts.size(), 1u);
  // The text "ten" leaves s at 0, while the lateral written after it is still read as 2: one bad
  // field does not end the reading of its part.
  EXPECT_EQ(layouts[0].parts[0].data.s, 0);
  EXPECT_EQ(layouts[0].parts[0].data.lateral, 2);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"s\" has the wrong type"));
}

TEST(TrackContentLayout, MessagesNameTheEntryWhereItStandsInTheFile) {
  log::Capture capture;
  // The two elements that are no contents at all are skipped first; the count must not shift.
  EXPECT_TRUE(Parse(R"("junk", 7, {"name": "Third", "type": "Nope"})").empty());
  // "junk" is element 0 and 7 is element 1, so the object is 2 although it is the first that could
  // be a content.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "contents[2] \"Third\": unknown content type \"Nope\""));
}

TEST(TrackContentLayout, UnreadableFilesGiveNothingAndSayWhy) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "zeno_track_content_layout_test";
  // The folder has a fixed name, so whatever an interrupted run left there is cleared first; a
  // leftover missing.json would spoil the test.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The array is never closed, which makes the text invalid JSON. The stream is a temporary and
  // closes at the end of the statement, so the text is on disk before Read opens the file.
  std::ofstream(folder / "broken.json") << R"({"contents": [)";
  log::Capture capture;
  // The result is tested for being there at all: a failed read gives no list, which a caller can
  // tell from a file with no contents in it.
  EXPECT_FALSE(TrackContentLayout::Read(folder / "missing.json"));
  EXPECT_FALSE(TrackContentLayout::Read(folder / "broken.json"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "missing.json"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "broken.json"));
  fs::remove_all(folder);
}

TEST(TrackContentLayout, TheShippedContentsReadWithoutAnError) {
  log::Capture capture;
  auto layouts =
      TrackContentLayout::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + TrackContentLayout::FILE);
  ASSERT_TRUE(layouts);
  // A lower bound, so adding contents does not break the test but losing a good part of the file
  // does.
  EXPECT_GE(layouts->size(), 40u);
  // Bad contents and parts are reported as errors and left out, so a count of zero means nothing
  // was dropped while reading.
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  for (const TrackContentLayout& layout : *layouts)
    EXPECT_FALSE(layout.parts.empty()) << layout.entry.name;
}

// A floor laid over the centre's hole to lead onto a ramp starts with the content: a pawn coming in
// on the centre line (where a respawn puts it) never meets open hole between the start and the ramp.
TEST(TrackContentLayout, FloorsLeadingOntoARampLeaveNoHoleBeforeIt) {
  using Kind = TrackContentLayout::Kind;
  auto layouts =
      TrackContentLayout::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + TrackContentLayout::FILE);
  ASSERT_TRUE(layouts);
  int checked = 0;
  for (const TrackContentLayout& layout : *layouts) {
    // Only contents with a hole in the middle lane matter here; elsewhere the centre line has its
    // own floor.
    if (layout.entry.record.floorSegmentTypes[TrackPieceContent::MIDDLE_LANE] != TrackPieceSegmentType::Hole)
      continue;
    for (const TrackContentLayout::Placed& ramp : layout.parts) {
      if (ramp.kind != Kind::Ramp || ramp.data.lateral != 0) continue;
      // How far from the start the floors over the centre reach without a break.
      float covered = 0;
      // Goes through the parts once, so floors count only when listed from the start onwards. With
      // floors 20 long at s 10 and s 30, the first spans 0 to 20 and the second 20 to 40, so
      // covered goes 0, 20, 40. Listed the other way round, the one at 30 would be passed over and
      // covered would stay at 20.
      for (const TrackContentLayout::Placed& part : layout.parts) {
        const glm::vec3 size = PropTypeTable::Of(part.prop).size;
        // A floor lies under the centre line only if its middle is no farther from it than half
        // its own width.
        if (part.kind != Kind::Floor || std::fabs(part.data.lateral) > size.x / 2) continue;
        if (part.data.s - size.z / 2 <= covered) covered = std::max(covered, part.data.s + size.z / 2);
      }
      // The s of a part is its middle, so half the ramp's length is taken off to get the edge a
      // pawn meets first.
      EXPECT_GE(covered, ramp.data.s - PropTypeTable::Of(ramp.prop).size.z / 2) << layout.entry.name;
      ++checked;
    }
  }
  // Keeps the test from passing without having compared anything, should no shipped content match
  // the filters above.
  EXPECT_GT(checked, 0);
}

// A big jump's holes beside the ramp open only past a floored run-in: whatever line a rider comes
// in on from the piece before, there is floor under it while it makes for the ramp or the side.
// Holes that opened with the piece caught riders put off their line just before it, over and over.
TEST(TrackContentLayout, ABigJumpsHolesOpenPastAFlooredRunIn) {
  using Kind = TrackContentLayout::Kind;
  // Measured along the piece from its start, in the same units as a part's s.
  constexpr float RUN_IN = 20;
  auto layouts =
      TrackContentLayout::Read(std::string(ZENO_SOURCE_ASSETS_DIR) + "/" + TrackContentLayout::FILE);
  ASSERT_TRUE(layouts);
  int checked = 0;
  for (const TrackContentLayout& layout : *layouts) {
    if (layout.entry.record.type != TrackPieceContentType::BigJump) continue;
    const TrackPieceContentRecord& record = layout.entry.record;
    // Tries 77 lines across the floor. Steps of 0.5 are exact in a float, so the last one lands on
    // 19 and is included.
    for (float line = -19; line <= 19; line += 0.5f) {
      // Asks the pawn geometry which segment lies under the line, so the lane borders are not
      // repeated here and cannot drift from those the pawn uses.
      const TrackPieceSegmentType segment = PawnGeometry::SegmentAt(
          record.floorSegmentTypes, record.roofSegmentTypes, line, PawnGeometry::SideT(line));
      if (segment != TrackPieceSegmentType::Hole) continue;
      // How far from the start the floors under this line reach without a break.
      float covered = 0;
      // Repeats until a whole pass adds nothing, so the order of the parts does not matter. Given
      // floors over 10 to 25 and then 0 to 10, the first pass reaches 10, the second 25, and the
      // third finds nothing and ends the loop.
      for (bool grew = true; grew;) {
        grew = false;
        for (const TrackContentLayout::Placed& part : layout.parts) {
          const glm::vec3 size = PropTypeTable::Of(part.prop).size;
          if (part.kind != Kind::Floor || std::fabs(line - part.data.lateral) > size.x / 2) continue;
          // The second condition is what ends the loop: a floor already counted no longer reaches
          // beyond covered, so it cannot set grew again.
          if (part.data.s - size.z / 2 <= covered && part.data.s + size.z / 2 > covered) {
            covered = part.data.s + size.z / 2;
            grew = true;
          }
        }
      }
      EXPECT_GE(covered, RUN_IN) << layout.entry.name << " at lateral " << line;
      ++checked;
    }
  }
  // As above, at least one hole line must have been measured for the result to mean anything.
  EXPECT_GT(checked, 0);
}

// Builds a content from layout text and finds its objects by name.
class TrackContentLayoutBuild : public testing::Test {
 protected:
  // Takes the template at the back of its category as the one just registered. The entry must
  // therefore be a single content that parses, since a dropped one adds no template to find there.
  GameObject& Build(const std::string& entry) {
    TrackContentKit::Register(pack, Parse(entry));
    const Template* content = pack.All(ContentPack::Category::TrackPieceContent).back();
    return content->Instantiate();
  }
  // Looks at direct children only and keeps their order, which the coin test relies on to tell one
  // coin from the next.
  static std::vector<GameObject*> Children(GameObject& root, const std::string& name) {
    std::vector<GameObject*> found;
    for (Transform* child : root.transform().children())
      if (child->gameObject().name() == name) found.push_back(&child->gameObject());
    return found;
  }
  // Compares the local position with the path's own surface point, which works because the objects
  // looked up are direct children of the content's root. Rotation is not checked.
  static void ExpectAt(const GameObject& object, const TrackShapePath& path, float s, float lateral,
                       float height) {
    EXPECT_LT(
        glm::distance(object.transform().localPosition(), path.SurfaceFrame(s, lateral, height).position),
        1e-3f)
        << object.name() << " at " << s << ", " << lateral;
  }

  Engine engine;
  ContentPack pack;
};

TEST_F(TrackContentLayoutBuild, CoinLinesFollowTheirWavesAndSwitches) {
  GameObject& root = Build(R"({"name": "Lines", "type": "Coins", "shape": "Turn", "parts": [
      {"part": "CoinLine", "from": 20, "to": 20, "toFromEnd": true, "count": 3, "lateral": 2,
       "weave": {"shape": "Sine", "amplitude": 10, "waves": 1}, "height": 4,
       "rise": {"shape": "Cosine", "amplitude": 2, "waves": 2}},
      {"part": "CoinLine", "from": 30, "to": 50, "count": 3, "lateral": -5, "switchAt": 0.5, "switchTo": 5}]})");
  const TrackShapePath& path = TrackShapePath::For(TrackShapeType::Turn);
  std::vector<GameObject*> coins = Children(root, "Coin");
  ASSERT_EQ(coins.size(), 6u);
  // With toFromEnd the "to" of 20 counts back from the end of the piece, so the expected places
  // depend on the length of the Turn shape.
  const float end = path.length() - 20;
  const float middle = 20 + (end - 20) / 2;
  // t = 0, 0.5, 1: lateral 2 + 10 sin(t pi), height 4 + 2 cos(2 t pi).
  ExpectAt(*coins[0], path, 20, 2, 6);
  // At t = 0.5 the sine is at its peak, 2 + 10 = 12, and the cosine at its lowest, 4 - 2 = 2. One
  // wave is half a period, so the line is back at lateral 2 by its end.
  ExpectAt(*coins[1], path, middle, 12, 2);
  ExpectAt(*coins[2], path, end, 2, 6);
  // The second line gives no height, so its coins show the default of 1.5.
  ExpectAt(*coins[3], path, 30, -5, 1.5f);
  // This coin sits at t = 0.5, exactly at switchAt, and is already on the new side: the switch
  // includes its own point.
  ExpectAt(*coins[4], path, 40, 5, 1.5f);
  ExpectAt(*coins[5], path, 50, 5, 1.5f);
}

TEST_F(TrackContentLayoutBuild, PropsTakeTheirTypeMotionAndPlace) {
  GameObject& root = Build(R"({"name": "Props", "type": "Obstacles", "trackLength": 2,
      "floor": ["SpeedLane", "Normal", "Hole", "Normal", "SpeedLane"], "canBeFlipped": false, "parts": [
      {"part": "Solid", "prop": "RoadBlocker", "s": 40, "lateral": 12.8, "breakable": true},
      {"part": "Band", "prop": "SpiralTrackSpeed", "s": 15, "fromEnd": true},
      {"part": "Loose", "prop": "Piano", "s": 60},
      {"part": "Animated", "prop": "SwingingBall", "s": 80, "height": 14, "motion": "Swing",
       "axis": [0, 0, 1], "speed": 0.35, "amplitude": 35, "offset": 0.33}]})");
  // The layout names no shape, so its parts are expected on the path of the default one, the
  // WidePipe.
  const TrackShapePath& path = TrackShapePath::For(TrackShapeType::WidePipe);
  auto* content = root.GetComponent<TrackPieceContent>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->trackLength, 2);
  EXPECT_FALSE(content->canBeFlipped);
  EXPECT_EQ(content->floorSegmentTypes[0], TrackPieceSegmentType::SpeedLane);
  EXPECT_EQ(content->floorSegmentTypes[2], TrackPieceSegmentType::Hole);
  // The unknown prop is left out; the other three are placed.
  ASSERT_EQ(content->props.size(), 3u);

  std::vector<GameObject*> blockers = Children(root, "RoadBlocker");
  ASSERT_EQ(blockers.size(), 1u);
  ExpectAt(*blockers[0], path, 40, 12.8f, 0);
  Prop* blocker = blockers[0]->GetComponent<Prop>();
  EXPECT_EQ(blocker->type, Prop::PropType::RoadBlocker);
  // The layout sets only breakable; the other two flags have to be filled in when the part is
  // built.
  EXPECT_TRUE(blocker->breakable && blocker->pawnBlocker && blocker->shakeCameraOnBreak);

  std::vector<GameObject*> bands = Children(root, "SpiralTrackSpeed");
  ASSERT_EQ(bands.size(), 1u);
  // With fromEnd the s of 15 is a distance back from the end of the piece.
  ExpectAt(*bands[0], path, path.length() - 15, 0, 0);

  // An Animated part is looked up by its anchor, which stands at the layout's s and height. The
  // motion is then searched for from the anchor down.
  std::vector<GameObject*> anchors = Children(root, "SwingingBallAnchor");
  ASSERT_EQ(anchors.size(), 1u);
  ExpectAt(*anchors[0], path, 80, 0, 14);
  auto* motion = anchors[0]->GetComponentInChildren<ObstacleMotion>();
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->type, ObstacleMotion::MotionType::Swing);
  EXPECT_EQ(motion->axis, glm::vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(motion->amplitude, 35);
}

}  // namespace
}  // namespace zeno
