#include "host/track_map.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/game_host.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/world.h"

namespace zeno {
namespace {

TrackMap::Colour SideColour(TrackShapeType shape) {
  const TrackMap::Colour c = TrackMap::ShapeColour(shape);
  return {static_cast<std::uint8_t>(c[0] * 3 / 4), static_cast<std::uint8_t>(c[1] * 3 / 4),
          static_cast<std::uint8_t>(c[2] * 3 / 4)};
}

bool Shows(const TrackMap::Image& image, int x0, int x1, TrackMap::Colour colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (image.At(x, y) == colour) return true;
  return false;
}

// The first tutorial of a fresh install, drawn from above: its pieces in order, each in its shape's
// colour where a pawn drives, the jump ramp on the ramp piece, the player on the start piece.
TEST(TrackMapTest, TheFirstTutorialShowsItsPiecesInOrder) {
  ZenoRallyInitializer::ResetStaticData();
  testing_support::FreshSaveFolder folder("zeno-track-map");
  GameHost::Options boot;
  boot.seed = 2;
  boot.servicesStartSeconds = 0;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  ASSERT_TRUE(host.RunToMainMenu());
  const Track* track = The::world.get() ? The::world->track : nullptr;
  ASSERT_NE(track, nullptr);
  const TrackMap::Image image = TrackMap::Draw(*track);
  ASSERT_EQ(image.width(), TrackMap::X(track->length) + TrackMap::MARGIN + 40);

  struct Expected {
    TrackShapeType shape;
    const char* content;
  };
  const Expected pieces[] = {
      {TrackShapeType::Start, ""},
      {TrackShapeType::WidePipe, "Coins_Line_Center"},
      {TrackShapeType::WidePipe, "Coins_Line_Left"},
      {TrackShapeType::WidePipe, "Coins_Line_Right"},
      {TrackShapeType::WidePipe, "Ramps_Center"},
      {TrackShapeType::WidePipe, "Coins_Zigzag"},
      {TrackShapeType::WidePipe, ""},
      {TrackShapeType::Finish, "Finish_Gems"},
  };
  ASSERT_EQ(track->allTrackPieces.size(), std::size(pieces));
  for (size_t i = 0; i < std::size(pieces); ++i) {
    SCOPED_TRACE(i);
    const TrackPiece& piece = *track->allTrackPieces[i];
    EXPECT_EQ(piece.shape, pieces[i].shape);
    const int x0 = TrackMap::X(piece.startTrackPosition);
    const int x1 = TrackMap::X(piece.endTrackPosition);
    // Up the side, away from the coin lines, and on the floor at a third of the piece.
    EXPECT_EQ(image.At(x0 + 4, TrackMap::Y(-12)), SideColour(piece.shape));
    EXPECT_EQ(image.At(x0 + 4, TrackMap::Y(3.3f)), TrackMap::ShapeColour(piece.shape));
    EXPECT_EQ(Shows(image, x0, x1, TrackMap::RAMP), std::string(pieces[i].content) == "Ramps_Center");
    EXPECT_EQ(Shows(image, x0, x1, TrackMap::PLAYER), i == 0);
    if (std::string(pieces[i].content).rfind("Coins", 0) == 0) {
      EXPECT_TRUE(Shows(image, x0, x1, TrackMap::PICKUP));
    }
  }

  // The file is a PNG of the picture.
  const std::filesystem::path file = folder.path() / "map.png";
  ASSERT_TRUE(TrackMap::Write(image, file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  in.close();
  host.Shutdown();
  ZenoRallyInitializer::ResetStaticData();
}

}  // namespace
}  // namespace zeno
