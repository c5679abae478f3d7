/*
 * Checks how an opponent chooses its heading, pace, drag and update mode. The first tests feed
 * plain numbers to static rules and need no scene. The fixture tests build a straight track, spawn
 * an opponent on it, set its public fields, then either call one method directly or let Steps run
 * the simulation. They share the global player skill, which the fixture pins to 1 and puts back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/orvo_game_config.h"
#include "racers/opponent.h"
#include "racers/pawn_test_track.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "track/obstacle.h"

namespace zeno {
namespace {

using testing_pawn::PawnTrackTest;

// The lane holds up to and including 20 on either side. Strictly beyond that it is ignored and the
// heading becomes 30 against the sign of x, so x = 20.1 with lane 5 gives -30.
TEST(OpponentRulesTest, FreeHeadingKeepsTheLaneUntilHighOnTheSide) {
  struct Case {
    float x, lane, expected;
  };
  const Case cases[] = {
      {0, 12, 12}, {19.9f, -7, -7}, {20, 5, 5}, {20.1f, 5, -30}, {-35, 5, 30}, {-20.1f, -18, 30},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Opponent::FreeDirection(c.x, c.lane), c.expected) << "x " << c.x;
}

// With the player at 500, both limits are inclusive: 480 and 800 still run in full, 479 and 801
// run cheap. Having finished lifts only the rear limit, so 100 stays full while 900 is cheap.
TEST(OpponentRulesTest, CheapModeWindowRunsFromTwentyBehindToThreeHundredAhead) {
  struct Case {
    const char* name;
    float z;
    bool finished, cheap;
  };
  const Case cases[] = {
      {"beside the player", 500, false, false},  {"just within 20 behind", 480, false, false},
      {"more than 20 behind", 479, false, true}, {"far behind but finished", 100, true, false},
      {"300 ahead", 800, false, false},          {"beyond 300 ahead", 801, false, true},
      {"finished far ahead", 900, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Opponent::ShouldRunCheap(c.z, 500, c.finished), c.cheap) << c.name;
}

// The 0.8 passed below is the share of pace left at the finish: half way gives 100 x (1 - 0.2 x
// 0.5) = 90. Progress stops counting at the last node, and a last node at 0 must not lead to a
// division by zero.
TEST(OpponentRulesTest, AccelerationFallsOffLinearlyAlongTheTrack) {
  struct Case {
    const char* name;
    float skill, z, last, expected;
  };
  const Case cases[] = {
      {"start, full skill", 1, 0, 1000, 100},
      {"half way", 1, 500, 1000, 90},
      {"finish", 1, 1000, 1000, 80},
      {"past the finish stays at the floor", 1, 1500, 1000, 80},
      {"low skill scales it all", 0.5f, 0, 1000, 50},
      {"a track without nodes gives full pace", 1, 300, 0, 100},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Opponent::BaseAcceleration(c.skill, 0.8f, c.z, c.last), c.expected, 1e-4f) << c.name;
}

TEST(OpponentRulesTest, LabelIsOpaqueUpTo32AndGoneAt64) {
  const std::pair<float, float> cases[] = {{0, 1}, {32, 1}, {48, 0.5f}, {64, 0}, {90, 0}};
  for (const auto& [distance, alpha] : cases)
    EXPECT_FLOAT_EQ(Opponent::LabelAlpha(distance), alpha) << distance;
}

class OpponentDrivingTest : public PawnTrackTest {
 protected:
  void SetUp() override {
    savedSkill = Var::gameSaveData.playerSkill;
    Var::gameSaveData.playerSkill = 1;
  }
  void TearDown() override { Var::gameSaveData.playerSkill = savedSkill; }

  // An xScale of -1 stands for a mirrored piece. The engine owns the object, so the returned
  // reference is dead once that object is destroyed.
  Obstacle& MakeObstacle(const glm::vec3& at, const glm::vec3& preferred, float xScale = 1) {
    GameObject& object = engine.CreateObject("Obstacle");
    object.transform().SetPosition(at);
    object.transform().SetLocalScale({xScale, 1, 1});
    auto& obstacle = object.AddComponent<Obstacle>();
    obstacle.avoidanceRadius = 10;
    obstacle.preferredAvoidanceDirection = preferred;
    return obstacle;
  }

  float savedSkill = 1;
};

TEST_F(OpponentDrivingTest, SettlesAtItsAccelerationOverItsDrag) {
  BuildStraight(80, 4, 10);
  auto& opponent = Spawn<Opponent>({0, 0, 10});
  opponent.driving = true;
  opponent.zDamping = 1.25f;
  // Each step leaves 1 - 1.25 x 0.02 = 0.975 of the gap to the balance speed. After 250 steps
  // about 0.2% of it remains, inside the 0.5% tolerance below.
  Steps(250);
  ASSERT_FALSE(opponent.dead);
  // Each step adds a x dt and then takes zDamping x dt of the result away: the stepped balance sits
  // a little below a / zDamping.
  const float dt = 0.02f;
  // Solves v = (v + a x dt) x (1 - zDamping x dt) for v, which comes to 0.78 a here. The
  // acceleration is read after the run because it depends on the distance covered.
  const float expected = opponent.GetBaseAcceleration() * (1 - 1.25f * dt) / 1.25f;
  EXPECT_NEAR(opponent.velocity.z, expected, expected * 0.005f);
  EXPECT_LT(opponent.velocity.z, OrvoGameConfig::Current().pawnSpeedBase);
  // Every node passed drew a new lane angle within 20 degrees.
  EXPECT_NE(opponent.randomDirection, 0);
  EXPECT_LE(std::fabs(opponent.randomDirection), Opponent::LANE_ANGLE);
}

TEST_F(OpponentDrivingTest, SwervesFullyTowardsTheObstaclesPreferredSide) {
  struct Case {
    const char* name;
    glm::vec3 at, preferred;
    float xScale;
    bool active, swerves;
    float direction;
  };
  const Case cases[] = {
      {"ahead, prefers the right", {0, 0, 15}, {3, 0, 0}, 1, true, true, 60},
      {"ahead, prefers the left", {1, 0, 15}, {-3, 0, 0}, 1, true, true, -60},
      {"on a mirrored piece the preference mirrors too", {0, 0, 15}, {3, 0, 0}, -1, true, true, -60},
      {"behind", {0, 0, 6}, {3, 0, 0}, 1, true, false, 7},
      {"out of its radius", {0, 0, 21}, {3, 0, 0}, 1, true, false, 7},
      {"switched off", {0, 0, 15}, {3, 0, 0}, 1, false, false, 7},
  };
  BuildStraight();
  auto& opponent = Spawn<Opponent>({0, 0, 10});
  // The identity rotation faces along +z, which makes z = 15 ahead and z = 6 behind. At z = 21 the
  // obstacle is 11 away, just over its radius of 10.
  opponent.transform().SetPositionAndRotation({0, 0, 10}, glm::quat(1, 0, 0, 0));
  for (const Case& c : cases) {
    Obstacle& obstacle = MakeObstacle(c.at, c.preferred, c.xScale);
    obstacle.gameObject().SetActive(c.active);
    opponent.obstacleInTheWay = false;
    // 7 is a value no swerve produces, so finding it afterwards shows that the target was left
    // alone.
    opponent.directionTarget = 7;
    opponent.AvoidObstacle(obstacle);
    EXPECT_EQ(opponent.obstacleInTheWay, c.swerves) << c.name;
    EXPECT_FLOAT_EQ(opponent.directionTarget, c.direction) << c.name;
    engine.DestroyImmediate(obstacle.gameObject());
  }
}

TEST_F(OpponentDrivingTest, DragIsLowestForTheLeaderAndDrawnForOthers) {
  BuildStraight();
  auto& opponent = Spawn<Opponent>({0, 0, 10});
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  opponent.racePosition = 1;
  opponent.SetZDamping(false);
  EXPECT_FLOAT_EQ(opponent.zDamping, config.opponentMinDrag);
  opponent.racePosition = 3;
  // The drag is drawn at random for any place but the first, so one draw could land in range by
  // luck.
  for (int i = 0; i < 20; ++i) {
    opponent.SetZDamping(false);
    EXPECT_GE(opponent.zDamping, config.opponentMinDrag);
    EXPECT_LE(opponent.zDamping, config.opponentMaxDrag);
  }
}

TEST_F(OpponentDrivingTest, StartRampBuildsTheDragOverFiveSecondsUnlessANewPlaceSetsIt) {
  BuildStraight();
  auto& opponent = Spawn<Opponent>({0, 0, 10});
  const float minDrag = OrvoGameConfig::Current().opponentMinDrag;
  // First place gives the ramp a fixed goal, the minimum drag, which the checks below can compare
  // exactly.
  opponent.racePosition = 1;
  opponent.SetZDamping(true);
  EXPECT_FLOAT_EQ(opponent.zDamping, 0) << "the start grid starts without drag";
  // 125 steps of 0.02 s are 2.5 s, half of the ramp; the next 130 bring it to 5.1 s, just past its
  // end.
  Steps(125);
  EXPECT_NEAR(opponent.zDamping, 0.5f * minDrag, 0.02f);
  Steps(130);
  EXPECT_FLOAT_EQ(opponent.zDamping, minDrag);
  EXPECT_FALSE(opponent.dampingRamping());

  // A place change during the ramp replaces it for good.
  opponent.racePosition = 2;
  opponent.SetZDamping(true);
  Steps(50);
  opponent.racePosition = 1;
  opponent.SetZDamping(false);
  // Only 3 s have passed since the ramp began, so one that was still alive would show in both
  // checks.
  Steps(100);
  EXPECT_FLOAT_EQ(opponent.zDamping, minDrag);
  EXPECT_FALSE(opponent.dampingRamping());
}

}  // namespace
}  // namespace zeno
