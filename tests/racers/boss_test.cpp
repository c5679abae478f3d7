#include "racers/boss.h"

#include <gtest/gtest.h>

#include "racers/player_test_scene.h"
#include "registry/the.h"

namespace zeno {
namespace {

TEST(BossBandTest, TheBandLastsLongerWithTheTierAndShrinksToThePlayer) {
  struct Case {
    int tier;
    int goal;
    float endOffset;
  };
  const Case cases[] = {{0, 7, 0.5f},
                        {3, 7, 0.5f + 0.45f * 3 / 7},  // a share, not an integer division
                        {7, 7, 0.95f},
                        {20, 7, 0.95f},
                        {5, 0, 0.5f}};  // no goal: no extra band
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Boss::EndOffsetFor(0.5f, 0.95f, c.tier, c.goal), c.endOffset) << c.tier << "/" << c.goal;

  EXPECT_FLOAT_EQ(Boss::BandPoint(100, 0, 0.8f), 150);
  EXPECT_FLOAT_EQ(Boss::BandPoint(100, 0.4f, 0.8f), 125);
  EXPECT_FLOAT_EQ(Boss::BandPoint(100, 0.8f, 0.8f), 100);
}

class BossScene : public testing_player::PlayerScene {
 protected:
  Boss& RacingBoss(float z) {
    Boss& boss = Spawn<Boss>({0, 0, z});
    boss.driving = true;
    boss.canUseBanding = true;
    return boss;
  }
};

TEST_F(BossScene, ABossBehindItsBandPointJumpsToItAndOneFarAheadCoasts) {
  Player& player = RacingPlayer({0, 0, 20});
  player.velocity.z = 30;
  player.raceProgress = 0;
  Boss& boss = RacingBoss(10);
  EXPECT_EQ(The::boss.get(), &boss);
  boss.endOffset = 0.8f;
  boss.DriverAI(0.02f);
  EXPECT_FLOAT_EQ(boss.targetBandPositionZ, 70);
  EXPECT_FLOAT_EQ(boss.position.z, 70);
  EXPECT_GE(boss.velocity.z, 30 - 0.001f);

  boss.position.z = 70 + Boss::COAST_AHEAD + 5;
  const float before = boss.velocity.z;
  boss.DriverAI(0.02f);
  EXPECT_FLOAT_EQ(boss.velocity.z, before) << "no push while coasting";
}

TEST_F(BossScene, OnceTheBandIsOverTheBossIsItsOwnBandPoint) {
  Player& player = RacingPlayer({0, 0, 20});
  Boss& boss = RacingBoss(60);
  boss.endOffset = 0.5f;
  player.raceProgress = 0.2f;
  boss.DriverAI(0.02f);
  const float banded = boss.targetBandPositionZ;
  EXPECT_GT(banded, 20);
  player.raceProgress = 0.6f;
  boss.position.z = 40;
  boss.DriverAI(0.02f);
  EXPECT_FLOAT_EQ(boss.targetBandPositionZ, boss.position.z);
  EXPECT_FLOAT_EQ(boss.position.z, 40) << "no pull back to the old band point";
}

}  // namespace
}  // namespace zeno
