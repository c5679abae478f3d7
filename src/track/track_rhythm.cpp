/*
 * Maps one rhythm character to a piece, by a fixed pairing of shape and content or by a draw from
 * a table. Nothing is remembered between calls: the caller passes the previous piece's shape and
 * mirroring, which turns need to alternate. Draws come from the caller's random stream, so
 * changing their number or order changes what later pieces get from it.
 */
#include "track/track_rhythm.h"

#include <array>
#include <cctype>

#include "platform/random/random.h"
#include "track/track_piece.h"

namespace zeno {

namespace {

using Shape = TrackShapeType;
using Content = TrackPieceContentType;

struct Choice {
  Shape shape;
  Content content;
};

constexpr std::array<Choice, 5> DOWNHILLS{{
    {Shape::DownhillS, Content::DownhillS},
    {Shape::DownhillM, Content::DownhillM},
    {Shape::DownhillL, Content::DownhillL},
    {Shape::DownhillTurn270, Content::DownhillTurn270},
    {Shape::DownhillSpiral, Content::DownhillSpiral},
}};

constexpr std::array<Choice, 3> TURNS{{
    {Shape::DownhillTurn90, Content::DownhillTurn90},
    {Shape::UphillTurn, Content::UphillTurn},
    {Shape::Turn, Content::Turn},
}};

TrackRhythm::Piece WidePipe(Content content) {
  TrackRhythm::Piece piece;
  piece.shape = Shape::WidePipe;
  piece.contentType = content;
  return piece;
}

TrackRhythm::Piece Chosen(const Choice& choice) {
  TrackRhythm::Piece piece;
  piece.shape = choice.shape;
  piece.contentType = choice.content;
  return piece;
}

}  // namespace

// Covers the shapes in TURNS; one added there but not here would not make the turn after it
// alternate.
bool TrackRhythm::IsTurnShape(TrackShapeType shape) {
  switch (shape) {
    case Shape::Turn:
    case Shape::DownhillTurn90:
    case Shape::UphillTurn:
      return true;
    default:
      return false;
  }
}

bool TrackRhythm::FlipGeometryNeeded(TrackShapeType shape, RandomStream& random) {
  return TrackPiece::IsShapeMirrorable(shape) && random.value() < 0.5f;
}

TrackRhythm::Piece TrackRhythm::Map(char character, TrackShapeType previousShape, bool previousMirrored,
                                    RandomStream& random) {
  Piece piece;
  // Case is folded here, so c and C select the same case; the cast keeps a negative char from
  // being undefined input to toupper.
  switch (std::toupper(static_cast<unsigned char>(character))) {
    case 'C':
      piece = WidePipe(Content::Coins);
      break;
    case 'O':
      piece = WidePipe(Content::Obstacles);
      break;
    case 'R':
      piece = WidePipe(Content::Ramps);
      break;
    case 'J':
      piece = WidePipe(Content::BigJump);
      break;
    case 'V':
      piece = WidePipe(Content::Void);
      break;
    case 'U':
      piece = Chosen({Shape::UphillStraight, Content::UphillStraight});
      break;
    case 'S':
      piece = Chosen({Shape::DeathLoop, Content::DeathLoop});
      piece.mirrored = random.value() < 0.5f;
      break;
    case 'D':
    // The digits draw from the same table as D and do not pick a size; not being upper case, they
    // get no roof.
    case '1':
    case '2':
    case '3':
      piece = Chosen(DOWNHILLS[static_cast<size_t>(random.Range(0, static_cast<int>(DOWNHILLS.size())))]);
      piece.mirrored = FlipGeometryNeeded(piece.shape, random);
      break;
    case 'T':
      piece = Chosen(TURNS[static_cast<size_t>(random.Range(0, static_cast<int>(TURNS.size())))]);
      // After a mirrored turn this gives false without a draw, and after an unmirrored one true;
      // after another shape it is an even draw.
      piece.mirrored = IsTurnShape(previousShape) ? !previousMirrored : random.value() < 0.5f;
      break;
    default:
      piece = WidePipe(Content::None);
      break;
  }
  piece.roof = std::isupper(static_cast<unsigned char>(character)) != 0;
  return piece;
}

}  // namespace zeno
