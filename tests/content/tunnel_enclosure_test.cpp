/*
 * Tests when a camera inside roofed track pieces counts as enclosed, and how far that stretch
 * reaches. The fixture builds two linked pipes with closed roofs. The tests then open a roof lane,
 * hide a piece or move and turn the eye, and look at the entrance, exit and tube that Find
 * returns, or at its returning nothing. Every search starts from the first piece, wherever the eye
 * is.
 */
#include "content/tunnel_enclosure.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "content/track_piece_kit.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"

namespace zeno {
namespace {

// Two straight pipe pieces of the kit (120 long each) chained along +z, both with their roofs on.
class TunnelEnclosureTest : public testing::Test {
 protected:
  // Links each piece both ways and sets it at the end point of the one before, which must already
  // be in the array. The first pipe thus spans z 0 to 120 and the second 120 to 240.
  void SetUp() override {
    for (size_t i = 0; i < pieces.size(); ++i) {
      GameObject& root = engine.CreateObject("Piece");
      TrackPieceKit::BuildPiece(root, TrackShapeType::Pipe);
      GameObject& skin = engine.CreateObject("Skin", &root.transform());
      TrackPieceKit::BuildSkin(skin, TrackShapeType::Pipe);
      TrackPiece& piece = *root.GetComponent<TrackPiece>();
      piece.trackPieceSkin = skin.GetComponent<TrackPieceSkin>();
      // Closed roofs are the state both tests start from, so each lane is switched on here and
      // does not depend on how the skin is built.
      for (Transform* roof : piece.trackPieceSkin->normalRoofLanes)
        roof->gameObject().SetActive(true);
      if (i > 0) {
        piece.previousTrackPiece = pieces[i - 1];
        pieces[i - 1]->nextTrackPiece = &piece;
        root.transform().SetPosition(pieces[i - 1]->endPoint->position());
      }
      pieces[i] = &piece;
    }
  }
  std::optional<Camera::Enclosure> From(const glm::vec3& eye, const glm::vec3& forward = {0, 0, 1}) {
    return TunnelEnclosure::Find(pieces[0], eye, forward);
  }

  Engine engine;
  std::array<TrackPiece*, 2> pieces{};
};

TEST_F(TunnelEnclosureTest, AClosedStretchReachesToItsFirstOpenOrHiddenPiece) {
  const glm::vec3 eye(0, 8, 30);
  std::optional<Camera::Enclosure> both = From(eye);
  ASSERT_TRUE(both);
  EXPECT_NEAR(both->entrance.center.z, 0, 1e-3f);
  EXPECT_NEAR(both->exit.center.z, 240, 1e-3f);
  // The tube's boxes hold the pipe, walls and inside, and nothing beside it.
  EXPECT_TRUE(both->tube.whole.Contains({0, 16, 200}));
  // The parts are asked one by one: the wall point at x 22.7 must lie in at least one of them, the
  // point at x 30 in none.
  bool holdsWall = false, holdsBeside = false;
  for (const Bounds& part : both->tube.parts) {
    holdsWall = holdsWall || part.Contains({22.7f, 16, 100});
    holdsBeside = holdsBeside || part.Contains({30, 16, 100});
  }
  EXPECT_TRUE(holdsWall);
  EXPECT_FALSE(holdsBeside);

  // One open lane of the second piece is enough to pull the exit back from z 240 to 120, where
  // that piece begins.
  pieces[1]->trackPieceSkin->normalRoofLanes[3]->gameObject().SetActive(false);
  std::optional<Camera::Enclosure> first = From(eye);
  ASSERT_TRUE(first) << "an open lane ahead ends the stretch there";
  EXPECT_NEAR(first->exit.center.z, 120, 1e-3f);

  // The lane is closed again first, so the hidden piece alone can account for the shorter stretch.
  pieces[1]->trackPieceSkin->normalRoofLanes[3]->gameObject().SetActive(true);
  pieces[1]->gameObject().SetActive(false);
  std::optional<Camera::Enclosure> shown = From(eye);
  ASSERT_TRUE(shown) << "so does a piece switched off";
  EXPECT_NEAR(shown->exit.center.z, 120, 1e-3f);
}

TEST_F(TunnelEnclosureTest, NoEnclosureWhereTheCameraCouldSeeOut) {
  struct Case {
    const char* name;
    glm::vec3 eye;
    glm::vec3 forward;
    int openRoofLane;  // on the first piece; -1: none
  };
  const std::vector<Case> cases = {
      {"above the roof", {0, 40, 30}, {0, 0, 1}, -1},
      {"in the wall", {0, 31.5f, 30}, {0, 0, 1}, -1},
      {"beside the pipe", {30, 8, 30}, {0, 0, 1}, -1},
      {"looking back at the open entrance", {0, 8, 30}, {0, 0, -1}, -1},
      {"under an open roof lane", {0, 8, 30}, {0, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    // Closes the roof before every case, so a lane opened for one case cannot decide the next.
    for (Transform* roof : pieces[0]->trackPieceSkin->normalRoofLanes)
      roof->gameObject().SetActive(true);
    if (c.openRoofLane >= 0)
      pieces[0]->trackPieceSkin->normalRoofLanes[static_cast<size_t>(c.openRoofLane)]->gameObject().SetActive(
          false);
    EXPECT_FALSE(From(c.eye, c.forward)) << c.name;
  }
  // The last case has left lane 2 of the first piece open. The eye at z 130 is in the second pipe,
  // whose roof is closed, so an enclosure is still found.
  EXPECT_TRUE(From({0, 8, 130})) << "found from the piece before the camera's";
}

}  // namespace
}  // namespace zeno
