/*
 * Supplies the templates, resources and recorder that track builder tests run on, so that no real
 * assets are needed. TrackFixture's constructor registers a piece and a skin template for each
 * shape and offers the recorder to the engine; a test then takes DefaultSetup, changes what it
 * needs and calls Build. The builder functions run later, when Track instantiates a template, and
 * rely on nothing but the root object they are given and the values they captured. Templates are
 * referred to by pointer throughout, so they have to be stored through Keep.
 */
#pragma once

// A small world for track builder tests: straight pieces of every shape (three nodes, 40 units
// long), skins with all ten lane strips, contents by type, tiny pawn templates and a recording
// stand-in for the racers.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/content_set.h"
#include "registry/resource_manager.h"
#include "registry/track_piece_content_record.h"
#include "registry/track_piece_record.h"
#include "track/obstacle.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_finish.h"
#include "track/track_piece_skin.h"
#include "track/track_piece_start.h"
#include "track/track_racers.h"

namespace zeno::testing_track {

inline constexpr float PIECE_LENGTH = 40;
// Differs from the middle of a piece, 20, so a test can tell the start node from an ordinary
// middle node.
inline constexpr float START_NODE_Z = 10;

// The least a pawn needs to be told apart from other objects.
class TestPawn : public Component {};

// Records what the builder tells the racers.
class RecordingRacers : public TrackRacers {
 public:
  struct Entered {
    // A copy, so the entry can be read whatever becomes of the pawn.
    std::string name;
    glm::vec3 trackPosition;
    bool isPlayer;
  };
  void EnterPawn(GameObject& pawn, const glm::vec3& trackPosition, bool isPlayer) override {
    entered.push_back({pawn.name(), trackPosition, isPlayer});
  }
  void SetupHiddenOpponent(GameObject&, TrackPiece& piece) override { hiddenOn.push_back(&piece); }
  void WakeHiddenOpponent(GameObject& opponent, GameObject*) override { woken.push_back(&opponent); }
  void RaceReady(GameObject*, int pawnCount) override { readyCount = pawnCount; }

