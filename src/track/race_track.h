#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace zeno {

class GameObject;
class PathNode;
class TrackPiece;
class Transform;

// The track being raced, as the racers (the player, the camera, the autopilot) reach it: its pieces
// and path queries. Offered by the scene's track; without one there are no pieces and every point
// is the origin.
class RaceTrack {
 public:
  virtual ~RaceTrack() = default;
  // Every piece in track order; empty without a track.
  virtual std::vector<TrackPiece*> AllTrackPieces() { return {}; }
  // World position and rotation at a track distance; false (origin, identity) without a track.
  virtual bool GetPointAtPosition(float /*position*/, glm::vec3& point, glm::quat& rotation) {
    point = glm::vec3(0);
    rotation = glm::quat(1, 0, 0, 0);
    return false;
  }
  // Shows an opponent waiting hidden along the track and sets it racing.
  virtual void ShowHiddenOpponent(GameObject& /*opponent*/) {}
  virtual bool IsBonusTrack() { return false; }
  // The finish piece's centre, for the victory confetti.
  virtual glm::vec3 FinishCenter() { return glm::vec3(0); }
  // What the pawns drive along: the track's length, its path nodes in order (null without a track)
  // and the parent of the pawns' path-space objects.
  virtual float Length() { return 0; }
  virtual const std::vector<PathNode*>* PathNodes() { return nullptr; }
  virtual Transform* PawnSpaceHolder() { return nullptr; }
};

}  // namespace zeno
