/*
 * Runs a real Player in 20 ms frames and compares its fields with hand-worked numbers. Steering
 * goes through scripted finger events, while the flip and landing tests write the touch flag
 * themselves. Flip pay and currency gains are read back from the effects the recording HUD
 * collects. Culling and the reveal of hidden opponents reach the player through fakes offered to
 * the engine context. Tests that spawn a player per case destroy it and run a frame before the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "racers/player_test_scene.h"
#include "racers/race_opponents.h"
#include "session/var_rules.h"
#include "track/race_track.h"
#include "track/track_piece.h"

namespace zeno {
namespace {

using testing_player::PlayerScene;
using Mode = Pawn::PhysicsMode;

class PlayerControlTest : public PlayerScene {
 protected:
  // Finger down, then moved by `widths` screen widths between two physics steps.
  float SteerBy(Player& player, float widths, float startDirection) {
    const glm::vec2 start{0.5f * WIDTH, 300};
    backend.script().Push(InputEvent::FingerDown(0, start));
    Frame();
    backend.script().Push(InputEvent::FingerMove(0, start + glm::vec2(widths * WIDTH, 0)));
    Frame();  // the move is sampled after this frame's step
    // Written only now, since the two frames before may have changed the target; the next step
    // then turns from a known value.
    player.directionTarget = startDirection;
    Frame();  // this step turns by the movement
    return player.directionTarget;
  }
};

TEST_F(PlayerControlTest, FingerMovementTurnsBySensitivityAndIsLimited) {
  struct Case {
    float sensitivity;
    float widths;
    float start;
    float expected;
  };
  // w screen widths in one 0.02 s step turn by w x 400 x 5000 x sensitivity x dt x dt (0.1 gives
  // 80 x sensitivity), within [-60, 60]; a still finger neither turns nor relaxes the steering.
  const std::vector<Case> cases{{1, 0.1f, -60, 20}, {0.5f, 0.1f, 0, 40}, {0.5f, -0.05f, 0, -20},
                                {1, 0, 30, 30},     {1, 0.2f, 0, 60},    {2, -0.1f, 0, -60}};
  // In the first case 0.1 widths at sensitivity 1 turn by 80, so -60 ends at 20. The fifth turns
  // by 160 and is held at 60.
  for (const Case& c : cases) {
    Player& player = RacingPlayer();
    player.steerSensitivity = c.sensitivity;
    EXPECT_NEAR(SteerBy(player, c.widths, c.start), c.expected, 1e-3f) << c.sensitivity << " x " << c.widths;
    engine.Destroy(player.gameObject());
    // The backend outlives the player, so finger 0 is lifted before the next case puts it down
    // again.
    backend.script().Push(InputEvent::FingerUp(0, {0, 0}));
    Frame();
  }
}

TEST_F(PlayerControlTest, WithoutAFingerSteeringRelaxesAndOnlyAutoThrottleDrives) {
  for (const bool autoThrottle : {false, true}) {
    Player& player = RacingPlayer();
    player.autoThrottle = autoThrottle;
    player.touching = false;
    player.directionTarget = 50;
    const float speed = player.velocity.z;
    Frame();
    // One step takes 8 x 0.02 = 16 % off the target: 50 becomes 42.
    EXPECT_NEAR(player.directionTarget, 50 * (1 - 8 * 0.02f), 1e-3f);
    if (autoThrottle)
      EXPECT_GT(player.velocity.z, speed);
    else
      EXPECT_LE(player.velocity.z, speed);
    engine.Destroy(player.gameObject());
    Frame();
  }
}

class PlayerFlipTest : public PlayerScene {
 protected:
  // A long jump from the bottom of the pipe with the finger held (or released after `holdSteps`).
  void Fly(Player& player, int holdSteps) {
    player.touching = true;
    player.Jump(300, Mode::Normal);
    // The bound of 300 steps, 6 seconds, ends the loop for a player that does not land. A
    // holdSteps of 1000 lies beyond it, so this loop then never clears the flag.
    for (int step = 0; step < 300 && !player.grounded; ++step) {
      if (step == holdSteps) player.touching = false;
      Frame();
    }
  }
  std::vector<double> PaidFlips() const {
    std::vector<double> paid;
    // The order of the effects is kept, so index i stands for flip i + 1.
    for (const auto& [amount, type] : hud.currencyEffects)
      if (type == CurrencyType::Coins) paid.push_back(amount);
    return paid;
  }
};

TEST_F(PlayerFlipTest, EachFullFlipPaysMoreUntilTheComboCap) {
  Configure({{"initialFlipCoinReward", 3}, {"maxCombo", 2}});
  Player& player = RacingPlayer();
  const float coinBonus = Var::GetUpgradeValue(UpgradeType::CoinBonus);
  Fly(player, 1000);
  const std::vector<double> paid = PaidFlips();
  // Three flips are needed to see the cap at work: with a coin bonus of 1 they pay 3, 6 and 6.
  ASSERT_GE(paid.size(), 3u);
  EXPECT_EQ(player.raceFlips, static_cast<int>(paid.size()));
  double total = 0;
  for (size_t i = 0; i < paid.size(); ++i) {
    const int combo = std::min<int>(static_cast<int>(i) + 1, 2);
    EXPECT_EQ(paid[i], math::RoundToInt(coinBonus * 3 * static_cast<float>(combo))) << "flip " << i + 1;
    total += paid[i];
  }
  EXPECT_EQ(player.coins, total);
  // Landing ends the combo.
  EXPECT_TRUE(player.grounded);
  EXPECT_EQ(player.comboAmount, 0);
  EXPECT_FALSE(player.comboModeEnabled);
}

// Also the first jump of a race: the flip goal starts a full turn away, not at 0.
TEST_F(PlayerFlipTest, ReleasingMidFlipPaysNothingForThePartialTurn) {
  Player& player = RacingPlayer();
  Fly(player, 25);  // half a second: more than half a turn, which then relaxes unpaid
  EXPECT_TRUE(PaidFlips().empty());
  EXPECT_EQ(player.coins, 0);
}

TEST_F(PlayerControlTest, LandingBoostNeedsTheFingerAndRestsTwoSecondsAndNeverBrakes) {
  struct Case {
    float increase;
    int flips;
    bool touching;
    float sinceLastBoost;
    float expectedBoost;
  };
  // base 3 x (i x (f - 1) + 1), the factor kept at or above 0.
  const std::vector<Case> cases{
      {0.2f, 0, true, 10, 2.4f}, {0.2f, 3, true, 10, 4.2f}, {1.5f, 0, true, 10, 0},
      {0.2f, 3, false, 10, 0},   {0.2f, 3, true, 1.5f, 0},
  };
  // With increase 0.2, no flips give 3 x (0.2 x -1 + 1) = 2.4 and three flips give 3 x 1.4 = 4.2.
  // With 1.5 and no flips the factor would be -0.5, so it becomes 0.
  for (const Case& c : cases) {
    Configure({{"landingBoost", 3}, {"flipBoostMultiplierIncrease", c.increase}});
    Player& player = RacingPlayer();
    for (int i = 0; i < 150; ++i)
      Frame();  // let the clock pass the first rest
    // The case's fields are set after this call and no frame runs before Land, so the change in
    // speed comes from Land alone.
    player.LeaveGround(Mode::Normal);
    player.touching = c.touching;
    player.flipCount = c.flips;
    player.velocity = {0, -5, 50};
    // Despite its name the field holds the clock time of the last boost, not a duration.
    player.timeSinceLandingBoost = Time::time() - c.sinceLastBoost;
    player.Land(Mode::HalfPipe);
    EXPECT_NEAR(player.velocity.z, 50 + c.expectedBoost, 1e-4f)
        << "increase " << c.increase << " flips " << c.flips << " touching " << c.touching;
    engine.Destroy(player.gameObject());
    Frame();
  }
}

// --- culling, hidden opponents, currency

class FakeTrack : public testing_pawn::HandBuiltTrack {
 public:
  using HandBuiltTrack::HandBuiltTrack;
  std::vector<TrackPiece*> pieces;
  std::vector<GameObject*> shown;
  std::vector<TrackPiece*> AllTrackPieces() override { return pieces; }
  // Only notes the call; nothing is removed from the hidden list, which the test fills itself.
  void ShowHiddenOpponent(GameObject& opponent) override { shown.push_back(&opponent); }
};

class FakeOpponents : public RaceOpponents {
 public:
  std::vector<Pawn*> hidden;
  std::vector<Pawn*> HiddenOpponents() override { return hidden; }
};

class PlayerRaceServicesTest : public PlayerScene {
 protected:
  void SetUp() override {
    PlayerScene::SetUp();
    engine.context().Offer<RaceTrack>(track);
    engine.context().Offer<RaceOpponents>(opponents);
  }
  void TearDown() override {
    // The fakes are members of the test and are withdrawn while the engine still runs; the base
    // tear-down shuts it down.
    engine.context().Withdraw<RaceTrack>(track);
    engine.context().Withdraw<RaceOpponents>(opponents);
    PlayerScene::TearDown();
  }
  FakeTrack track{*this};
  FakeOpponents opponents;
};

TEST_F(PlayerRaceServicesTest, CullingShowsPiecesWithinTheDrawWindowsAndStopsAtTheFirstUnculledPiece) {
  struct Case {
    float start;
    float end;
    bool useCulling;
    bool activeBefore;
    bool activeAfter;
  };
  // Player at 1000 with a draw distance of 500 ahead and 50 behind.
  const std::vector<Case> cases{
      {0, 100, true, true, false},     {900, 960, true, false, true},   {990, 1010, true, false, false},
      {1400, 1499, true, false, true}, {1500, 1600, true, true, false}, {1600, 1700, false, true, true},
      {1700, 1800, true, true, true},
  };
  // A piece ending at 960 is shown, one starting at exactly 1500 is too far, and the one spanning
  // the player, 990..1010, is expected to stay inactive. The piece at 1600 does not use culling
  // and ends the walk, so the one at 1700 stays active although it is out of range.
  for (const Case& c : cases) {
    GameObject& object = engine.CreateObject("Culled piece");
    auto& piece = object.AddComponent<TrackPiece>();
    piece.startTrackPosition = c.start;
    piece.endTrackPosition = c.end;
    piece.useCulling = c.useCulling;
    object.SetActive(c.activeBefore);
    track.pieces.push_back(&piece);
  }
  Player& player = RacingPlayer();
  player.drawDistance = 500;
  player.position.z = 1000;
  player.CullTrackpieces();
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(track.pieces[i]->gameObject().activeSelf(), cases[i].activeAfter)
        << "piece " << cases[i].start << ".." << cases[i].end;
}

TEST_F(PlayerRaceServicesTest, HiddenOpponentsLessThan250AheadOrBehindAreRevealed) {
  Player& player = RacingPlayer({0, 0, 100});
  std::map<float, Pawn*> byDistance;
  // Seen from 100 these lie 50 behind and 249, 250 and 500 ahead; 250 itself is already too far.
  for (const float z : {50.0f, 349.0f, 350.0f, 600.0f}) {
    Pawn& hidden = engine.CreateObject("Hidden").AddComponent<Pawn>();
    hidden.position.z = z;
    hidden.isStatic = true;
    opponents.hidden.push_back(&hidden);
    // Keyed by track position, not by distance.
    byDistance[z] = &hidden;
  }
  // A player moving forward in this frame could bring the opponent at 350 within range.
  player.velocity = glm::vec3(0);
  Frame();
  EXPECT_EQ(track.shown,
            (std::vector<GameObject*>{&byDistance[50]->gameObject(), &byDistance[349]->gameObject()}));
}

TEST_F(PlayerControlTest, GainsWithinAStreakAreCreditedAndShownOnce) {
  Player& player = RacingPlayer();
  const double balance = Var::gameSaveData.GetCurrency(CurrencyType::Coins);
  player.AddCurrency(CurrencyType::Coins, 5);
  for (int i = 0; i < 10; ++i)
    Frame();  // 0.2 s
  player.AddCurrency(CurrencyType::Coins, 7);
  // The wait runs from the last gain: 0.48 s after the first and 0.28 s after the second nothing
  // is shown yet, and by 0.32 s one effect of 12 is.
  for (int i = 0; i < 14; ++i)
    Frame();  // 0.28 s
  EXPECT_TRUE(hud.currencyEffects.empty());
  Frame();
  Frame();
  ASSERT_EQ(hud.currencyEffects.size(), 1u);
  EXPECT_EQ(hud.currencyEffects[0].first, 12);
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), balance + 12);
}

}  // namespace
}  // namespace zeno
