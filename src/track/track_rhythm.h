#pragma once

#include "registry/track_piece_content_type.h"
#include "registry/track_shape_type.h"

namespace zeno {

class RandomStream;

// Spells the pieces of a generated level from a rhythm string: each character stands for a piece
// shape and the content type it asks for, an upper-case letter adds a roof, and the string repeats
// from the start as often as the length needs.
class TrackRhythm {
 public:
  class Piece {
   public:
    TrackShapeType shape = TrackShapeType::WidePipe;
    TrackPieceContentType contentType = TrackPieceContentType::None;
    bool mirrored = false;
    bool roof = false;
  };

  // The piece for one character. `previousShape` and `previousMirrored` describe the piece before
  // it on the track: consecutive turns alternate their direction.
  static Piece Map(char character, TrackShapeType previousShape, bool previousMirrored, RandomStream& random);
  // Turns, whose direction alternates from one to the next.
  static bool IsTurnShape(TrackShapeType shape);
  // Draws whether a piece of this shape is mirrored: an even chance for the mirrorable shapes, and
  // no draw at all for the others.
  static bool FlipGeometryNeeded(TrackShapeType shape, RandomStream& random);
};

}  // namespace zeno
