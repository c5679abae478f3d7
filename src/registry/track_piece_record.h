#pragma once

#include "registry/track_shape_type.h"

namespace zeno {

// The data of a track piece template that is read before the piece is created: the registry picks
// piece templates by it. A piece template carries it as its record
// (Template(name, builder, TrackPieceRecord{...})).
struct TrackPieceRecord {
  TrackShapeType shape = TrackShapeType::WidePipe;
};

}  // namespace zeno
