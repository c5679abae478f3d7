/*
 * Checks how the race camera picks its framing from the game state, widens its view with speed,
 * tilts in a half pipe and shakes. The fixture adds a GameCamera to the player scene; state
 * changes go through the shared GameLogic, and the track and the shop view reach the camera as
 * services offered in the engine's context. Framing is compared by address, because
 * currentOrientation points into storage the camera owns. The remaining tests call SpeedFactor or
 * UpdateCamera directly, or run whole frames for the shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/random/random.h"
#include "racers/game_camera.h"
#include "racers/player_test_scene.h"
#include "racers/shop_camera_view.h"
#include "track/race_track.h"

namespace zeno {
namespace {

using State = GameLogic::GameState;
using testing_player::PlayerScene;

class BonusTrack : public testing_pawn::HandBuiltTrack {
 public:
  using HandBuiltTrack::HandBuiltTrack;
  bool IsBonusTrack() override { return true; }
};

class CameraViewTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    camera = &engine.CreateObject("Main Camera").AddComponent<GameCamera>();
    camera->cameraOrientations = GameCamera::DefaultOrientations();
    // The table is filled before this pointer is taken, since the camera keeps the address of an
    // entry and not a copy of it.
    camera->currentOrientation = &camera->cameraOrientations[State::MainMenu];
  }
  GameCamera* camera = nullptr;
};

TEST_F(CameraViewTest, EachStateFramesWithItsOwnOrientation) {
  GameCamera::CameraOrientation tab({0, 1, 0}, {0, 90, 0}, 5, 50);
  class OpenTab : public ShopCameraView {
   public:
    explicit OpenTab(const GameCamera::CameraOrientation& pose) : pose_(pose) {}
    const GameCamera::CameraOrientation* TabOrientation() const override { return &pose_; }

   private:
    const GameCamera::CameraOrientation& pose_;
  } openTab(tab);
  struct Case {
    State state;
    bool bonusTrack;
    bool shopTab;
    const GameCamera::CameraOrientation* expected;
  };
  const std::vector<Case> cases{
      {State::MainMenu, false, false, &camera->cameraOrientations[State::MainMenu]},
      {State::Gameplay, false, false, &camera->cameraOrientations[State::Gameplay]},
      {State::LevelComplete, false, false, &camera->cameraOrientations[State::LevelComplete]},
      {State::LevelComplete, true, false, &camera->bonusLevelFinishOrientation},
      {State::Shop, false, false, &camera->cameraOrientations[State::Shop]},
      {State::Shop, false, true, &camera->shopTabOrientation},
  };
  BonusTrack bonus{*this};
  for (const Case& c : cases) {
    // The track and the shop view are set up before the state changes, because the framing is
    // chosen on entering the state.
    engine.context().Offer<RaceTrack>(c.bonusTrack ? static_cast<RaceTrack&>(bonus) : handBuiltTrack);
    if (c.shopTab)
      engine.context().Offer<ShopCameraView>(openTab);
    else
      engine.context().Withdraw<ShopCameraView>(openTab);
    // Passing through None makes each row enter its state anew; LevelComplete and Shop both appear
    // in two rows running and would otherwise not change.
    logic->SetCurrentGameState(State::None);
    logic->SetCurrentGameState(c.state);
    EXPECT_EQ(camera->currentOrientation, c.expected) << GameLogic::GameStateName(c.state);
    if (c.shopTab) {
      // The address alone shows only that the camera uses its own tab slot; the rotation shows
      // that the open tab's pose was put into it.
      EXPECT_EQ(camera->currentOrientation->rotation, tab.rotation);
    }
  }
}

TEST_F(CameraViewTest, SpeedFactorSpansBaseToAbsoluteLimitAndIsZeroWithoutDownhillRoom) {
  struct Case {
    float downhillMax;
    float aboveBase;
    float expected;
  };
  // The factor is the speed above base divided by the downhill maximum, held between 0 and 1: 15
  // of 30 gives 0.5 and 45 of 30 gives 1. With a maximum of 0 the plain division would be 10 / 0
  // or 0 / 0, so those rows expect 0 and the loop also rules out NaN.
  const std::vector<Case> cases{{30, -20, 0}, {30, 0, 0}, {30, 15, 0.5f}, {30, 30, 1},
                                {30, 45, 1},  {0, 10, 0}, {0, 0, 0}};
  Player& player = RacingPlayer();
  for (const Case& c : cases) {
    Configure({{"pawnSpeedDownhillMax", c.downhillMax}});
    player.baseMaxSpeed = 100;
    player.addedTempMaxSpeed = 0;
    player.velocity.z = 100 + c.aboveBase;
    const float s = GameCamera::SpeedFactor(player);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_FLOAT_EQ(s, c.expected) << c.downhillMax << " / " << c.aboveBase;
  }
}

TEST_F(CameraViewTest, InRaceTheFieldOfViewWidensWithSpeed) {
  Player& player = RacingPlayer();
  logic->SetCurrentGameState(State::None);
  logic->SetCurrentGameState(State::Gameplay);
  // The view goes from 90 at base speed to 120 at 30 above it, so 15 above lands halfway, at 105.
  for (const auto& [aboveBase, fov] : std::vector<std::pair<float, float>>{{0, 90}, {15, 105}, {30, 120}}) {
    player.baseMaxSpeed = 100;
    player.velocity.z = 100 + aboveBase;
    camera->UpdateCamera(0.02f);
    EXPECT_FLOAT_EQ(camera->currentOrientation->fieldOfView, fov) << aboveBase;
  }
  // The write lands in the stored framing of the state.
  EXPECT_FLOAT_EQ(camera->cameraOrientations[State::Gameplay].fieldOfView, 120);
}

TEST_F(CameraViewTest, AtThePipeCeilingTheCameraTiltsDownAndLowers) {
  Player& player = RacingPlayer();
  logic->SetCurrentGameState(State::None);
  logic->SetCurrentGameState(State::Gameplay);
  player.physicsMode = Pawn::PhysicsMode::HalfPipe;
  player.pathLocalPosition = {0, 32, 0};
  player.pathLocalRotation = glm::quat(1, 0, 0, 0);
  camera->yOffset = 0;
  camera->UpdateCamera(0.02f);
  // k = -1: pitch -20, and the height correction moves towards -5 by 15 x dt.
  const glm::quat expected = math::Euler(-20, 0, 0);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::fabs(glm::dot(camera->targetRotation, expected)), 1, 1e-5f);
  // One step covers 15 * 0.02 = 0.3 of the way from 0 to -5, which is -1.5.
  EXPECT_NEAR(camera->yOffset, -5 * 0.3f, 1e-4f);
}

TEST_F(CameraViewTest, AShakeReplacesTheRunningOneFromItsDisplacementAndSettlesAtZero) {
  camera->Shake(1, 1, 10);
  for (int i = 0; i < 8; ++i)
    Frame();
  const glm::vec3 rotationNow = camera->shakeRot;
  const glm::vec3 offsetNow = camera->shakeOffset;
  // Without a displacement at this point, the two equalities after the second Shake would hold
  // trivially.
  EXPECT_NE(rotationNow, glm::vec3(0));
  camera->Shake(0.5f, 0.2f, 2);
  EXPECT_EQ(camera->shakeRot, rotationNow);
  EXPECT_EQ(camera->shakeOffset, offsetNow);
  for (int i = 0; i < 40; ++i)
    Frame();
  EXPECT_FALSE(camera->shaking());
  EXPECT_EQ(camera->shakeRot, glm::vec3(0));
  EXPECT_EQ(camera->shakeOffset, glm::vec3(0));
}

// The shake draws once per drawn frame; drawing from the race's generator would make the race
// depend on the frame rate (and the window play a different race than headless).
TEST_F(CameraViewTest, AShakeLeavesTheRacesRandomNumbersAlone) {
  Random::InitState(7);
  const RandomStream::State before = Random::shared().state();
  camera->Shake(1, 1, 10);
  for (int i = 0; i < 60; ++i)
    Frame();
  const RandomStream::State after = Random::shared().state();
  // Comparing the generator's whole state finds even a single draw, and unlike drawing a number to
  // compare, it does not advance the generator.
  EXPECT_EQ(std::tie(before.x, before.y, before.z, before.w), std::tie(after.x, after.y, after.z, after.w));
}

}  // namespace
}  // namespace zeno