  std::vector<Entered> entered;
  std::vector<TrackPiece*> hiddenOn;
  std::vector<GameObject*> woken;
  // Stays at -1 until RaceReady is called, which tells "never called" from a race with no pawns.
  int readyCount = -1;
};

inline bool IsStartShape(TrackShapeType shape) {
  return shape == TrackShapeType::Start || shape == TrackShapeType::DownhillStart;
}
inline bool IsFinishShape(TrackShapeType shape) {
  return shape == TrackShapeType::Finish || shape == TrackShapeType::DownhillFinish;
}

// Adds the component class that suits the shape, since start and finish pieces carry extra node
// references. Turns and slopes are built just as straight as pipes, which keeps expected positions
// simple.
inline void BuildStraightPiece(GameObject& root, TrackShapeType shape) {
  Engine& engine = root.engine();
  TrackPiece* piece = nullptr;
  if (IsStartShape(shape))
    piece = &root.AddComponent<StartTrackPiece>();
  else if (IsFinishShape(shape))
    piece = &root.AddComponent<FinishTrackPiece>();
  else
    piece = &root.AddComponent<TrackPiece>();
  piece->shape = shape;
  // Nodes lie at 0, 20 and 40, or at 0, 10 and 40 on a start piece.
  const float nodeZ[] = {0, IsStartShape(shape) ? START_NODE_Z : PIECE_LENGTH / 2, PIECE_LENGTH};
  for (float z : nodeZ) {
    GameObject& node = engine.CreateObject("Node", &root.transform());
    node.transform().SetLocalPosition(glm::vec3(0, 0, z));
    piece->pathNodes.push_back(&node.AddComponent<PathNode>());
  }
  GameObject& end = engine.CreateObject("End", &root.transform());
  // The end point coincides with the last path node, so the piece is exactly as long as its path.
  end.transform().SetLocalPosition(glm::vec3(0, 0, PIECE_LENGTH));
  piece->endPoint = &end.transform();
  GameObject& spawn = engine.CreateObject("Content", &root.transform());
  spawn.transform().SetLocalPosition(glm::vec3(0, 0, PIECE_LENGTH / 2));
  piece->obstacleSpawnPoint = &spawn.transform();
  // Uses the middle node, so it has to follow the loop that fills pathNodes. The casts give null
  // for the other piece classes.
  if (auto* start = dynamic_cast<StartTrackPiece*>(piece)) start->startPathNode = piece->pathNodes[1];
  if (auto* finish = dynamic_cast<FinishTrackPiece*>(piece)) {
    piece->pathNodes[1]->nodeType = PathNode::PathNodeType::Finish;
    finish->centerNode = piece->pathNodes[1];
  }
}

inline void BuildSkin(GameObject& root) {
  Engine& engine = root.engine();
  auto& skin = root.AddComponent<TrackPieceSkin>();
  skin.geometryHolder = &engine.CreateObject("Geometry", &root.transform()).transform();
  skin.environmentHolder = &engine.CreateObject("Environment", &root.transform()).transform();
  // Gives every slot an object of its own, so no lane is null and each strip can be switched
  // without affecting another.
  auto lanes = [&](std::array<Transform*, TrackPieceSkin::LANE_COUNT>& slots, const char* name) {
    for (auto& slot : slots)
      slot = &engine.CreateObject(name, skin.geometryHolder).transform();
  };
  lanes(skin.normalFloorLanes, "Floor");
  lanes(skin.speedBoostFloorLanes, "FloorSpeed");
  lanes(skin.normalRoofLanes, "Roof");
  lanes(skin.speedBoostRoofLanes, "RoofSpeed");
}

inline TrackPieceContentRecord ContentRecord(TrackPieceContentType type, int trackLength = 1) {
  TrackPieceContentRecord record;
  record.type = type;
  record.trackLength = trackLength;
  // Turns off the content's own flipping, so that it adds no variation to the lane order.
  record.canBeFlipped = false;
  return record;
}

// Each content carries one obstacle and one prop, so the track's lists can be counted.
inline Template ContentTemplate(const std::string& name, const TrackPieceContentRecord& record) {
  // The record is used twice: the builder applies a captured copy to each instance, and the
  // template itself holds one that can be read without instantiating it.
  return Template(
      name,
      [record](GameObject& root) {
        root.AddComponent<TrackPieceContent>().Apply(record);
        root.engine().CreateObject("Obstacle", &root.transform()).AddComponent<Obstacle>();
        root.engine().CreateObject("Prop", &root.transform()).AddComponent<Prop>();
        // Has to come after the obstacle and the prop are created, or there would be no parts to
        // collect.
        root.GetComponent<TrackPieceContent>()->CollectParts();
      },
      record);
}

class TrackFixture : public testing::Test {
 protected:
  // Binds resources to a component living in engine, which works because engine is declared first
  // and so constructed first.
  TrackFixture() : resources(engine.CreateObject("Resources").AddComponent<ResourceManager>()) {
    // Relies on the shape values running from 0 to TRACK_SHAPE_COUNT - 1 without gaps.
    for (int value = 0; value < TrackPiece::TRACK_SHAPE_COUNT; ++value) {
      auto shape = static_cast<TrackShapeType>(value);
      const Template& piece = Keep(Template(
          std::string("Piece") + TrackPiece::ShapeName(shape),
          [shape](GameObject& root) { BuildStraightPiece(root, shape); }, TrackPieceRecord{shape}));
      resources.defaultTrackPieces.push_back(&piece);
      const Template& skin = Keep(Template("Skin", [](GameObject& root) { BuildSkin(root); }));
      resources.defaultGeometrySkins.push_back(TrackGeometrySkin{shape, nullptr, &skin});
    }
    resources.templates.player = &Keep(PawnTemplate("Player"));
    resources.templates.opponent = &Keep(PawnTemplate("Opponent"));
    resources.templates.boss = &Keep(PawnTemplate("Boss"));
    resources.templates.treasureBoss = &Keep(PawnTemplate("TreasureBoss"));
    engine.context().Offer<TrackRacers>(racers);
  }
  // The body runs before the members are destroyed, so the offer ends while racers still exists.
  ~TrackFixture() override { engine.context().Withdraw<TrackRacers>(racers); }

  static Template PawnTemplate(const std::string& name) {
    return Template(name, [](GameObject& root) { root.AddComponent<TestPawn>(); });
  }
  // A deque does not move its elements when it grows at the end, so the returned reference and
  // pointers taken from it stay valid. A vector would break them.
  const Template& Keep(Template entry) { return kept.emplace_back(std::move(entry)); }
  const Template* AddContent(const std::string& name, const TrackPieceContentRecord& record) {
    return &Keep(ContentTemplate(name, record));
  }

  // A setup with the defaults of the remote configuration and no content set.
  Track::Setup DefaultSetup() const {
    Track::Setup setup;
    setup.resources = &resources;
    // With bosses off, the first start slot is not given to the stage boss unless a test changes
    // the rules.
    setup.bossRules.bossEnabled = 0;
    return setup;
  }

  // Adds a track to the same engine without removing earlier ones, and racers keeps its old
  // entries; reset it before a build whose records are to be read alone.
  Track& Build(const Track::Setup& setup) {
    Track& track = engine.CreateObject("Track").AddComponent<Track>();
    track.Initialize(setup);
    return track;
  }

  Engine engine;
  ResourceManager& resources;
  RecordingRacers racers;
  std::deque<Template> kept;
};

}  // namespace zeno::testing_track
