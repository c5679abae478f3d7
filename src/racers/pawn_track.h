#pragma once

#include <vector>

namespace zeno {

class Component;
class PathNode;
class Transform;

// What a pawn reads of the track it races on: its length, its ordered path nodes and the parent of
// the pawns' path-space nodes. It is the race's track (RaceTrack) as the scene context offers it to
// `part`: the scene's track in the game, a test's hand-built one in a test.
class PawnTrack {
 public:
  float length = 0;
  const std::vector<PathNode*>* pathNodes = nullptr;
  Transform* pawnSpaceHolder = nullptr;

  bool hasNodes() const { return pathNodes != nullptr && !pathNodes->empty(); }

  static PawnTrack Of(const Component& part);
};

}  // namespace zeno
