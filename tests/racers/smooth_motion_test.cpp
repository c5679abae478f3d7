#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "racers/game_camera.h"
#include "racers/player_test_scene.h"
#include "track/path_node.h"

namespace zeno {
namespace {

using State = GameLogic::GameState;
using testing_player::PlayerScene;

constexpr float SPEED = 30;

class SmoothMotionTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    // Path nodes far apart: a pawn stepping past a node is placed at the node for that step (the
    // path space restarts there), an unevenness of the race itself that these frames are not about.
    for (PathNode* node : nodes) {
      node->position *= 50;
      node->transform().SetPosition({0, 0, node->position});
    }
    length = nodes.back()->position;
  }
};

// Frames at 144, 120, 75 and 60 a second against steps at 50: two or three frames a step.
constexpr std::int64_t FRAMES[] = {6'944, 8'333, 13'333, 16'667};

TEST_F(SmoothMotionTest, APawnAtConstantSpeedAdvancesEvenlyFromFrameToFrame) {
  float start = 20;
  for (std::int64_t frame : FRAMES) {
    SCOPED_TRACE(frame);
    Pawn& pawn = Spawn<Pawn>({0, 0, start});
    GameObject& body = engine.CreateObject("Body", &pawn.transform());
    body.transform().SetLocalPosition({0, 0.5f, 0});
    pawn.velocity = {0, 0, SPEED};
    for (int i = 0; i < 6; ++i)
      engine.RunFrame(frame);
    float drawn = pawn.transform().renderPosition().z;
    float drawnBody = body.transform().renderPosition().z;
    float stepped = pawn.transform().position().z;
    int standing = 0;
    for (int i = 0; i < 30; ++i) {
      engine.RunFrame(frame);
      const float expected = SPEED * static_cast<float>(frame) * 1e-6f;
      EXPECT_NEAR(pawn.transform().renderPosition().z - drawn, expected, 2e-3f) << i;
      EXPECT_NEAR(body.transform().renderPosition().z - drawnBody, expected, 2e-3f) << i;
      drawn = pawn.transform().renderPosition().z;
      drawnBody = body.transform().renderPosition().z;
      // The race itself moves in whole steps: on some frames the stepped pose stands still.
      if (pawn.transform().position().z == stepped) ++standing;
      stepped = pawn.transform().position().z;
    }
    EXPECT_GT(standing, 0);
    engine.Destroy(pawn.gameObject());
    engine.RunFrame(0);
    start += 60;
  }
}

TEST_F(SmoothMotionTest, TheCameraFollowsThePlayerEvenlyAndHoldsItStillOnScreen) {
  GameObject& eye = engine.CreateObject("Main Camera");
  Camera& view = eye.AddComponent<Camera>();
  auto& camera = eye.AddComponent<GameCamera>();
  camera.cameraOrientations = GameCamera::DefaultOrientations();
  camera.currentOrientation = &camera.cameraOrientations[State::Gameplay];
  Player& player = Spawn<Player>({0, 0, 20});
  logic->SetCurrentGameState(State::Gameplay);
  player.velocity = {0, 0, SPEED};
  // The follow settles (distance and height ease in) before the frames are measured.
  for (int i = 0; i < 600; ++i) {
    player.velocity = {0, 0, SPEED};
    engine.RunFrame(8'333);
  }
  float drawn = view.viewPosition().z;
  glm::vec3 onScreen = view.WorldToScreenPoint(player.transform().renderPosition());
  float worst = 0;
  for (int i = 0; i < 30; ++i) {
    player.velocity = {0, 0, SPEED};
    engine.RunFrame(8'333);
    EXPECT_NEAR(view.viewPosition().z - drawn, SPEED * 0.008333f, 5e-3f) << i;
    drawn = view.viewPosition().z;
    const glm::vec3 now = view.WorldToScreenPoint(player.transform().renderPosition());
    worst = std::max(worst, glm::distance(glm::vec2(now), glm::vec2(onScreen)));
    onScreen = now;
  }
  // Within a pixel from frame to frame (a step's jump would be tens of pixels at this distance).
  EXPECT_LT(worst, 1.0f);
}

TEST_F(SmoothMotionTest, APawnPlacedElsewhereIsDrawnThereAtOnce) {
  Pawn& pawn = Spawn<Pawn>({0, 0, 20});
  pawn.velocity = {0, 0, SPEED};
  for (int i = 0; i < 10; ++i)
    engine.RunFrame(8'333);
  const float old = pawn.transform().position().z;
  pawn.SetPositionOnTrack({0, 0, 150});
  // It moves there at its next step; no frame draws it on the way from the old place.
  for (int i = 0; i < 6; ++i) {
    engine.RunFrame(8'333);
    const float z = pawn.transform().renderPosition().z;
    EXPECT_TRUE(z <= old + 1 || z >= 150) << i << ": " << z;
  }
  EXPECT_GE(pawn.transform().renderPosition().z, 150);
}

}  // namespace
}  // namespace zeno
