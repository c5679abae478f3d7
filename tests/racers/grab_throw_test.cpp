#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "config/orvo_game_config.h"
#include "platform/physics/box_collider.h"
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
#include "track/prop.h"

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
    rider.pawnOwner = &pawn;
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

// A rider thrown off by a death knocks out the pawn it runs into for the pawn it came from: only the
// player's own rider earns the player the knock-out and its gems, and no rider knocks the player
// out. What it runs into on the way breaks.
TEST_F(GrabThrowTest, AThrownRiderKnocksOutWhatItHitsForThePawnItCameFrom) {
  struct Case {
    const char* name;
    bool playersRider;
    bool hitsPlayer;
    bool knockedOut;
    int knockoutsByPlayer;
  };
  // The player's own rider goes last: the player stays alive for the others.
  const Case cases[] = {
      {"an opponent's rider hits the player", false, true, false, 0},
      {"an opponent's rider hits another opponent", false, false, true, 0},
      {"the player's rider hits an opponent", true, false, true, 1},
  };
  // Pawns meet a rider with the sphere they sense the track with.
  const auto solid = [](Pawn& pawn) {
    pawn.body = &pawn.gameObject().AddComponent<RigidBody>();
    pawn.body->SetKinematic(true);
    pawn.collider = &pawn.gameObject().AddComponent<SphereCollider>(1.2f, glm::vec3(0, 1, 0));
  };
  solid(*player);
  for (const Case& c : cases) {
    // Near the player, where opponents race in full.
    const float z = player->position.z;
    Pawn& thrower = c.playersRider ? static_cast<Pawn&>(*player) : Enter(z + 4);
    Opponent* target = c.hitsPlayer ? nullptr : &Enter(z + 8);
    Pawn& hit = target ? static_cast<Pawn&>(*target) : static_cast<Pawn&>(*player);
    if (target) solid(*target);
    thrower.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
    ASSERT_TRUE(thrower.dead) << c.name;
    // Straight at the pawn, from just behind it (the test track runs along z), faster than it
    // drives away.
    CharSkin& rider = *thrower.charSkins.front();
    RigidBody& body = *rider.gameObject().GetComponent<RigidBody>();
    ASSERT_FALSE(body.isKinematic()) << c.name;
    body.SetUseGravity(false);
    rider.transform().SetPosition({0, 1, hit.position.z - 2});
    body.SetVelocity({0, 0, 150});
    body.SetAngularVelocity(glm::vec3(0));
    Seconds(0.3f);
    EXPECT_EQ(hit.dead, c.knockedOut) << c.name;
    if (target) {
      EXPECT_EQ(target->killedByPlayer, c.knockoutsByPlayer > 0) << c.name;
    }
    EXPECT_EQ(race->summary().knockoutsByPlayer, c.knockoutsByPlayer) << c.name;
  }
  const float gems = static_cast<float>(OrvoGameConfig::Current().currencyForKillingOpponent);
  EXPECT_FLOAT_EQ(player->gems, gems) << "only the player's own rider pays";

  // A seated rider meets nothing; a thrown one breaks the prop in its way for its pawn.
  Opponent& owner = Enter(player->position.z + 4);
  GameObject& crate = engine.CreateObject("Crate");
  crate.transform().SetPosition(owner.transform().position() + glm::vec3(0, 1, 3));
  crate.AddComponent<BoxCollider>(glm::vec3(2));
  crate.AddComponent<RigidBody>().SetKinematic(true);
  Prop& prop = crate.AddComponent<Prop>();
  prop.breakable = true;
  owner.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
  RigidBody& body = *owner.charSkins.front()->gameObject().GetComponent<RigidBody>();
  body.SetUseGravity(false);
  owner.charSkins.front()->transform().SetPosition(crate.transform().position() + glm::vec3(0, 0, -3));
  body.SetVelocity({0, 0, 20});
  Seconds(0.3f);
  EXPECT_TRUE(prop.broken);
}

}  // namespace
}  // namespace zeno
