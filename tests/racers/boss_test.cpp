/*
 * Checks how a boss is held near the player by a moving band point, first through the functions
 * that compute the band and then through DriverAI in a built scene. The scene tests set positions
 * and raceProgress by hand, call DriverAI directly and read back the boss's target, position and
 * velocity. The last test instead steps the engine and counts the coins a TreasureBoss leaves on
 * the track pieces.
 */
#include "racers/boss.h"

#include <gtest/gtest.h>

#include "pickups/coin.h"
#include "pickups/pickup_trigger.h"
#include "pickups/track_pickup_service.h"
#include "platform/scene/template.h"
#include "racers/player_test_scene.h"
#include "racers/treasure_boss.h"
#include "registry/resource_manager.h"
#include "registry/the.h"

namespace zeno {
namespace {

TEST(BossBandTest, TheBandLastsLongerWithTheTierAndShrinksToThePlayer) {
  struct Case {
    int tier;
    int goal;
    float endOffset;
  };
  // The offset grows by tier / goal of the range and stops at its upper end: 3 of 7 gives about
  // 0.693, 20 of 7 still 0.95.
  const Case cases[] = {{0, 7, 0.5f},
                        {3, 7, 0.5f + 0.45f * 3 / 7},  // a share, not an integer division
                        {7, 7, 0.95f},
                        {20, 7, 0.95f},
                        {5, 0, 0.5f}};  // no goal: no extra band
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Boss::EndOffsetFor(0.5f, 0.95f, c.tier, c.goal), c.endOffset) << c.tier << "/" << c.goal;

  // The lead shrinks linearly from 50 to 0 at the end offset: 0.4 of 0.8 leaves half, so 100 + 25
  // = 125.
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
  // With no progress the band point is 20 + 50 = 70, well ahead of the boss at 10.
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
  // The earlier band point was 20 + 50 * (1 - 0.2 / 0.5) = 50, so a stale target would show as a
  // move away from 40.
  boss.position.z = 40;
  boss.DriverAI(0.02f);
  EXPECT_FLOAT_EQ(boss.targetBandPositionZ, boss.position.z);
  EXPECT_FLOAT_EQ(boss.position.z, 40) << "no pull back to the old band point";
}

TEST_F(BossScene, TheTreasureBossDropsTenCoinsATenthOfASecondApartEveryThreeSeconds) {
  const Template coin{"Coin", [](GameObject& root) {
                        auto& trigger = root.AddComponent<PickupTrigger>();
                        trigger.item = &root.AddComponent<Coin>();
                      }};
  ResourceManager& resources = engine.CreateObject("Resources").AddComponent<ResourceManager>();
  resources.templates.currencyItems = {&coin};
  The::resources = &resources;
  engine.CreateObject("Pickups").AddComponent<TrackPickupService>();
  RacingPlayer({0, 0, 20});
  TreasureBoss& boss = Spawn<TreasureBoss>({0, 0, 60});
  boss.StartRacing();
  auto dropped = [&] {
    size_t count = 0;
    for (TrackPiece* piece : pieces)
      count += piece->currencyitems.size();
    return count;
  };
  Steps(145);  // 2.9 s: nothing yet
  EXPECT_EQ(dropped(), 0u);
  Steps(80);  // 4.5 s: the first drop, ten coins a tenth of a second apart
  EXPECT_EQ(dropped(), 10u);
  Steps(120);  // 6.9 s: the next waits three seconds from the end of the first
  EXPECT_EQ(dropped(), 10u);
  Steps(105);  // 9 s
  EXPECT_EQ(dropped(), 20u);
  // The pointer is global but the manager belongs to this test's engine, so it must not stay set
  // for later tests.
  The::resources = nullptr;
}

}  // namespace
}  // namespace zeno
