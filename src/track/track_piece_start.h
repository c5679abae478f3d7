#pragma once

#include "track/track_piece.h"

namespace zeno {

// The first piece of a track: the player starts at its startPathNode.
class StartTrackPiece : public TrackPiece {
 public:
  PathNode* startPathNode = nullptr;
};

}  // namespace zeno
