#pragma once

#include "platform/scene/component.h"

namespace zeno {

class TrackPiece;

// One point of the racing line. Its transform's origin is the bottom centre of the pipe and its
// rotation the pipe's frame there (x right, y up, z along the track); pawns place themselves
// between two nodes by interpolating both. On a mirrored piece the node's local rotation is
// reflected by its piece, so its world rotation stays a proper frame (see TrackPiece).
class PathNode : public Component {
 public:
  enum class PathNodeType { Normal = 0, Finish = 1 };

  PathNodeType nodeType = PathNodeType::Normal;
  bool allowSideJumps = true;
  // Running number on the whole track (set by the track builder).
  int index = 0;
  PathNode* nextNode = nullptr;
  PathNode* previousNode = nullptr;
  // Track distance at this node.
  float position = 0;
  TrackPiece* owner = nullptr;
};

}  // namespace zeno
