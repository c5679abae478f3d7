/*
 * Checks how TrackRhythm::Map turns one rhythm character, together with the previous piece's shape
 * and direction, into a shape, a content type, a roof flag and a mirrored flag. Some characters
 * have one fixed answer and are compared directly; others draw from a random stream and are judged
 * by the set of results over many draws. Seeds are fixed, so each run sees the same draws. The
 * last test feeds every result back in as the next call's previous piece, as a chain of turns
 * requires.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/random.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_rhythm.h"

namespace zeno {
namespace {

using Shape = TrackShapeType;
using Content = TrackPieceContentType;

// Characters without a meaning of their own here, such as '4', '0', '#' and the space, give an
// empty wide pipe without a roof rather than an error.
TEST(RhythmMappingTest, FixedCharactersGiveTheirPieceAndCaseGivesTheRoof) {
  struct Case {
    char character;
    Shape shape;
    Content content;
    bool roof;
  };
  const Case cases[] = {
      {'C', Shape::WidePipe, Content::Coins, true},
      {'c', Shape::WidePipe, Content::Coins, false},
      {'O', Shape::WidePipe, Content::Obstacles, true},
      {'o', Shape::WidePipe, Content::Obstacles, false},
      {'R', Shape::WidePipe, Content::Ramps, true},
      {'j', Shape::WidePipe, Content::BigJump, false},
      {'V', Shape::WidePipe, Content::Void, true},
      {'u', Shape::UphillStraight, Content::UphillStraight, false},
      {'E', Shape::WidePipe, Content::None, true},
      {'e', Shape::WidePipe, Content::None, false},
      {'4', Shape::WidePipe, Content::None, false},
      {'0', Shape::WidePipe, Content::None, false},
      {'#', Shape::WidePipe, Content::None, false},
      {' ', Shape::WidePipe, Content::None, false},
  };
  RandomStream random(3);
  for (const Case& c : cases) {
    TrackRhythm::Piece piece = TrackRhythm::Map(c.character, Shape::WidePipe, false, random);
    EXPECT_EQ(piece.shape, c.shape) << c.character;
    EXPECT_EQ(piece.contentType, c.content) << c.character;
    EXPECT_EQ(piece.roof, c.roof) << c.character;
    EXPECT_FALSE(piece.mirrored) << c.character;
  }
}

// Comparing sets checks both directions: a shape outside the list fails, and so does a listed
// shape that 400 draws never gave.
TEST(RhythmMappingTest, DrawnCharactersPickFromTheirShapesAndMirrorOnlyTheMirrorable) {
  struct Case {
    char character;
    std::set<Shape> shapes;
    std::set<Shape> mirrorable;
  };
  const std::set<Shape> downhills{Shape::DownhillS, Shape::DownhillM, Shape::DownhillL,
                                  Shape::DownhillTurn270, Shape::DownhillSpiral};
  const std::set<Shape> downhillMirrors{Shape::DownhillTurn270, Shape::DownhillSpiral};
  const std::set<Shape> turns{Shape::DownhillTurn90, Shape::UphillTurn, Shape::Turn};
  const Case cases[] = {
      {'D', downhills, downhillMirrors},
      {'1', downhills, downhillMirrors},
      {'2', downhills, downhillMirrors},
      {'3', downhills, downhillMirrors},
      {'t', turns, turns},
      {'S', {Shape::DeathLoop}, {Shape::DeathLoop}},
  };
  for (const Case& c : cases) {
    RandomStream random(11);
    std::set<Shape> seen;
    std::set<Shape> seenMirrored;
    for (int i = 0; i < 400; ++i) {
      TrackRhythm::Piece piece = TrackRhythm::Map(c.character, Shape::WidePipe, false, random);
      // These pieces ask for the content type named after their shape.
      EXPECT_STREQ(TrackPieceContent::TypeName(piece.contentType), TrackPiece::ShapeName(piece.shape));
      seen.insert(piece.shape);
      // Collects just the shapes that came out mirrored, so a mirrored DownhillS, M or L would
      // fail the comparison below. For 'S', at least one mirrored loop must turn up.
      if (piece.mirrored) seenMirrored.insert(piece.shape);
    }
    EXPECT_EQ(seen, c.shapes) << c.character;
    EXPECT_EQ(seenMirrored, c.mirrorable) << c.character;
  }
}

TEST(RhythmMappingTest, ATurnAfterATurnTakesTheOtherDirection) {
  struct Case {
    Shape previous;
    bool previousMirrored;
  };
  const Case cases[] = {
      {Shape::Turn, true}, {Shape::Turn, false}, {Shape::UphillTurn, true}, {Shape::DownhillTurn90, false}};
  RandomStream random(5);
  // The shape is still drawn, but the direction is not: after a mirrored turn each of the 20 draws
  // must be unmirrored, and the other way round.
  for (const Case& c : cases)
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(TrackRhythm::Map('t', c.previous, c.previousMirrored, random).mirrored, !c.previousMirrored);

  // A run of turns alternates from one to the next, whatever the first drew.
  bool mirrored = false;
  // The first turn follows a straight pipe and may go either way, so the comparison starts at the
  // second.
  Shape previous = Shape::WidePipe;
  for (int i = 0; i < 10; ++i) {
    TrackRhythm::Piece piece = TrackRhythm::Map('T', previous, mirrored, random);
    if (i > 0) {
      EXPECT_NE(piece.mirrored, mirrored) << i;
    }
    previous = piece.shape;
    mirrored = piece.mirrored;
  }
}

}  // namespace
}  // namespace zeno
