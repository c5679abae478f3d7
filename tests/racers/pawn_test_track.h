#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "track/path_node.h"
#include "track/race_track.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"

namespace zeno::testing_pawn {

class PawnTestScene;

// The hand-built track as the pawns see it, offered to the scene context while the scene lives. A
// test that fakes more of the track derives from it, so the pawns keep their path.
class HandBuiltTrack : public RaceTrack {
 public:
  explicit HandBuiltTrack(PawnTestScene& scene) : scene_(scene) {}
  float Length() override;
  const std::vector<PathNode*>* PathNodes() override;
  Transform* PawnSpaceHolder() override;

 private:
  PawnTestScene& scene_;
};

// A small straight track built by hand: pieces of a few path nodes each along +z, every piece with a
// skin whose lane lists the test may change, offered as the race's track while the scene lives.
// Physics steps are run one 0.02 s frame at a time.
class PawnTestScene {
 public:
  PawnTestScene() {
    world.Attach(engine);
    engine.context().Offer<RaceTrack>(handBuiltTrack);
    spaceHolder = &engine.CreateObject("Pawn Space").transform();
  }
  ~PawnTestScene() {
    engine.Shutdown();
    engine.context().Clear();
  }
  PawnTestScene(const PawnTestScene&) = delete;
  PawnTestScene& operator=(const PawnTestScene&) = delete;

  // `pieceCount` pieces of `nodesPerPiece` nodes, `spacing` apart, starting at distance `start`.
  void BuildStraight(int pieceCount = 3, int nodesPerPiece = 4, float spacing = 10, float start = 0) {
    PathNode* previous = nullptr;
    TrackPiece* previousPiece = nullptr;
    for (int p = 0; p < pieceCount; ++p) {
      GameObject& pieceObject = engine.CreateObject("Piece " + std::to_string(p));
      auto& piece = pieceObject.AddComponent<TrackPiece>();
      piece.trackPieceSkin = &pieceObject.AddComponent<TrackPieceSkin>();
      piece.previousTrackPiece = previousPiece;
      if (previousPiece) previousPiece->nextTrackPiece = &piece;
      for (int n = 0; n < nodesPerPiece; ++n) {
        const float z = start + spacing * static_cast<float>(nodes.size());
        GameObject& nodeObject = engine.CreateObject("Node", &pieceObject.transform());
        nodeObject.transform().SetPosition({0, 0, z});
        auto& node = nodeObject.AddComponent<PathNode>();
        node.position = z;
        node.index = static_cast<int>(nodes.size());
        node.owner = &piece;
        node.previousNode = previous;
        if (previous) previous->nextNode = &node;
        piece.pathNodes.push_back(&node);
        nodes.push_back(&node);
        previous = &node;
      }
      pieces.push_back(&piece);
      previousPiece = &piece;
    }
    length = nodes.back()->position;
  }

  // Sets one lane list entry on every piece.
  void SetLane(bool roof, int index, TrackPieceSegmentType type) {
    for (TrackPiece* piece : pieces)
      (roof ? piece->trackPieceSkin->roofSegmentTypes : piece->trackPieceSkin->floorSegmentTypes)[index] =
          type;
  }
  void SetAllLanes(TrackPieceSegmentType type) {
    for (int i = 0; i < 5; ++i) {
      SetLane(false, i, type);
      SetLane(true, i, type);
    }
  }

  template <class P = Pawn>
  P& Spawn(const glm::vec3& trackPosition) {
    GameObject& object = engine.CreateObject("Pawn");
    P& pawn = object.AddComponent<P>();
    pawn.SetPositionOnTrack(trackPosition);
    engine.RunFrame(0);  // first-frame set-up, no physics step
    return pawn;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(20'000);
  }

  Engine engine;
  PhysicsWorld world;
  Transform* spaceHolder = nullptr;
  std::vector<PathNode*> nodes;
  std::vector<TrackPiece*> pieces;
  float length = 0;
  HandBuiltTrack handBuiltTrack{*this};
};

inline float HandBuiltTrack::Length() {
  return scene_.length;
}
inline const std::vector<PathNode*>* HandBuiltTrack::PathNodes() {
  return &scene_.nodes;
}
inline Transform* HandBuiltTrack::PawnSpaceHolder() {
  return scene_.spaceHolder;
}

class PawnTrackTest : public testing::Test, public PawnTestScene {};

}  // namespace zeno::testing_pawn
