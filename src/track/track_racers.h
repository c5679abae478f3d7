#pragma once

#include <glm/vec3.hpp>

namespace zeno {

class GameObject;
class TrackPiece;

// How the track builder reaches the racers: the race order offers it to the scene context. Pawns are
// objects created from the registry's templates; without an offered implementation they are only
// placed in the world.
class TrackRacers {
 public:
  virtual ~TrackRacers() = default;

  // A pawn was just created: put it on the track at `trackPosition` (x sideways, y height, z track
  // distance) and enter it in the race, as an opponent with a random name unless it is the player.
  // The camera's target snaps to the player.
  virtual void EnterPawn(GameObject& /*pawn*/, const glm::vec3& /*trackPosition*/, bool /*isPlayer*/) {}
  // One of the opponents at the start: refresh its race progress and damp its forward speed.
  virtual void SetupStartOpponent(GameObject& /*opponent*/) {}
  // An opponent waiting hidden on `piece` (the track deactivates it right after): remember it as the
  // piece's hidden opponent and among the race's hidden opponents, refresh its race progress and
  // damp its forward speed without smoothing.
  virtual void SetupHiddenOpponent(GameObject& /*opponent*/, TrackPiece& /*piece*/) {}
  // A hidden opponent was shown again: it starts racing at once with the player's downhill bonus
  // and forward speed, shows the leader's reward when it leads, and leaves the hidden list.
  virtual void WakeHiddenOpponent(GameObject& /*opponent*/, GameObject* /*player*/) {}
  // Every pawn is placed: the player starts last of `pawnCount`, then the race order and the HUD
  // are set up.
  virtual void RaceReady(GameObject* /*player*/, int /*pawnCount*/) {}
};

}  // namespace zeno
