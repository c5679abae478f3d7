/*
 * Checks the pawn's speed, boost and steering arithmetic one step at a time. Most tests write the
 * pawn's public fields, call a single operation with a fixed time step and compare the result with
 * a hand-worked number, so no track or physics world is needed. The last test instead runs engine
 * frames, because a delayed start depends on time passing and on the game state. Cases in a table
 * share one pawn, so each loop resets the fields its operation changes.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

constexpr float DT = 0.02f;

// One pawn on no track: the speed and steering operations act on its fields alone. The default
// configuration applies: base speed 100, downhill bonus 30, temporary boost cap 10.
class PawnSpeedTest : public testing::Test {
 protected:
  void SetUp() override {
    pawn = &engine.CreateObject("Pawn").AddComponent<Pawn>();
    // A frame of zero length lets the component do its first-frame set-up without moving time on.
    engine.RunFrame(0);
    pawn->baseMaxSpeed = pawn->GetBaseMaxSpeed();
  }
  Engine engine;
  Pawn* pawn = nullptr;
};

TEST_F(PawnSpeedTest, AccelerationDependsOnGroundAirAndFinish) {
  struct Case {
    const char* name;
    bool grounded, finished;
    Pawn::PhysicsMode mode;
    glm::vec3 gain;
  };
  // Steering angle 30 degrees, acceleration speed 0.5: A = (50, 0, 86.6).
  const Case cases[] = {
      {"racing on the ground", true, false, Pawn::PhysicsMode::HalfPipe, {5, 0, 2}},
      {"finished on the ground", true, true, Pawn::PhysicsMode::HalfPipe, {1, 0, 0.866f}},
      {"flying along the pipe", false, false, Pawn::PhysicsMode::HalfPipe, {0, 0, 2}},
      {"free flight", false, false, Pawn::PhysicsMode::Normal, {3, 0, 0.866f}},
  };
  // Each gain is one 0.02 s step. Sideways, 50 is multiplied by 5 on the ground, 3 in free flight
  // and 1 after the finish: 50 * 5 * 0.02 = 5. Forward, 2 is 100 * 0.02, while 0.866 is 86.6 * 0.5
  // * 0.02.
  for (const Case& c : cases) {
    pawn->velocity = glm::vec3(0);
    pawn->direction = 30;
    pawn->accelerationSpeed = 0.5f;
    pawn->driving = true;
    pawn->grounded = c.grounded;
    pawn->raceFinished = c.finished;
    pawn->physicsMode = c.mode;
    pawn->Accelerate(DT, 1, false);
    EXPECT_NEAR(pawn->velocity.x, c.gain.x, 1e-3f) << c.name;
    EXPECT_NEAR(pawn->velocity.z, c.gain.z, 1e-3f) << c.name;
    // The airborne cases follow grounded ones on the same pawn, so the flag has to be cleared by
    // the call, not just set.
    EXPECT_EQ(pawn->accelerating, c.grounded) << c.name;
  }
  pawn->velocity = glm::vec3(0);
  pawn->driving = false;
  pawn->Accelerate(DT, 1, false);
  EXPECT_EQ(pawn->velocity, glm::vec3(0)) << "not racing and not forced";
}

TEST_F(PawnSpeedTest, AboveTheBaseLimitOnASlopeAccelerationGainsOnlyTenPerSecond) {
  pawn->driving = true;
  pawn->grounded = true;
  pawn->movingDownhill = true;
  pawn->velocity.z = 110;
  // Fifty steps of 0.02 s make one second: 110 + 10 = 120, or 0.2 per step.
  for (int i = 0; i < 50; ++i)
    pawn->Accelerate(DT, 1, false);
  EXPECT_NEAR(pawn->velocity.z, 120, 1e-2f);
}

TEST_F(PawnSpeedTest, SlopeSpeedRaisesTheLimitWhichFollowsTheSpeedDown) {
  pawn->grounded = true;
  pawn->movingDownhill = true;
  pawn->velocity.z = 200;
  pawn->LimitVelocity(DT);
  EXPECT_EQ(pawn->velocity.z, 130);  // base 100 + downhill 30
  EXPECT_EQ(pawn->addedDownhillMaxSpeed, 30);
  pawn->movingDownhill = false;
  // Off the slope the extra allowance shrinks to what the speed still uses: 115 - 100 = 15. At 60
  // the difference is negative, so it stops at 0.
  pawn->velocity.z = 115;
  pawn->LimitVelocity(DT);
  EXPECT_NEAR(pawn->addedDownhillMaxSpeed, 15, 1e-4f);
  EXPECT_NEAR(pawn->GetMaxSpeed(), 115, 1e-4f);
  pawn->velocity.z = 60;
  pawn->LimitVelocity(DT);
  EXPECT_EQ(pawn->addedDownhillMaxSpeed, 0);  // never below 0
}

TEST_F(PawnSpeedTest, BoostCapsTheRaisedLimitButAddsTheFullPower) {
  struct Case {
    float startTemp, power, temp;
  };
  // From 8, a power of 5 would raise the limit by 13, which is cut to 10, yet the speed still goes
  // from 50 to 55.
  const Case cases[] = {{0, 4, 4}, {8, 5, 10}, {0, 25, 10}};
  for (const Case& c : cases) {
    pawn->addedTempMaxSpeed = c.startTemp;
    pawn->velocity.z = 50;
    pawn->BoostForward(c.power);
    EXPECT_EQ(pawn->addedTempMaxSpeed, c.temp) << "power " << c.power;
    EXPECT_EQ(pawn->velocity.z, 50 + c.power) << "power " << c.power;
  }
  // A remainder this small must end at exactly 0 and not slip below it.
  pawn->addedTempMaxSpeed = 0.01f;
  pawn->LimitVelocity(DT);
  EXPECT_EQ(pawn->addedTempMaxSpeed, 0);
}

TEST_F(PawnSpeedTest, FinishedPawnKeepsItsSpeedCapButLosesNoLateralSpeed) {
  pawn->raceFinished = true;
  pawn->grounded = true;
  pawn->accelerating = true;
  pawn->inLiquid = true;
  // While finished, only the cap acts: 500 becomes 100, and neither the sideways damping nor the
  // liquid changes anything. Once the flag is cleared, the same step takes 10 to 8.8 sideways and
  // 100 to 96 forward.
  pawn->velocity = {10, 0, 500};
  pawn->LimitVelocity(DT);
  EXPECT_EQ(pawn->velocity, glm::vec3(10, 0, 100));
  pawn->raceFinished = false;
  pawn->LimitVelocity(DT);
  EXPECT_NEAR(pawn->velocity.x, 10 - 10 * 6 * DT, 1e-4f);
  EXPECT_NEAR(pawn->velocity.z, 100 - 100 * 2 * DT, 1e-4f);  // the liquid drains forward speed
}

TEST_F(PawnSpeedTest, StartMovingKicksOnlyFromNearStandstill) {
  struct Case {
    float before, after;
  };
  // The kick adds 20 when the speed lies strictly between -20 and 20, so 19.5 becomes 39.5 but 20
  // stays. Fast backward motion is left alone too.
  const Case cases[] = {{0, 20}, {19.5f, 39.5f}, {20, 20}, {-20, -20}, {-5, 15}, {35, 35}};
  for (const Case& c : cases) {
    pawn->velocity.z = c.before;
    pawn->StartMoving();
    EXPECT_EQ(pawn->velocity.z, c.after) << "from " << c.before;
  }
}

TEST_F(PawnSpeedTest, SpeedBoostTogglesOnlyOnChanges) {
  // The stamp is compared unchanged because switching off a boost that is already off must not
  // count as a toggle.
  const float stamp = pawn->timeSinceSpeedBoostToggled;
  pawn->ToggleSpeedBoost(false, false, nullptr);
  EXPECT_EQ(pawn->timeSinceSpeedBoostToggled, stamp);
  pawn->ToggleSpeedBoost(true, true, nullptr);
  EXPECT_TRUE(pawn->speedBoost);
  pawn->ToggleSpeedBoost(true, false, nullptr);
  EXPECT_TRUE(pawn->groundSpeedBoost) << "the first value stays";
  pawn->ToggleSpeedBoost(false, false, nullptr);
  EXPECT_FALSE(pawn->speedBoost);
  EXPECT_FALSE(pawn->groundSpeedBoost);
}

TEST_F(PawnSpeedTest, SteeringFollowsTheTargetFasterOnTheGround) {
  struct Case {
    bool grounded;
    float direction;
  };
  // The step covers a share of the remaining angle: 30 * 12 * 0.02 = 7.2 degrees on the ground,
  // 4.2 in the air. What is left, 22.8 or 25.8, becomes the turn amount.
  const Case cases[] = {{true, 30 * 12 * DT}, {false, 30 * 7 * DT}};
  for (const Case& c : cases) {
    pawn->grounded = c.grounded;
    pawn->SnapDirection(0);
    pawn->directionTarget = 30;
    pawn->UpdateAttitude(DT);
    EXPECT_NEAR(pawn->direction, c.direction, 1e-4f);
    EXPECT_NEAR(pawn->turnAmount, 30 - c.direction, 1e-4f);
  }
}

TEST_F(PawnSpeedTest, LandingBoostNeverBrakes) {
  struct Case {
    float increase;
    int flips;
    float power;
  };
  // The factor is 1 + (flips - 1) * increase, held at 0 or more. With 0.2 and three flips it is
  // 1.4; with 1.5 and no flips it would be -0.5, so the boost is 0.
  const Case cases[] = {
      {0.2f, 0, 3 * 0.8f}, {0.2f, 1, 3}, {0.2f, 3, 3 * 1.4f},
      {1, 0, 0},           {1.5f, 0, 0},  // a remote increase above 1 would give a negative boost
      {1.5f, 2, 3 * 2.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Pawn::LandingBoostPower(3, c.increase, c.flips), c.power, 1e-4f)
        << "increase " << c.increase << " flips " << c.flips;
}

TEST_F(PawnSpeedTest, RacingStartsOnlyDuringGameplay) {
  pawn->StartRacing();
  pawn->StartRacing(0.1f);
  // 200 ms outlasts the 0.1 s delay, so this also proves that the delayed start does nothing
  // without a game logic in the scene.
  engine.RunFrame(200'000);
  EXPECT_FALSE(pawn->driving);
  EXPECT_EQ(pawn->velocity.z, 0);

  auto& logic = engine.CreateObject("GameLogic").AddComponent<GameLogic>();
  engine.RunFrame(0);
  logic.SetCurrentGameState(GameLogic::GameState::Gameplay);
  pawn->StartRacing(0.1f);
  EXPECT_FALSE(pawn->driving);
  engine.RunFrame(120'000);
  EXPECT_TRUE(pawn->driving);
  // Starting goes through the standstill kick, which takes the speed from 0 to 20.
  EXPECT_EQ(pawn->velocity.z, 20);
}

}  // namespace
}  // namespace zeno
