/*
 * Checks the ring of swords a player carries as a weapon: how many swords it starts with, when a
 * touch uses one up, and how the ring ends. The scene fixture configures the ring, hands it to a
 * player through SetWeapon and then calls the hit methods of single swords directly, with no need
 * for real collisions. Configuration has to be in place before the ring is created, and physics
 * steps have to pass before its swords can hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pickups/melee_ring.h"
#include "pickups/melee_weapon.h"
#include "platform/math/mathf.h"
#include "platform/scene/template.h"
#include "racers/player_test_scene.h"
#include "track/prop.h"

namespace zeno {
namespace {

TEST(SwordRingTest, TheSwordCountComesFromTheDurationOrTheFixedCountAndIsBounded) {
  struct Case {
    float ringDuration;
    float swordDuration;
    int swordCount;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 8, 8},   // no duration: the fixed count
      {-1, 1, 5, 5},  //
      {5, 2, 8, 3},   // ceil(5 / 2)
      {3, 0, 8, 3},   // a sword time of 0 counts as 1 s
      {10, 0.001f, 8, MeleeRing::MAX_SWORDS},
      {0, 1, 0, 0},  // no swords: no ring
      {0, 1, -4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeleeRing::SwordCount(c.ringDuration, c.swordDuration, c.swordCount), c.expected)
        << c.ringDuration << " / " << c.swordDuration << " / " << c.swordCount;
}

class SwordRingScene : public testing_player::PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    // A ring duration of 0 selects the fixed count, so these rings start with 8 swords unless a
    // test configures them again.
    Configure({{"swordCount", 8}, {"meleeRingDuration", 0}});
  }

  // Angles of the ring's swords around its axis, in degrees, in list order.
  static std::vector<float> Angles(const MeleeRing& ring) {
    std::vector<float> angles;
    for (const Weapon* sword : ring.weapons) {
      const glm::vec3 p = sword->transform().localPosition();
      float degrees = std::atan2(p.z, p.x) * 180 / math::PI;
      // atan2 gives -180 to 180, so negative angles are moved up by a full turn: -45 becomes 315.
      // The small margin keeps a sword at 0 from jumping to 360 through rounding.
      angles.push_back(degrees < -0.01f ? degrees + 360 : degrees);
    }
    return angles;
  }

  MeleeRing& Ring(Player& player) {
    player.SetWeapon(ringTemplate);
    auto* ring = dynamic_cast<MeleeRing*>(player.powerUp);
    EXPECT_NE(ring, nullptr);
    return *ring;
  }

  const Template swordTemplate{"Sword", [](GameObject& root) {
                                 MeleeWeapon& sword = root.AddComponent<MeleeWeapon>();
                                 sword.graphicsHolder =
                                     &root.engine().CreateObject("Graphics", &root.transform()).transform();
                               }};
  const Template ringTemplate{"Ring", [this](GameObject& root) {
                                MeleeRing& ring = root.AddComponent<MeleeRing>();
                                ring.type = PowerUpType::Weapon;
                                ring.weaponTemplate = &swordTemplate;
                              }};
};

TEST_F(SwordRingScene, SwordsHitOnlyOnceArmedAndEachHitReSpreadsTheRest) {
  Player& player = RacingPlayer();
  Pawn& rival = Spawn<Pawn>({3, 0, 25});
  rival.driving = true;
  MeleeRing& ring = Ring(player);
  ASSERT_EQ(ring.weapons.size(), 8u);
  EXPECT_NEAR(Angles(ring)[1], 45, 0.01f);

  // Still appearing: the touch uses no sword.
  ring.weapons.front()->HitPawn(rival);
  EXPECT_FALSE(rival.dead);
  EXPECT_EQ(ring.weapons.size(), 8u);

  Steps(25);  // 8 swords, one every 0.03 s: two 20 ms frames each
  // Set again because 25 steps have run since the rival was first put into driving.
  rival.driving = true;
  ring.weapons.front()->HitPawn(rival);
  EXPECT_TRUE(rival.dead);
  ASSERT_EQ(ring.weapons.size(), 7u);
  // The seven remaining swords close the gap, so the spacing grows from 45 to about 51.4 degrees.
  EXPECT_NEAR(Angles(ring)[1], 360.0f / 7, 0.01f);
  // A rival already down takes no sword.
  ring.weapons.front()->HitPawn(rival);
  EXPECT_EQ(ring.weapons.size(), 7u);
}

TEST_F(SwordRingScene, OnlyBreakablePropsTakeASwordAndTheLastSwordEndsTheRing) {
  Configure({{"swordCount", 2}, {"meleeRingDuration", 0}});
  Player& player = RacingPlayer();
  MeleeRing& ring = Ring(player);
  Steps(25);
  Prop& wall = engine.CreateObject("Wall").AddComponent<Prop>();
  wall.breakable = false;
  ring.weapons.front()->HitProp(wall);
  EXPECT_EQ(ring.weapons.size(), 2u);

  // Each crate costs one of the two swords. After the second hit the ring itself is finished, so
  // the checks below go through the player and leave the ring reference alone.
  for (int hit = 0; hit < 2; ++hit) {
    Prop& crate = engine.CreateObject("Crate").AddComponent<Prop>();
    ring.weapons.front()->HitProp(crate);
  }
  EXPECT_FALSE(player.powerUpActive);
  EXPECT_EQ(player.powerUp, nullptr);
}

// ceil(3 / 1) gives three swords, whatever the fixed count says.
TEST_F(SwordRingScene, ATimedRingDropsItsSwordsOneByOneAndThenFreesThePowerUp) {
  Configure({{"meleeRingDuration", 3}, {"singleSwordDuration", 1}});
  Player& player = RacingPlayer();
  MeleeRing& ring = Ring(player);
  ASSERT_EQ(ring.weapons.size(), 3u);
  Steps(50 + 5);  // the first second, then the first drop
  EXPECT_EQ(ring.weapons.size(), 2u);
  // That makes 205 steps of 20 ms, about 4.1 s, well past the 3 s the ring lasts.
  Steps(50 * 3);
  EXPECT_FALSE(player.powerUpActive);
  EXPECT_EQ(player.powerUp, nullptr);
}

}  // namespace
}  // namespace zeno
