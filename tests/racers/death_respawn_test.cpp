/*
 * Checks what happens to a pawn from its death to its return, and how opponents come to rest after
 * the finish. The fixture builds a straight track, enters opponents with a seated rider into a
 * RaceLogic and puts the game in the race state. Tests then call Death and look at the pawn, the
 * loosened rider and the recorded sounds, or step the engine until the pawn is alive again. The
 * rules for timed fills and for the respawn distance are also tested alone, as static functions of
 * PawnRaceEvents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/template.h"
#include "platform/services/recording_services.h"
#include "racers/opponent.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_test_track.h"
#include "racers/race_logic.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "session/game_logic.h"
#include "startup/game_initializer.h"

namespace zeno {
namespace {

using testing_pawn::PawnTestScene;

// Keeps just the names of the sounds, in the order played; position and the positioned flag are
// dropped, so no test here can depend on them.
class RecordingEffects : public RaceSoundRequests {
 public:
  void PlaySound(std::string_view sound, const glm::vec3& /*at*/, bool /*positioned*/) override {
    sounds.emplace_back(sound);
  }
  std::vector<std::string> sounds;
};

TEST(RespawnRulesTest, TimedFillsCompleteAtOnceWithoutADuration) {
  struct Case {
    float t, step, duration, expected;
  };
  // A fill adds step / duration and stops at 1: 0.5 + 0.1 / 1 gives 0.6, while 0.95 + 0.1 is cut
  // to 1. A zero or negative duration gives 1 even when the step is 0, so nothing is divided by
  // it.
  const Case cases[] = {
      {0, 0.02f, 0, 1}, {0, 0, 0, 1}, {0, 0.02f, -2, 1}, {0.5f, 0.1f, 1, 0.6f}, {0.95f, 0.1f, 1, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PawnRaceEvents::Advance(c.t, c.step, c.duration), c.expected) << c.duration;
}

// A race on the pawn tests' straight track (six pieces of 40, path 0 to 230), with a registry that
// has a crown, the race order object, a game state object in the race state and a recording of the
// sounds played. Opponents here carry one rider with a body, a collider and a renderer.
class RaceEventsTest : public testing::Test, public PawnTestScene {
 protected:
  void SetUp() override {
    // The flag is static and outlives the fixture, so its old value is kept here and put back in
    // TearDown.
    wasInitialized = GameInitializer::initialized;
    GameInitializer::initialized = true;
    engine.Provide<GameServices>(&services);
    engine.context().Offer<RaceSoundRequests>(effects);
    BuildStraight(6, 4, 10);
    resources = &engine.CreateObject("ResourceManager").AddComponent<ResourceManager>();
    resources->templates.crownPawnReward = &crown;
    race = &engine.CreateObject("RaceLogic").AddComponent<RaceLogic>();
    logic = &engine.CreateObject("GameLogic").AddComponent<GameLogic>();
    // A frame of zero length runs the new objects once without any race time passing before the
    // state changes.
    engine.RunFrame(0);
    logic->SetCurrentGameState(GameLogic::GameState::Gameplay);
  }
  void TearDown() override {
    engine.context().Withdraw<RaceSoundRequests>(effects);
    GameInitializer::initialized = wasInitialized;
  }

  // Builds the chain opponent, vehicle, seat, rider by hand. The rider's parentHolder of 0 is the
  // index of the one holder added here, which is how a respawn finds the seat again. The rider
  // starts as a seated one does, with a kinematic body and a disabled collider; the death tests
  // rely on this to see the body come loose.
  Opponent& Enter(const glm::vec3& at) {
    auto& opponent = Spawn<Opponent>(at);
    race->EnterPawn(opponent.gameObject(), at, false);
    GameObject& vehicle = engine.CreateObject("Vehicle", &opponent.transform());
    opponent.vehicleSkin = &vehicle.AddComponent<PawnSkin>();
    GameObject& seat = engine.CreateObject("Seat", &vehicle.transform());
    opponent.vehicleSkin->charSkinHolders.push_back({&seat.transform(), 0});
    GameObject& riderObject = engine.CreateObject("Rider", &seat.transform());
    auto& rider = riderObject.AddComponent<CharSkin>();
    rider.parentHolder = 0;
    riderObject.AddComponent<RigidBody>().SetKinematic(true);
    riderObject.AddComponent<SphereCollider>(0.5f).SetEnabled(false);
    riderObject.AddComponent<MeshRenderer>(riderMaterial);
    opponent.charSkins.push_back(&rider);
    opponent.charsAttached = true;
    return opponent;
  }
  static bool Crowned(const Pawn& pawn) { return pawn.rewardObject && pawn.rewardObject->activeSelf(); }
  // Frames until the pawn is alive again, or -1 after `limit` frames.
  int FramesUntilAlive(const Pawn& pawn, int limit) {
    // The step comes before the check, so the result is at least 1 even for a pawn already alive,
    // and callers can tell success from -1 by testing for more than 0.
    for (int i = 1; i <= limit; ++i) {
      Steps(1);
      if (!pawn.dead) return i;
    }
    return -1;
  }

  Template crown{"crownPawnReward", [](GameObject&) {}};
  std::shared_ptr<Material> riderMaterial = std::make_shared<Material>();
  RecordingGameServices services;
  RecordingEffects effects;
  bool wasInitialized = false;
  ResourceManager* resources = nullptr;
  RaceLogic* race = nullptr;
  GameLogic* logic = nullptr;
};

TEST_F(RaceEventsTest, EachDeathThrowsTheRiderItsOwnWay) {
  struct Case {
    Pawn::DeathType type;
    const char* sound;
    float kick;
    bool flashed;
  };
  const Case cases[] = {
      {Pawn::DeathType::Explosion, "vehicleKilled", 14, true},
      {Pawn::DeathType::BruhGrab, "grabObject", 25, true},
      {Pawn::DeathType::Fallout, "pawnFall", 0, false},
  };
  float z = 20;
  for (const Case& c : cases) {
    Opponent& opponent = Enter({0, 0, z += 30});
    CharSkin& rider = *opponent.charSkins.front();
    // Entering a pawn or an earlier row may have left sounds here, and the check below wants
    // exactly one.
    effects.sounds.clear();
    opponent.Death(glm::vec3(0, 1, 0), c.type, nullptr);
    EXPECT_TRUE(opponent.dead) << c.sound;
    EXPECT_EQ(opponent.deathType, c.type) << c.sound;
    EXPECT_EQ(opponent.velocity, glm::vec3(0)) << c.sound;
    EXPECT_EQ(effects.sounds, std::vector<std::string>{c.sound});
    EXPECT_FALSE(opponent.charsAttached) << c.sound;
    EXPECT_EQ(rider.transform().parent(), nullptr) << c.sound;
    RigidBody& body = *rider.gameObject().GetComponent<RigidBody>();
    EXPECT_FALSE(body.isKinematic()) << c.sound;
    // The upward velocity is the kick of the death type plus the 1 passed to Death: 15 for the
    // explosion, 26 for the grab and 1 for the fall.
    EXPECT_NEAR(body.velocity().y, c.kick + 1, 1e-3f) << c.sound;
    // The flash swaps the renderer's material for another, so comparing addresses is enough to see
    // it.
    const bool white =
        rider.gameObject().GetComponent<MeshRenderer>()->sharedMaterial() != riderMaterial.get();
    EXPECT_EQ(white, c.flashed) << c.sound;
  }
}

TEST_F(RaceEventsTest, ADeathWhileDownOrFarAwayDoesNothing) {
  Opponent& down = Enter({0, 0, 50});
  down.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
  Opponent& far = Enter({0, 0, 90});
  far.cheapMode = true;
  // The first death of this pawn was real and made a sound; only what follows must stay silent.
  effects.sounds.clear();
  down.Death(glm::vec3(0), Pawn::DeathType::Fallout, nullptr);
  far.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
  EXPECT_TRUE(effects.sounds.empty());
  EXPECT_EQ(down.deathType, Pawn::DeathType::Explosion);
  EXPECT_FALSE(far.dead);
}

TEST_F(RaceEventsTest, RespawnComesBackBehindAndNeverOverAHole) {
  struct Case {
    const char* name;
    std::vector<int> holePieces;
    float deathZ, expected;
  };
  // Pieces are 40 long with nodes 10 apart, and the first choice is 100 behind the death. From 190
  // that is 90, on piece 2 (80 to 120). If it is a hole, the pawn goes just past the start of
  // piece 3, to 120.5. If pieces 2 to 5 are all holes, it goes back to the last node of piece 1,
  // at 70.
  const Case cases[] = {
      {"100 behind", {}, 180, 80},
      {"near the start it stops at the first node", {}, 50, 0},
      {"a hole moves it on to the next piece that allows it", {2}, 190, 120.5f},
      {"with holes to the end it goes back to the last one that allows it", {2, 3, 4, 5}, 190, 70},
      {"with nowhere to go it keeps the first choice", {0, 1, 2, 3, 4, 5}, 190, 90},
  };
  for (const Case& c : cases) {
    // All rows share the same pieces, so the holes of the previous row are undone first.
    for (TrackPiece* piece : pieces)
      piece->canRespawnOn = true;
    for (int hole : c.holePieces)
      pieces[static_cast<size_t>(hole)]->canRespawnOn = false;
    EXPECT_FLOAT_EQ(PawnRaceEvents::RespawnDistance(nodes, c.deathZ), c.expected) << c.name;
  }
}

TEST_F(RaceEventsTest, ZeroRespawnTimeBringsThePawnBackAtOnceOnSolidGround) {
  services.SetConfig({{"opponentRespawnTime", 0}});
  pieces[2]->canRespawnOn = false;
  // Dying at 190 aims for 90, on the hole made above, so the pawn should come back at 120.5.
  Opponent& opponent = Enter({3, 0, 190});
  opponent.inLiquid = true;
  opponent.Death(glm::vec3(0), Pawn::DeathType::Fallout, nullptr);
  EXPECT_FALSE(opponent.inLiquid) << "a pawn dying in a liquid leaves it";
  const int frames = FramesUntilAlive(opponent, 50);
  ASSERT_GT(frames, 0) << "stays dead";
  // The two phases take 0.6 s, or 30 steps of 0.02 s; the limit leaves ten to spare.
  EXPECT_LE(frames, 40) << "0.5 s to move back and 0.1 s to settle";
  EXPECT_FLOAT_EQ(opponent.position.z, 120.5f);
  EXPECT_LE(std::fabs(opponent.position.x), PawnRaceEvents::RESPAWN_LATERAL_RANGE);
  EXPECT_TRUE(opponent.charsAttached);
  EXPECT_EQ(opponent.charSkins.front()->transform().parent(),
            opponent.vehicleSkin->charSkinHolders[0].transform);
  EXPECT_TRUE(opponent.charSkins.front()->gameObject().GetComponent<RigidBody>()->isKinematic());
}

TEST_F(RaceEventsTest, TheLeaderLosesItsCrownAtDeathAndOnlyANewPlaceBringsItBack) {
  services.SetConfig({{"opponentRespawnTime", 0}});
  Opponent& leader = Enter({0, 0, 150});
  Opponent& other = Enter({0, 0, 10});
  race->SortAndPlace();
  ASSERT_TRUE(Crowned(leader));
  leader.Death(glm::vec3(0), Pawn::DeathType::Explosion, nullptr);
  ASSERT_GT(FramesUntilAlive(leader, 50), 0);
  // Progress is written by hand so that the order does not depend on how far back the respawn put
  // the leader.
  leader.raceProgress = 1;
  other.raceProgress = 0;
  race->SortAndPlace();
  EXPECT_EQ(leader.racePosition, 1);
  EXPECT_FALSE(Crowned(leader)) << "still place 1: no change, no crown";
  // The leader drops to second and then returns to first, because the crown is given on a change
  // of place and not for holding first.
  other.raceProgress = 1;
  leader.raceProgress = 0;
  race->SortAndPlace();
  leader.raceProgress = 1;
  other.raceProgress = 0;
  race->SortAndPlace();
  EXPECT_TRUE(Crowned(leader));
}

TEST_F(RaceEventsTest, FinishRunOutEndsWithEveryOpponentStoppedPastTheLine) {
  // A draw in which two of the stop points fall within a pawn of each other.
  Random::InitState(0);
  nodes[16]->nodeType = PathNode::PathNodeType::Finish;
  std::vector<Opponent*> field;
  // The starts are staggered at 132, 120 and 108, so the first opponent entered leads and should
  // finish first.
  for (float x : {-6.0f, 0.0f, 6.0f}) {
    Opponent& opponent = Enter({x, 0, 120 - 2 * x});
    opponent.driving = true;
    opponent.velocity.z = 60;
    field.push_back(&opponent);
  }
  Steps(1000);
  for (const Opponent* opponent : field) {
    EXPECT_TRUE(opponent->raceFinished) << opponent->pawnName;
    EXPECT_TRUE(opponent->isStatic) << opponent->pawnName;
    EXPECT_EQ(opponent->velocity, glm::vec3(0)) << opponent->pawnName;
    // Stop points lie 6 to 30 past 180, and FINISH_NEAR is how far short of or beyond its point a
    // pawn may halt.
    EXPECT_GE(opponent->position.z, 180 + 6 - PawnRaceEvents::FINISH_NEAR) << opponent->pawnName;
    EXPECT_LE(opponent->position.z, 180 + 30 + PawnRaceEvents::FINISH_NEAR) << opponent->pawnName;
  }
  const std::vector<std::string> order = race->summary().finishingOrder;
  // This has to stop the test on a wrong size, since front() on an empty vector is undefined.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.front(), field.front()->pawnName) << "the one that started furthest ahead";
}

}  // namespace
}  // namespace zeno
