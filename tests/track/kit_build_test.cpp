/*
 * Checks the built-in track kit, from bare geometry up to finished templates. The first tests need
 * no engine: they compare the pipe's cross-section, its lanes and the shape paths with the figures
 * that driving depends on. The KitPack tests register the kit in a content pack, then instantiate
 * its templates and look up the names used by the shipped data files. Lateral positions are
 * distances along the cross-section, counted from the middle of the floor and negative on the
 * left, and they link the geometry tests to each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/content_pack.h"
#include "content/environment_kit.h"
#include "content/track_content_kit.h"
#include "content/track_kit.h"
#include "content/track_pipe_mesh.h"
#include "content/track_prop_kit.h"
#include "content/track_shape_path.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/collision_mesh.h"
#include "platform/render/mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "track/environment.h"
#include "track/jump_ramp.h"
#include "track/prop_graphics.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"

namespace zeno {
namespace {

using Shape = TrackShapeType;

TEST(KitPipe, CrossSectionMatchesThePawnGeometry) {
  struct Case {
    float lateral;
    glm::vec3 point;
  };
  // Halfway up the side. The expected points fit a half circle of radius 16, whose quarter arc is
  // 16 * pi / 2 = 8 * pi long; it starts at x = 6.8 and so reaches x = 22.8 at height 16.
  const float mid = pipe::BOTTOM_HALF_WIDTH + 8 * math::PI;
  const Case cases[] = {
      {0, {0, 0, 0}},
      {6.8f, {6.8f, 0, 0}},
      {mid, {22.8f, 16, 0}},
      {-mid, {-22.8f, 16, 0}},
      {pipe::TOP_EDGE, {6.8f, 32, 0}},
      {pipe::TOP_EDGE + 6.8f, {0, 32, 0}},
  };
  for (const Case& c : cases) {
    glm::vec3 p = pipe::Point(c.lateral);
    // Only x and y are compared, as the cross-section is flat and a lateral position says nothing
    // about the distance along the track.
    EXPECT_NEAR(p.x, c.point.x, 1e-3) << c.lateral;
    EXPECT_NEAR(p.y, c.point.y, 1e-3) << c.lateral;
  }
}

TEST(KitPipe, LanesTileTheSectionAsPawnsLookThemUp) {
  // (lateral, roof, lane): the strip a pawn at that lateral reads from the layout lists.
  const float t = pipe::TOP_EDGE - pipe::BOTTOM_HALF_WIDTH;
  struct Case {
    float lateral;
    bool roof;
    int lane;
  };
  // Lane numbers rise from left to right, with 2 in the middle. The lower half of a side belongs
  // to the floor list and the upper half to the roof list: going up the right side gives floor 3,
  // floor 4, roof 4 and roof 3.
  const Case cases[] = {
      {0, false, 2},
      {pipe::SideLateral(0.1f), false, 3},
      {-pipe::SideLateral(0.1f), false, 1},
      {pipe::SideLateral(0.4f), false, 4},
      {-pipe::SideLateral(0.4f), false, 0},
      {pipe::SideLateral(0.6f), true, 4},
      {-pipe::SideLateral(0.6f), true, 0},
      {pipe::SideLateral(0.9f), true, 3},
      {-pipe::SideLateral(0.9f), true, 1},
      {pipe::TOP_EDGE + 3, true, 2},
  };
  for (const Case& c : cases) {
    auto [from, to] = TrackPipeMesh::LaneRange(c.roof, c.lane);
    // The range has to come in rising order for the negative side as well, otherwise these two
    // checks could not both hold.
    EXPECT_LE(from, c.lateral) << c.lateral;
    EXPECT_GE(to, c.lateral) << c.lateral;
  }
  // Neighbouring floor strips share their edges, so there is no seam to fall through.
  for (int lane = 0; lane + 1 < 5; ++lane)
    EXPECT_FLOAT_EQ(TrackPipeMesh::LaneRange(false, lane).second,
                    TrackPipeMesh::LaneRange(false, lane + 1).first);
  // Floor lanes 3 and 4 together cover exactly the lower half of the side; the roof lanes take
  // over from there.
  EXPECT_NEAR(TrackPipeMesh::LaneRange(false, 4).second - TrackPipeMesh::LaneRange(false, 3).first, t / 2,
              1e-3);
}

TEST(KitShapes, EveryPathIsDrivable) {
  for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i) {
    auto shape = static_cast<Shape>(i);
    SCOPED_TRACE(TrackPiece::ShapeName(shape));
    const auto& frames = TrackShapePath::For(shape).frames();
    ASSERT_GE(frames.size(), 3u);
    for (size_t k = 1; k < frames.size(); ++k) {
      float gap = glm::distance(frames[k].position, frames[k - 1].position);
      // Long enough that a pawn at top speed steps at most one node per physics step.
      EXPECT_GE(gap, 4.f) << "frame " << k;
      EXPECT_LE(gap, 16.f) << "frame " << k;
      glm::vec3 forward = frames[k - 1].rotation * glm::vec3(0, 0, 1);
      // A dot product above 0.95 keeps the step to the next frame within about 18 degrees of where
      // the current frame points.
      EXPECT_GT(glm::dot(forward, glm::normalize(frames[k].position - frames[k - 1].position)), 0.95f) << k;
    }
    // Every piece ends level so any piece can follow.
    EXPECT_NEAR((frames.back().rotation * glm::vec3(0, 0, 1)).y, 0, 1e-3);
    EXPECT_NEAR((frames.back().rotation * glm::vec3(0, 1, 0)).y, 1, 1e-3);
  }
}

TEST(KitShapes, CurvesTurnClimbAndLoop) {
  struct Case {
    Shape shape;
    glm::vec3 endForward;
    // Least height lost from start to end. With 30 the end must lie at least 30 lower; with -15 it
    // must lie at least 15 higher. A 0 only says that the piece does not climb.
    float minDrop;  // negative: a climb
  };
  const Case cases[] = {
      {Shape::Turn, {1, 0, 0}, 0},
      {Shape::DownhillTurn90, {1, 0, 0}, 10},
      {Shape::DownhillTurn270, {-1, 0, 0}, 30},
      {Shape::DownhillSpiral, {0, 0, -1}, 80},
      {Shape::UphillTurn, {1, 0, 0}, -15},
      {Shape::DownhillL, {0, 0, 1}, 60},
      {Shape::UphillStraight, {0, 0, 1}, -20},
      {Shape::DeathLoop, {0, 0, 1}, 0},
      {Shape::Spiral, {0, 0, 1}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TrackPiece::ShapeName(c.shape));
    const TrackShapePath& path = TrackShapePath::For(c.shape);
    glm::vec3 forward = path.end().rotation * glm::vec3(0, 0, 1);
    // Allows about 8 degrees between the end direction and the expected one.
    EXPECT_GT(glm::dot(forward, c.endForward), 0.99f);
    float drop = -path.end().position.y;
    if (c.minDrop >= 0) {
      EXPECT_GE(drop, c.minDrop - 1e-3);
    } else {
      EXPECT_LE(drop, c.minDrop);
    }
  }
  // The loop goes over the top upside down and comes out beside where it went in.
  const TrackShapePath& loop = TrackShapePath::For(Shape::DeathLoop);
  // Follows the height of the up direction along the loop. It starts at 1 for upright and must
  // come close to -1, which is fully upside down.
  float lowestUp = 1;
  for (const auto& f : loop.frames())
    lowestUp = std::min(lowestUp, (f.rotation * glm::vec3(0, 1, 0)).y);
  EXPECT_LT(lowestUp, -0.99f);
  // The sideways shift keeps the exit of the loop clear of its entry.
  EXPECT_NEAR(loop.end().position.x, 50, 1e-2);
}

// A fresh engine and a pack filled by RegisterTrackKit for each test, so objects built by one test
// are not seen by another.
class KitPack : public testing::Test {
 protected:
  void SetUp() override { RegisterTrackKit(pack); }
  Engine engine;
  ContentPack pack;
};

TEST_F(KitPack, EveryTemplateBuildsWithoutErrors) {
  log::Capture capture;
  for (auto category : {ContentPack::Category::TrackPiece, ContentPack::Category::TrackPieceContent,
                        ContentPack::Category::Other})
    for (const Template* t : pack.All(category)) {
      GameObject& object = t->Instantiate();
      if (category == ContentPack::Category::TrackPiece) {
        auto* piece = object.GetComponent<TrackPiece>();
        ASSERT_NE(piece, nullptr) << t->name();
        // A piece must offer its end point, an obstacle spawn point and at least three path nodes,
        // the same minimum the shape paths are held to.
        EXPECT_NE(piece->endPoint, nullptr);
        EXPECT_NE(piece->obstacleSpawnPoint, nullptr);
        EXPECT_GE(piece->pathNodes.size(), 3u);
      }
      // Each object is removed at once, so the templates are built one at a time and do not pile
      // up in the engine.
      engine.DestroyImmediate(object);
    }
  // Counted after the loop, so one check covers the building and the removal of the templates in
  // the three categories.
  EXPECT_EQ(capture.Count(log::Level::Error), 0);
  EXPECT_EQ(pack.All(ContentPack::Category::TrackPiece).size(), 18u);
}

TEST_F(KitPack, ContentsCarryTheirPartsAndLayouts) {
  struct Case {
    const char* name;
    // These are lower limits, so a content may gain parts without breaking the test; trackLength
    // and keys must match exactly.
    size_t minObstacles, minAnimators, minSpawners, minRamps;
    int trackLength;
    bool keys;
  };
  const Case cases[] = {
      {"Obstacles_Barrels", 5, 0, 6, 0, 1, false},
      {"Obstacles_Walls", 3, 3, 4, 0, 1, false},
      {"Obstacles_Swinging", 3, 3, 12, 0, 1, false},
      {"Ramps_Double", 1, 0, 5, 2, 1, false},
      {"Obstacles_Tunnel_Long", 5, 0, 30, 0, 3, false},
      {"Coins_Speedway_Long", 0, 0, 24, 0, 2, false},
      {"Finish_Keys", 0, 0, 9, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Template* t = pack.Find(ContentPack::Category::TrackPieceContent, c.name);
    ASSERT_NE(t, nullptr);
    GameObject& object = t->Instantiate();
    auto* content = object.GetComponent<TrackPieceContent>();
    EXPECT_GE(content->obstacles.size(), c.minObstacles);
    EXPECT_GE(content->obstacleAnimators.size(), c.minAnimators);
    EXPECT_GE(content->objectSpawners.size(), c.minSpawners);
    EXPECT_GE(content->ramps.size(), c.minRamps);
    EXPECT_EQ(content->trackLength, c.trackLength);
    EXPECT_EQ(content->keySpawners != nullptr, c.keys);
    // A jump point has to aim upward, by roughly 6 degrees or more. Contents without ramps skip
    // this loop.
    for (JumpRamp* ramp : content->ramps)
      EXPECT_GT(ramp->jumpPoint->forward().y, 0.1f);
  }
}

TEST_F(KitPack, EveryContentNamedByTheDefaultDataExists) {
  // A set, because the same content is named by many lists and needs to be looked up only once.
  std::set<std::string> names;
  std::ifstream config(std::string(ZENO_SOURCE_ASSETS_DIR) + "/config/remote_config.json");
  nlohmann::json remote = nlohmann::json::parse(config);
  for (const auto& set : remote["contentSetList"]["Items"])
    for (const auto& name : set["contents"])
      names.insert(name.get<std::string>());
  // An empty contentKey means that the piece names no content, so it is passed over. The key
  // itself has to be present in the shipped data, because reading through a const element does not
  // create it.
  for (const auto& level : remote["tutorialList"]["Items"])
    for (const auto& piece : level["trackPieces"])
      if (!piece["contentKey"].get<std::string>().empty())
        names.insert(piece["contentKey"].get<std::string>());
  std::ifstream sets(std::string(ZENO_SOURCE_ASSETS_DIR) + "/content/content_sets.json");
  // items() views its document, so the document must outlive the loop.
  const nlohmann::json setLists = nlohmann::json::parse(sets);
  for (const auto& [list, entries] : setLists.items())
    for (const auto& set : entries)
      for (const auto& name : set["contents"])
        names.insert(name.get<std::string>());
  // Without this check, lists that turned out empty would let the loop below pass with nothing
  // tested.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names)
    EXPECT_NE(pack.Find(ContentPack::Category::TrackPieceContent, name), nullptr) << name;
  // Every content type is offered by at least one content.
  std::set<TrackPieceContentType> types;
  for (const auto& entry : TrackContentKit::Entries())
    types.insert(entry.record.type);
  // The set keeps each type once, so its size is the number of different types, however many
  // contents share one.
  EXPECT_EQ(types.size(), 16u);
}

TEST_F(KitPack, PropsAndEnvironmentsAreComplete) {
  // The defaults are reached through a pointer and used by reference, so the kit must already
  // provide them here.
  const PropGraphics& defaults = *TrackPropKit::Defaults();
  // The values are written out because the numbering has gaps, for example at 6 to 8 and at 20; a
  // simple count would ask for values that are not listed.
  for (int value : {1,  2,  3,  4,  5,   9,   10,  11,  12,   13,   14,   15,   16,   17,   18,   19,  21,
                    22, 23, 24, 25, 100, 101, 102, 103, 1000, 1001, 1002, 1003, 2000, 2001, 2002, 2003})
    EXPECT_NE(defaults.Field(static_cast<Prop::PropType>(value)), nullptr) << value;
  // This type has no default graphics, so the lookup must answer with null and callers have to
  // allow for that.
  EXPECT_EQ(defaults.Field(Prop::PropType::Unique), nullptr);

  const auto& regular = EnvironmentKit::Regular(pack);
  const auto& bonus = EnvironmentKit::Bonus(pack);
  EXPECT_GE(regular.size(), 4u);
  EXPECT_GE(bonus.size(), 2u);
  for (const auto* list : {&regular, &bonus})
    for (const auto& environment : *list) {
      SCOPED_TRACE(environment->name);
      // The list is told apart by its address: regular environments need at least three
      // variations, bonus ones just one.
      EXPECT_GE(environment->environmentVariations.size(), list == &regular ? 3u : 1u);
      for (const auto& variation : environment->environmentVariations) {
        EXPECT_TRUE(variation.skybox && variation.palette);
        // One skin for each of the 18 track pieces in the pack, so a new piece needs a skin in
        // every variation too.
        EXPECT_EQ(variation.trackGeometrySkin.size(), 18u);
        for (const auto& skin : variation.trackGeometrySkin)
          EXPECT_NE(skin.trackPieceSkin, nullptr);
        for (const Template* prop : variation.environmentProps)
          EXPECT_NE(prop, nullptr);
        EXPECT_FALSE(variation.backgroundProps.empty());
      }
    }
}

TEST(KitMeshes, ShapesShareTheirGeometry) {
  auto a = TrackPipeMesh::Lane(Shape::Turn, false, 2, false);
  // Compares pointers, not contents: asking twice for the same lane must give the same mesh
  // object, so repeated pieces do not build their geometry again.
  EXPECT_EQ(a, TrackPipeMesh::Lane(Shape::Turn, false, 2, false));
  // The last argument is part of what identifies a mesh; leaving it out of the lookup would hand
  // back the wrong one.
  EXPECT_NE(a, TrackPipeMesh::Lane(Shape::Turn, false, 2, true));
  EXPECT_EQ(a->Validate(), "");
  // The collision mesh is checked on a roof strip of the loop, a shape that turns fully upside
  // down.
  EXPECT_EQ(TrackPipeMesh::LaneCollision(Shape::DeathLoop, true, 0)->Validate(), "");
  EXPECT_EQ(TrackPropKit::SkinMesh(Prop::PropType::Barrel), TrackPropKit::SkinMesh(Prop::PropType::Barrel));
}

}  // namespace
}  // namespace zeno
