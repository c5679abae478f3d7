#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "config/orvo_game_config.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/services/recording_services.h"
#include "racers/opponent.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_test_track.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "session/game_logic.h"
#include "startup/game_initializer.h"

namespace zeno {
namespace {

using testing_pawn::PawnTestScene;

// The player and opponents with one loose-able rider each, on the pawn tests' straight track, in
// the race state.
class GrabThrowTest : public testing::Test, public PawnTestScene {
 protected:
  void SetUp() override {
    wasInitialized = GameInitializer::initialized;
    GameInitializer::initialized = true;
    engine.Provide<GameServices>(&services);
    BuildStraight(6, 4, 10);
    race = &engine.CreateObject("RaceLogic").AddComponent<RaceLogic>();
    logic = &engine.CreateObject("GameLogic").AddComponent<GameLogic>();
    engine.RunFrame(0);
    logic->SetCurrentGameState(GameLogic::GameState::Gameplay);
    player = &Spawn<Player>({0, 0, 50});
    race->EnterPawn(player->gameObject(), {0, 0, 50}, true);
    Seat(*player);
  }
  void TearDown() override { GameInitializer::initialized = wasInitialized; }

  void Seat(Pawn& pawn) {
    GameObject& vehicle = engine.CreateObject("Vehicle", &pawn.transform());
    pawn.vehicleSkin = &vehicle.AddComponent<PawnSkin>();
    GameObject& seat = engine.CreateObject("Seat", &vehicle.transform());
    pawn.vehicleSkin->charSkinHolders.push_back({&seat.transform(), 0});
    GameObject& riderObject = engine.CreateObject("Rider", &seat.transform());
    auto& rider = riderObject.AddComponent<CharSkin>();
    rider.parentHolder = 0;
    riderObject.AddComponent<RigidBody>().SetKinematic(true);
    riderObject.AddComponent<SphereCollider>(0.5f).SetEnabled(false);
    pawn.charSkins.push_back(&rider);
    pawn.charsAttached = true;
  }
  Opponent& Enter(float z) {
    auto& opponent = Spawn<Opponent>({0, 0, z});
    race->EnterPawn(opponent.gameObject(), {0, 0, z}, false);
    Seat(opponent);
    return opponent;
  }
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

  RecordingGameServices services;
  bool wasInitialized = false;
  RaceLogic* race = nullptr;
  GameLogic* logic = nullptr;
  Player* player = nullptr;
};

TEST_F(GrabThrowTest, GrabKillsHoldsAndThrowsTheRiderThenPaysOnce) {
  Opponent& grabbed = Enter(52);
  Opponent& bystander = Enter(55);
  player->GrabThrowObject(grabbed);
  EXPECT_TRUE(player->grabThrowing);
  EXPECT_TRUE(grabbed.beingGrabbed);
  player->GrabThrowObject(bystander);
  EXPECT_FALSE(bystander.beingGrabbed) << "one grab at a time";

  Seconds(0.2f);
  EXPECT_TRUE(grabbed.dead);
  EXPECT_EQ(grabbed.deathType, Pawn::DeathType::BruhGrab);
  RigidBody& body = *grabbed.charSkins.front()->gameObject().GetComponent<RigidBody>();
  EXPECT_TRUE(body.isKinematic()) << "held in the player's hands";

  Seconds(0.8f);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_GT(glm::length(body.velocity()), 40) << "thrown ahead";
  EXPECT_TRUE(player->grabThrowing);

  Seconds(1.0f);
  EXPECT_FALSE(player->grabThrowing);
  EXPECT_TRUE(grabbed.killedByPlayer);
  EXPECT_FLOAT_EQ(player->gems, static_cast<float>(OrvoGameConfig::Current().currencyForKillingOpponent));
  EXPECT_EQ(race->summary().knockoutsByPlayer, 1);
}

TEST_F(GrabThrowTest, AGrabAtTheFinishMovesUpOnePlaceButNeverPastFirst) {
  struct Case {
    const char* name;
    int place;
    bool windowOpen;
    bool grabs;
    int placeAfter;
  };
  const Case cases[] = {
      {"third place moves up one", 3, true, true, 2},
      {"first place stays first", 1, true, true, 1},
      {"after the throw window nothing happens", 3, false, false, 3},
  };
  float z = 60;
  for (const Case& c : cases) {
    Opponent& grabbed = Enter(z += 20);
    Enter(z + 100);
    player->raceFinished = true;
    player->racePosition = c.place;
    logic->finishThrowTime = c.windowOpen;
    player->GrabThrowObject(grabbed);
    EXPECT_EQ(grabbed.beingGrabbed, c.grabs) << c.name;
    Seconds(2.5f);
    EXPECT_EQ(player->racePosition, c.placeAfter) << c.name;
    EXPECT_FALSE(player->grabThrowing) << c.name;
  }
}

}  // namespace
}  // namespace zeno
