/*
 * Builds chains of real track pieces in an engine and checks their lanes, roofs, mirroring, shared
 * content, path and random choices. In the PieceChain fixture, SetUp prepares templates and the
 * build context, then Add creates a piece at the end of the previous one. AddContinuation extends
 * a long content over a further piece, and Finish assigns path distances before running LateSetup,
 * so it belongs after the last piece is added. The pieces share one random stream, and the letter
 * flag and probe counters are static, so SetUp resets them for each fixture test.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/track_piece_kit.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "track/object_randomizer.h"
#include "track/object_spawner.h"
#include "track/path_node.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"

namespace zeno {
namespace {

using Seg = TrackPieceSegmentType;
using Shape = TrackShapeType;
using Layout = TrackPieceContent::SegmentLayout;

constexpr Layout NORMAL{Seg::Normal, Seg::Normal, Seg::Normal, Seg::Normal, Seg::Normal};
// As a content's roof layout, all holes means that the content lists no roof, which leaves the
// rhythm's roof in place.
constexpr Layout HOLES{Seg::Hole, Seg::Hole, Seg::Hole, Seg::Hole, Seg::Hole};

// Counts letter offers; offers a letter only when told to.
class LetterProbe : public PowerUpObjectSpawner {
 public:
  // Static because each content instance gets its own probe, while the letter test needs totals
  // over several pieces.
  static inline int letterTries = 0;
  static inline int spawns = 0;
  // Returning null reports that no letter was placed, and the ordinary Spawn still follows. That
  // is why the letter test expects a spawn for all three pieces.
  GameObject* SpawnLetter(Transform*, bool) override {
    ++letterTries;
    return nullptr;
  }
  GameObject* Spawn(Transform*, bool) override {
    ++spawns;
    return nullptr;
  }
};

// The record goes into both the builder, which applies it to the instance, and the template, where
// it can be read without instantiating. The roof defaults to HOLES so that a test has to ask for a
// content roof explicitly.
Template ContentTemplate(const std::string& name, Layout floor, Layout roof = HOLES, int trackLength = 1,
                         bool canBeFlipped = false, bool withPowerUp = false) {
  TrackPieceContentRecord record;
  record.type = TrackPieceContentType::Obstacles;
  record.floorSegmentTypes = floor;
  record.roofSegmentTypes = roof;
  record.trackLength = trackLength;
  record.canBeFlipped = canBeFlipped;
  return Template(
      name,
      [record, withPowerUp](GameObject& root) {
        root.AddComponent<TrackPieceContent>().Apply(record);
        if (withPowerUp) root.engine().CreateObject("PowerUp", &root.transform()).AddComponent<LetterProbe>();
        // Comes last, after the power-up child is attached, so that the child is there to be
        // collected.
        root.GetComponent<TrackPieceContent>()->CollectParts();
      },
      record);
}

// Builds pieces the way the track builder does: skin, chain, mirroring, lanes, roof, content.
class PieceChain : public testing::Test {
 protected:
  void SetUp() override {
    // Templates are added in enum order, which lets Add use the shape's value as an index.
    for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i) {
      auto shape = static_cast<Shape>(i);
      pieceTemplates.emplace_back(TrackPieceKit::PieceName(shape),
                                  [shape](GameObject& root) { TrackPieceKit::BuildPiece(root, shape); });
      skinTemplates.emplace_back(TrackPieceKit::SkinName(shape),
                                 [shape](GameObject& root) { TrackPieceKit::BuildSkin(root, shape); });
    }
    // A separate loop, because each skin stores a pointer into skinTemplates. Taking those
    // pointers while that vector is still growing could leave them dangling after a reallocation.
    for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i)
      skins.push_back(
          TrackGeometrySkin{static_cast<Shape>(i), nullptr, &skinTemplates[static_cast<size_t>(i)]});
    context.random = &random;
    context.contentHolder = &engine.CreateObject("Track Piece Contents").transform();
    context.environmentObjectHolder = &engine.CreateObject("Environment").transform();
    // Returns a pointer into skins, so that vector must not grow once pieces have been built.
    context.geometrySkin = [this](Shape shape) { return &skins[static_cast<size_t>(shape)]; };
    context.defaultGeometrySkin = context.geometrySkin;
    TrackPiece::letterSpawned = false;
    LetterProbe::letterTries = LetterProbe::spawns = 0;
  }

  // Follows a fixed order: the context and skin come first because later steps work on the skin's
  // lanes, and the mirroring and rhythm roof are set before Initialize, which may reverse or
  // replace the layout. Passing null content gives an empty piece.
  TrackPiece& Add(Shape shape, const Template* content, bool roof = false, bool flip = false) {
    GameObject& object = pieceTemplates[static_cast<size_t>(shape)].Instantiate(&holder->transform());
    TrackPiece& piece = *object.GetComponent<TrackPiece>();
    // Needed before the next call, which finds the skin through the context's lookup functions.
    piece.build = &context;
    piece.SetTrackPieceSkin();
    if (!pieces.empty()) {
      TrackPiece& previous = *pieces.back();
      previous.nextTrackPiece = &piece;
      piece.previousTrackPiece = &previous;
      // Placing the piece at the previous end point makes the chain continuous. The first piece
      // has no predecessor and stays where it was instantiated.
      object.transform().SetPositionAndRotation(previous.endPoint->position(), previous.endPoint->rotation());
    }
    // The flag and the negative x scale describe the same mirroring, one for the layout logic and
    // one for the geometry, and must agree.
    piece.geometryFlipped = flip;
    if (flip) object.transform().SetLocalScale({-1, 1, 1});
    piece.ClearLanes();
    piece.ToggleNormalRoof(roof);
    piece.Initialize(content);
    pieces.push_back(&piece);
    return piece;
  }

  // Adds the piece with null content so that no second content object is created, then borrows the
  // main piece's content and physics. The template is passed on just to refresh the lanes, and the
  // mirroring is copied from the main piece so that the layouts match.
  TrackPiece& AddContinuation(Shape shape, const Template* content, TrackPiece& main) {
    TrackPiece& piece = Add(shape, nullptr, false, main.geometryFlipped);
    piece.isMainPiece = false;
    piece.trackPieceContent = main.trackPieceContent;
    piece.physics = main.physics;
    piece.RefreshTrackpieceLanes(content);
    return piece;
  }

  // Joins the nodes of all pieces into one list and gives each the running sum of straight
  // distances from the first. Where two pieces meet, their end and start nodes coincide and add
  // almost nothing.
  void Finish() {
    std::vector<PathNode*> nodes;
    for (TrackPiece* piece : pieces)
      nodes.insert(nodes.end(), piece->pathNodes.begin(), piece->pathNodes.end());
    for (size_t i = 1; i < nodes.size(); ++i)
      nodes[i]->position = nodes[i - 1]->position + glm::distance(nodes[i]->transform().position(),
                                                                  nodes[i - 1]->transform().position());
    // Runs after all positions are known, including those of the following piece, because a
    // piece's start and length depend on them.
    for (TrackPiece* piece : pieces)
      piece->LateSetup();
  }

  static bool Shown(Transform* lane) { return lane->gameObject().activeSelf(); }

  // Declared before holder, whose initializer creates an object in it; members are initialized in
  // declaration order.
  Engine engine;
  RandomStream random{11};
  std::vector<Template> pieceTemplates, skinTemplates;
  std::vector<TrackGeometrySkin> skins;
  TrackPiece::BuildContext context;
  GameObject* holder = &engine.CreateObject("TrackPieces");
  // Plain pointers in chain order, not owners: clearing the list starts a new chain without
  // destroying the objects.
  std::vector<TrackPiece*> pieces;
};

TEST_F(PieceChain, LaneLayoutShowsStripsAndDecidesRespawn) {
  struct Case {
    const char* name;
    bool flipGeometry;
    Layout shownLayout;            // expected skin layout, by path side
    std::vector<int> speedStrips;  // strip objects shown as speed lanes
    std::vector<int> holeStrips;   // strip objects with neither variant
  };
  const Layout authored{Seg::Normal, Seg::SpeedLane, Seg::Hole, Seg::SpeedLane, Seg::Hole};
  const Layout reversed{Seg::Hole, Seg::SpeedLane, Seg::Hole, Seg::SpeedLane, Seg::Normal};
  const Case cases[] = {
      {"plain", false, authored, {1, 3}, {2, 4}},
      // A content that cannot flip follows the mirrored geometry: reversed by path side, and the
      // mirrored strips swap sides, so the same strip objects carry the same look.
      {"mirrored", true, reversed, {3, 1}, {2, 4}},
  };
  // Both rows share this template, so a reversal written into its record rather than into the
  // piece would be caught by the last check.
  Template content = ContentTemplate("Layout", authored);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackPiece& piece = Add(Shape::Turn, &content, false, c.flipGeometry);
    TrackPieceSkin& skin = *piece.trackPieceSkin;
    EXPECT_EQ(skin.floorSegmentTypes, c.shownLayout);
    // The layout contains holes and speed lanes, and the piece refuses respawning whether or not
    // it is mirrored.
    EXPECT_FALSE(piece.canRespawnOn);
    for (int strip : c.speedStrips) {
      EXPECT_TRUE(Shown(skin.speedBoostFloorLanes[static_cast<size_t>(strip)]));
      EXPECT_FALSE(Shown(skin.normalFloorLanes[static_cast<size_t>(strip)]));
    }
    for (int strip : c.holeStrips) {
      EXPECT_FALSE(Shown(skin.speedBoostFloorLanes[static_cast<size_t>(strip)]));
      EXPECT_FALSE(Shown(skin.normalFloorLanes[static_cast<size_t>(strip)]));
    }
    EXPECT_EQ(content.record<TrackPieceContentRecord>()->floorSegmentTypes, authored) << "template untouched";
  }
}

// The content asks for holes across the whole floor, yet a finish piece keeps its normal floor and
// stays valid for respawning.
TEST_F(PieceChain, FinishPieceKeepsItsLayout) {
  Template content = ContentTemplate("FinishHoles", HOLES);
  TrackPiece& piece = Add(Shape::Finish, &content);
  EXPECT_EQ(piece.trackPieceSkin->floorSegmentTypes, NORMAL);
  EXPECT_TRUE(piece.canRespawnOn);
}

// Covers three sources of the roof: the rhythm when the content lists none, the content's own
// layout when it has one, and no roof at all. The tunnel's hole at index 2 must hide that lane
// even though the rhythm had already turned the whole roof on.
TEST_F(PieceChain, RoofFollowsRhythmUnlessTheContentListsOne) {
  Template plain = ContentTemplate("Plain", NORMAL);
  Layout tunnel{Seg::Normal, Seg::Normal, Seg::Hole, Seg::Normal, Seg::Normal};
  Template roofed = ContentTemplate("Roofed", NORMAL, tunnel);
  TrackPiece& kept = Add(Shape::WidePipe, &plain, true);
  EXPECT_EQ(kept.trackPieceSkin->roofSegmentTypes, NORMAL);
  EXPECT_TRUE(Shown(kept.trackPieceSkin->normalRoofLanes[2]));
  TrackPiece& replaced = Add(Shape::WidePipe, &roofed, true);
  EXPECT_EQ(replaced.trackPieceSkin->roofSegmentTypes, tunnel);
  EXPECT_FALSE(Shown(replaced.trackPieceSkin->normalRoofLanes[2]));
  TrackPiece& open = Add(Shape::WidePipe, nullptr, false);
  EXPECT_EQ(open.trackPieceSkin->roofSegmentTypes, HOLES);
  EXPECT_FALSE(open.physics.platformCollisionDetection);
}

TEST_F(PieceChain, ContinuationTakesTheMirroredLayoutAndRespawnRule) {
  // Deliberately asymmetric, so a missed reversal shows: hole, normal, hole, normal, normal reads
  // backwards as normal, normal, hole, normal, hole.
  Layout authored{Seg::Hole, Seg::Normal, Seg::Hole, Seg::Normal, Seg::Normal};
  Template content = ContentTemplate("Long", authored, HOLES, 3);
  TrackPiece& main = Add(Shape::Turn, &content, false, true);
  TrackPiece& second = AddContinuation(Shape::Turn, &content, main);
  TrackPiece& third = AddContinuation(Shape::Turn, &content, main);
  Layout mirrored{Seg::Normal, Seg::Normal, Seg::Hole, Seg::Normal, Seg::Hole};
  for (TrackPiece* piece : {&main, &second, &third}) {
    EXPECT_EQ(piece->trackPieceSkin->floorSegmentTypes, mirrored);
    EXPECT_FALSE(piece->canRespawnOn);
  }
}

// Hiding the main piece must not hide content that still stretches over its continuations. It
// disappears when the third piece hides, and showing that piece alone brings it back.
TEST_F(PieceChain, SharedContentStaysUntilItsLastPieceHides) {
  Template content = ContentTemplate("Span", NORMAL, HOLES, 3);
  TrackPiece& main = Add(Shape::WidePipe, &content);
  TrackPiece& second = AddContinuation(Shape::WidePipe, &content, main);
  TrackPiece& third = AddContinuation(Shape::WidePipe, &content, main);
  Finish();
  GameObject& shared = main.trackPieceContent->gameObject();
  for (TrackPiece* piece : pieces)
    piece->SetActive(true);
  main.SetActive(false);
  second.SetActive(false);
  EXPECT_TRUE(shared.activeSelf());
  third.SetActive(false);
  EXPECT_FALSE(shared.activeSelf());
  third.SetActive(true);
  EXPECT_TRUE(shared.activeSelf());
}

// A negative scale turns a right-handed frame into a left-handed one. The path nodes and end point
// must still give usable rotations, or the next piece would start facing or rolled the wrong way.
TEST_F(PieceChain, MirroredPathStaysAProperFrameAlongItsNodes) {
  Add(Shape::WidePipe, nullptr);
  TrackPiece& turn = Add(Shape::Turn, nullptr, false, true);
  TrackPiece& after = Add(Shape::WidePipe, nullptr);
  // A mirrored right turn bends left; each node faces the next and the next piece carries on.
  glm::vec3 endDirection = turn.endPoint->forward();
  EXPECT_LT(endDirection.x, -0.99f);
  for (size_t i = 0; i + 1 < turn.pathNodes.size(); ++i) {
    glm::vec3 toNext = glm::normalize(turn.pathNodes[i + 1]->transform().position() -
                                      turn.pathNodes[i]->transform().position());
    // A dot product of 0.98 allows about 11 degrees, which leaves room for the difference between
    // a curve's direction at a node and the straight line to the next.
    EXPECT_GT(glm::dot(toNext, turn.pathNodes[i]->transform().forward()), 0.98f) << "node " << i;
  }
  glm::vec3 gap =
      after.pathNodes.front()->transform().position() - turn.pathNodes.back()->transform().position();
  EXPECT_LT(glm::length(gap), 1e-3f);
  // The piece after the turn is not mirrored itself, so an upright result shows that no roll
  // leaked through the end point.
  EXPECT_GT(glm::dot(after.transform().up(), glm::vec3(0, 1, 0)), 0.99f);
}

TEST_F(PieceChain, RoadsideProps) {
  Template prop("Tree", [](GameObject&) {});
  context.environmentProps = {&prop, nullptr, &prop};
  struct Case {
    int perSegment;
    Shape previous;
    Shape shape;
    int expectedAtMost;
    int expectedAtLeast;
  };
  // Three props on each of two sides give the upper bound of 6. The lower bound is loose because a
  // null entry takes a slot without creating a child. Zero and negative counts create none, and
  // neither does a death loop, be it the piece itself or the one before it.
  const Case cases[] = {
      {3, Shape::WidePipe, Shape::WidePipe, 6, 2},  // both sides; empty entries leave gaps
      {0, Shape::WidePipe, Shape::WidePipe, 0, 0},  {-2, Shape::WidePipe, Shape::WidePipe, 0, 0},
      {3, Shape::DeathLoop, Shape::WidePipe, 0, 0}, {3, Shape::WidePipe, Shape::DeathLoop, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perSegment);
    // Without this, the row's first piece would link to the last piece of the row before.
    pieces.clear();
    context.environmentPropsPerSegment = c.perSegment;
    Add(c.previous, nullptr);
    TrackPiece& piece = Add(c.shape, nullptr);
    int created = piece.trackPieceSkin->environmentHolder->childCount();
    EXPECT_LE(created, c.expectedAtMost);
    EXPECT_GE(created, c.expectedAtLeast);
  }
}

// The letter flag records that an offer was made, not that it succeeded: the probe returns null,
// yet the flag is set and the second and third pieces make no further offer.
TEST_F(PieceChain, OnlyTheFirstPowerUpSpawnerOfATrackOffersALetter) {
  Template content = ContentTemplate("PowerUps", NORMAL, HOLES, 1, false, true);
  for (int i = 0; i < 3; ++i)
    Add(Shape::WidePipe, &content);
  EXPECT_EQ(LetterProbe::letterTries, 1);
  EXPECT_EQ(LetterProbe::spawns, 3);
  EXPECT_TRUE(TrackPiece::letterSpawned);
}

// A content with three alternative walls, of which the piece shows `shown`; the randomizer waits to
// be asked.
Template AlternativesContent(int shown) {
  TrackPieceContentRecord record;
  record.type = TrackPieceContentType::Obstacles;
  record.canBeFlipped = false;  // no mirroring draw before the randomizer's
  return Template(
      "Alternatives",
      [record, shown](GameObject& root) {
        root.AddComponent<TrackPieceContent>().Apply(record);
        auto& randomizer = root.AddComponent<ObjectRandomizer>();
        // With this setting the component does not start by itself, so a randomized result in the
        // test must come from the piece creating its content.
        randomizer.randomizeOn = ObjectRandomizer::RandomizeOnType::Manually;
        randomizer.activeObjectCount = shown;
        // The walls are added as children and as alternatives in the same order, so an index drawn
        // by the randomizer is also a child index.
        for (int i = 0; i < 3; ++i)
          randomizer.objects.push_back(
              &root.engine().CreateObject("Wall" + std::to_string(i), &root.transform()));
        root.GetComponent<TrackPieceContent>()->CollectParts();
      },
      record);
}

// Counts direct children, so the walls must remain the content's only children for the total to
// mean shown alternatives.
int ShownChildren(const TrackPieceContent& content) {
  int shown = 0;
  for (int i = 0; i < content.transform().childCount(); ++i)
    if (content.transform().GetChild(i)->gameObject().activeSelf()) ++shown;
  return shown;
}

TEST_F(PieceChain, ContentCreationRandomizesEachAlternativeOnceWithTheLevelGenerator) {
  struct Case {
    int activeObjectCount;
    int expectedShown;
  };
  // Asking for 5 of 3 walls shows all 3, and asking for 0 hides them all.
  for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{5, 3}}) {
    Template content = AlternativesContent(c.activeObjectCount);
    // Resets the stream right before the piece is built, so the randomizer's first draw is the
    // first number after the seed. Another draw from this stream ahead of it would break the
    // replay below.
    random.InitState(5);
    TrackPiece& piece = Add(Shape::WidePipe, &content);
    ASSERT_NE(piece.trackPieceContent, nullptr);
    ObjectRandomizer& randomizer = *piece.trackPieceContent->objectRandomizers.at(0);
    EXPECT_TRUE(randomizer.randomized());
    EXPECT_EQ(ShownChildren(*piece.trackPieceContent), c.expectedShown) << c.activeObjectCount;
    // The same level seed shows the same walls.
    RandomStream again(5);
    const int count = 3;
    if (c.activeObjectCount >= 1) {
      // Repeats that first draw on a fresh stream with the same seed. The wall it picks must be
      // visible whenever at least one is requested.
      const int first = again.Range(0, count);
      EXPECT_TRUE(piece.trackPieceContent->transform().GetChild(first)->gameObject().activeSelf());
    }
    randomizer.Randomize();
    EXPECT_EQ(ShownChildren(*piece.trackPieceContent), c.expectedShown) << "it randomizes only once";
  }
}

TEST(ObjectRandomizerTest, RandomizesWhenItsSettingSays) {
  Engine engine;
  using On = ObjectRandomizer::RandomizeOnType;
  struct Case {
    On on;
    bool afterCreation;
    bool afterFirstFrame;
  };
  // The two checks bracket the first frame: OnCreation is done when Instantiate returns,
  // BeforeFirstFrame needs one frame to run, and Manually stays untouched through both.
  for (const Case c : {Case{On::OnCreation, true, true}, Case{On::BeforeFirstFrame, false, true},
                       Case{On::Manually, false, false}}) {
    // Filled in by the builder during Instantiate, which gives the test access to the component on
    // the new object.
    ObjectRandomizer* made = nullptr;
    Template holder("Holder", [&](GameObject& root) {
      made = &root.AddComponent<ObjectRandomizer>();
      made->randomizeOn = c.on;
      made->objects = {&root.engine().CreateObject("A", &root.transform()),
                       &root.engine().CreateObject("B", &root.transform())};
    });
    holder.Instantiate();
    EXPECT_EQ(made->randomized(), c.afterCreation) << static_cast<int>(c.on);
    engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
    EXPECT_EQ(made->randomized(), c.afterFirstFrame) << static_cast<int>(c.on);
  }
}

// Distances accumulate along the chain: the start piece covers 0 to 100, and the pipe begins at
// 100 and covers 150.
TEST_F(PieceChain, DistancesAndElementsAfterLateSetup) {
  Add(Shape::Start, nullptr);
  Add(Shape::WidePipe, nullptr);
  Add(Shape::Finish, nullptr);
  Finish();
  EXPECT_FLOAT_EQ(pieces[0]->startTrackPosition, 0);
  EXPECT_NEAR(pieces[0]->length, 100, 1e-3);
  EXPECT_NEAR(pieces[1]->startTrackPosition, 100, 1e-3);
  EXPECT_NEAR(pieces[1]->length, 150, 1e-3);
  EXPECT_NEAR(pieces[2]->length, 150, 1e-3) << "the last piece ends at its own last node";
  EXPECT_EQ(pieces[1]->pathNodes.front()->owner, pieces[1]);
  // The z value is a distance along the piece, so 20 on a piece starting at 100 gives 120 on the
  // track.
  EXPECT_NEAR(pieces[1]->HiddenOpponentTrackPosition({3, 0, 20}).z, 120, 1e-3);
}

// Expects one error for the skin and one for a template without a TrackPieceContent component. The
// steps in Add between those two failures must cope with a null skin for the test to reach its
// checks.
TEST_F(PieceChain, MissingSkinOrContentIsLoggedNotFatal) {
  log::Capture capture;
  context.geometrySkin = [](Shape) -> const TrackGeometrySkin* { return nullptr; };
  // The default lookup has to fail too, or it could supply a skin in place of the missing one.
  context.defaultGeometrySkin = context.geometrySkin;
  Template notContent("NotAContent", [](GameObject&) {});
  TrackPiece& piece = Add(Shape::WidePipe, &notContent);
  EXPECT_EQ(piece.trackPieceSkin, nullptr);
  EXPECT_EQ(piece.trackPieceContent, nullptr);
  EXPECT_EQ(capture.Count(log::Level::Error), 2);
}

}  // namespace
}  // namespace zeno
