#pragma once

#include <functional>
#include <vector>

namespace zeno {

class PathNode;
class Transform;

// What a pawn reads of the track it races on: its length, its ordered path nodes and the parent of
// the pawns' path-space nodes. By default it is the scene's track (The::world->track); tests and
// tools that build their own small tracks install a source of their own.
class PawnTrack {
 public:
  float length = 0;
  const std::vector<PathNode*>* pathNodes = nullptr;
  Transform* pawnSpaceHolder = nullptr;

  bool hasNodes() const { return pathNodes != nullptr && !pathNodes->empty(); }

  using Source = std::function<PawnTrack()>;
  // Replaces the source; an empty source restores the scene's track.
  static void SetSource(Source source);
  static PawnTrack Current();
};

}  // namespace zeno
