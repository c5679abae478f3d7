/*
 * Exercises the magnet and the lightning strike on the shared player scene. The fixture offers one
 * recorder as both the effects and the sound service, so tests can check what the pickups
 * requested without playing anything. Coins and rivals are placed at chosen track distances and
 * entered in the lists of their track pieces by hand; fixed steps then let the power-ups act
 * before the outcome is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pickups/coin.h"
#include "pickups/lightning_strike_item.h"
#include "pickups/magnet_power_up.h"
#include "pickups/pickup_trigger.h"
#include "platform/scene/template.h"
#include "racers/player_test_scene.h"
#include "racers/race_effects.h"
#include "racers/race_sound_requests.h"
#include "track/track_piece.h"

namespace zeno {
namespace {

// What the pickups asked of the effects.
class RecordingEffects : public RaceEffects, public RaceSoundRequests {
 public:
  std::vector<std::string> effects;
  std::vector<std::string> sounds;
  // Stores a copy of the name and ignores position and rotation, so tests can count effects but
  // not locate them.
  void PlayEffect(std::string_view effect, const glm::vec3&, const glm::quat&) override {
    effects.emplace_back(effect);
  }
  void PlaySound(std::string_view sound, const glm::vec3&, bool) override { sounds.emplace_back(sound); }
};

class PowerUpTest : public testing_player::PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    // Needs the engine prepared by the base SetUp, and comes before any test spawns a pickup that
    // asks for these services.
    engine.context().Offer<RaceEffects>(effects);
    engine.context().Offer<RaceSoundRequests>(effects);
  }
  void TearDown() override {
    // Withdrawn before the base class tears the scene down, so the context does not keep pointing
    // at a member of this fixture.
    engine.context().Withdraw<RaceEffects>(effects);
    engine.context().Withdraw<RaceSoundRequests>(effects);
    PlayerScene::TearDown();
  }

  // A coin standing on the track centre at a track distance, listed on its piece.
  Coin& CoinAt(float z) {
    GameObject& object = engine.CreateObject("Coin");
    object.transform().SetPosition({0, 1.5f, z});
    auto& trigger = object.AddComponent<PickupTrigger>(1.0f);
    Coin& coin = object.AddComponent<Coin>();
    coin.collider = &trigger;
    trigger.item = &coin;
    // A piece claims the coin from its first path node up to, but not including, 10 past its last
    // node. A coin outside each of these ranges is listed nowhere.
    for (TrackPiece* piece : pieces)
      if (z >= piece->pathNodes.front()->position && z < piece->pathNodes.back()->position + 10)
        piece->currencyitems.push_back(&coin);
    return coin;
  }

  // Builds the magnet in code: pivot and centre point share one child transform, which gives the
  // component both references it is handed here.
  const Template magnetTemplate{"MagnetPowerUp", [](GameObject& root) {
                                  MagnetPowerUp& magnet = root.AddComponent<MagnetPowerUp>();
                                  magnet.type = PowerUpType::Magnet;
                                  GameObject& pivot = root.engine().CreateObject("Pivot", &root.transform());
                                  magnet.pivotTransform = &pivot.transform();
                                  magnet.centerPoint = &pivot.transform();
                                }};
  RecordingEffects effects;
};

TEST_F(PowerUpTest, TheMagnetPullsEveryCoinWithinItsRangeAheadAndBehindAndLeavesTheRest) {
  Player& player = Spawn<Player>({0, 0, 20});
  Coin& behind = CoinAt(12);
  Coin& ahead = CoinAt(30);
  Coin& far = CoinAt(80);
  player.SetMagnet(magnetTemplate);
  ASSERT_TRUE(player.powerUpActive);
  // With the player at 20, the coins lie 8 behind, 10 ahead and 60 ahead. Thirty steps are enough
  // to bring in the first two.
  Steps(30);
  EXPECT_TRUE(behind.collected);
  EXPECT_TRUE(ahead.collected);
  EXPECT_FALSE(far.distanceCollecting);
  EXPECT_FALSE(far.collected);
  EXPECT_FLOAT_EQ(player.coins, 2.0f);
}

TEST_F(PowerUpTest, ACoinInMidPullWhenTheMagnetEndsCanStillBeTouched) {
  Player& player = Spawn<Player>({0, 0, 20});
  Coin& coin = CoinAt(30);
  player.SetMagnet(magnetTemplate);
  // Two steps start the pull over a distance of 10 but do not finish it. The assertions below
  // confirm that state, since the rest of the test depends on it.
  Steps(2);
  ASSERT_TRUE(coin.distanceCollecting);
  ASSERT_FALSE(coin.collected);
  player.RemoveMagnet();
  Steps(2);
  EXPECT_FALSE(coin.collected);
  EXPECT_FALSE(coin.distanceCollecting);
  // The collider has to be enabled again, or the released coin could no longer be picked up by
  // touch.
  EXPECT_TRUE(coin.collider->enabled());
}

TEST_F(PowerUpTest, AMagnetEndsWithItsPawnsLife) {
  Player& player = RacingPlayer();
  player.SetMagnet(magnetTemplate);
  player.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
  EXPECT_FALSE(player.powerUpActive);
  // The pointer must be cleared along with the flag, so that nothing reaches for the magnet after
  // the death.
  EXPECT_EQ(player.powerUp, nullptr);
}

TEST_F(PowerUpTest, LightningKnocksOutTheLivingRivalsOnThePiecesAroundThePlayer) {
  Player& player = RacingPlayer({0, 0, 50});
  // One step lets the player find its current track piece, which is needed below.
  Steps(1);
  ASSERT_NE(player.currentTrackPiece, nullptr);
  // Relative to the player at 50, the rivals stand 5 ahead, 6 behind, 15 behind and 140 ahead. The
  // third is knocked out through the previous piece but is more than 10 behind, so it gets no bolt
  // and the count stays at 2.
  Pawn& close = Spawn<Pawn>({2, 0, 55});
  Pawn& behind = Spawn<Pawn>({-2, 0, 44});
  Pawn& previousPiece = Spawn<Pawn>({0, 0, 35});
  Pawn& farAway = Spawn<Pawn>({0, 0, 190});
  for (Pawn* rival : {&close, &behind, &previousPiece, &farAway})
    rival->driving = true;
  // The strike takes its targets from these lists. The player is included to show that it is
  // spared, and farAway is on neither list.
  player.currentTrackPiece->pawns = {&player, &close, &behind};
  ASSERT_NE(player.previousTrackPiece, nullptr);
  player.previousTrackPiece->pawns = {&previousPiece};
  LightningStrikeItem& item = engine.CreateObject("Lightning").AddComponent<LightningStrikeItem>();
  // Gives the new item a step to start before it is told to strike.
  Steps(1);
  item.LightningStrike();
  EXPECT_FALSE(player.dead);
  EXPECT_TRUE(close.dead);
  EXPECT_TRUE(behind.dead);
  EXPECT_TRUE(previousPiece.dead);
  EXPECT_FALSE(farAway.dead) << "not on a piece next to the player";
  // A bolt on each rival up to 10 behind the player; this scene has no track for the row of bolts.
  EXPECT_EQ(std::count(effects.effects.begin(), effects.effects.end(), "lightningStrike"), 2);
  EXPECT_NE(std::find(effects.sounds.begin(), effects.sounds.end(), "lightningHit"), effects.sounds.end());
}

}  // namespace
}  // namespace zeno
