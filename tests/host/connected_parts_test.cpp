#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/time/time.h"
#include "racers/game_camera.h"
#include "racers/opponent.h"
#include "racers/pawn_char_skin.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/team_skin.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/prop.h"
#include "track/prop_skin.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

// The game as a player starts it, through the host, racing a generated level with breakable props
// under the autopilot. Nothing is installed by the test: whatever is connected here is connected in
// the game.
class ConnectedPartsTest : public testing::Test {
 protected:
  void SetUp() override {
    GameHost::Options options;
    options.seed = 4;
    options.servicesStartSeconds = 0;
    options.autopilot = true;
    host.emplace(options);
    ASSERT_TRUE(host->Boot());
    ASSERT_TRUE(host->RunToMainMenu());
    // Past the tutorials, where the levels are generated and carry breakable gates.
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    pack.allTutorialsFinished = true;
    pack.overallLevel = 6;
    pack.basicLevel = 6;
    // A player this far has been asked for a rating already.
    Var::gameSaveData.showedRateUs = true;
    ASSERT_TRUE(host->Reload());
  }
  void TearDown() override {
    host.reset();
    ZenoRallyInitializer::ResetStaticData();
  }
  void Seconds(double seconds) {
    const float until = Time::time() + static_cast<float>(seconds);
    while (Time::time() < until)
      host->Frame();
  }
  // A breakable prop of the track that shakes the camera and whose skin has a break effect.
  static Prop* ShatteringProp() {
    for (Prop* prop : The::world->track->props)
      if (prop && prop->breakable && !prop->broken && prop->shakeCameraOnBreak && prop->skin &&
          prop->skin->breakEffect && !prop->skin->breakSound.empty())
        return prop;
    return nullptr;
  }

  testing_support::FreshSaveFolder folder{"zeno-connected"};
  std::optional<GameHost> host;
};

// Debris flies only where frames are drawn: were it floor or wall to the racers' rays, a race in
// the window would play differently from the same race headless.
TEST_F(ConnectedPartsTest, DebrisIsNeitherFloorNorWallToTheRacersRays) {
  Player* player = The::player.get();
  PhysicsWorld* world = host->engine().Get<PhysicsWorld>();
  ASSERT_TRUE(player && world && The::gameLogic);
  const glm::vec3 at = player->transform().position();
  GameObject& piece = host->engine().CreateObject("Debris");
  piece.SetLayer(Player::DEBRIS_LAYER);
  piece.transform().SetPosition(at + glm::vec3(0, 1.5f, 0));
  BoxCollider& box = piece.AddComponent<BoxCollider>(glm::vec3(3));
  world->SyncTransforms();
  const glm::vec3 down(0, -1, 0);
  ASSERT_TRUE(world->Raycast(at + glm::vec3(0, 4, 0), down, 10, PhysicsLayers::ALL))
      << "the box is not there";
  for (const LayerMask mask : {The::gameLogic->groundLayers, The::gameLogic->solidLayers}) {
    const auto hit = world->Raycast(at + glm::vec3(0, 4, 0), down, 10, mask);
    EXPECT_TRUE(!hit || hit->collider != &box);
  }
}

// The player knocks debris away as it rides into it; that only happens where frames are drawn,
// so the kick must draw none of the race's shared random numbers.
TEST_F(ConnectedPartsTest, KnockingDebrisAwayLeavesTheRacesRandomNumbersAlone) {
  ASSERT_TRUE(host->StartRace());
  Seconds(1);
  Player* player = The::player.get();
  ASSERT_NE(player, nullptr);
  GameObject& piece = host->engine().CreateObject("Debris");
  piece.SetLayer(Player::DEBRIS_LAYER);
  Collision collision;
  collision.collider = &piece.AddComponent<BoxCollider>(glm::vec3(0.5f));
  collision.body = &piece.AddComponent<RigidBody>();
  player->velocity.z = 20;
  const RandomStream::State before = Random::shared().state();
  player->OnCollisionEnter(collision);
  const RandomStream::State after = Random::shared().state();
  EXPECT_GT(glm::length(collision.body->angularVelocity()), 1.0f) << "the debris was not knocked";
  EXPECT_TRUE(before.x == after.x && before.y == after.y && before.z == after.z && before.w == after.w);
}

TEST_F(ConnectedPartsTest, TheRaceSceneHoldsTheTextTableAndPaintsThePlayerInTheSavedColour) {
  ASSERT_TRUE(host->StartRace());
  Seconds(1);
  // The text table lives in the scene, and a label of the game's own table reads through it.
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(host->engine().FindComponent<LocalizationManager>(), manager);
  EXPECT_FALSE(manager->localizedData.localizations.empty());
  auto& label = host->engine().CreateObject("Label").AddComponent<LocalizedText>();
  label.key = "play";
  Seconds(0.1);
  EXPECT_EQ(label.text(), manager->GetLocalizedValue("play"));
  EXPECT_NE(label.text(), LocalizationManager::MISSING_TEXT_STRING);

  // The player wears the saved team colour on every rider.
  Player* player = The::player.get();
  ASSERT_NE(player, nullptr);
  const Template* saved = Var::GetTeamSkinByName(Var::gameSaveData.teamSkin);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(player->teamSkin, saved);
  const auto* colour = saved->record<TeamSkin>();
  ASSERT_NE(colour, nullptr);
  ASSERT_FALSE(player->charSkins.empty());
  for (CharSkin* rider : player->charSkins) {
    ASSERT_FALSE(rider->teamColorRenderers.empty());
    for (MeshRenderer* renderer : rider->teamColorRenderers)
      EXPECT_EQ(renderer->sharedMaterials().front(), colour->material) << renderer->gameObject().name();
  }
}

TEST_F(ConnectedPartsTest, APropThePlayerBreaksShakesFlashesSoundsAndLeavesItsDebrisBehind) {
  ASSERT_TRUE(host->StartRace());
  Seconds(1);
  Prop* prop = ShatteringProp();
  ASSERT_NE(prop, nullptr) << "the level has no breakable prop";
  Player* player = The::player.get();
  GameCamera* camera = The::camera.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(camera, nullptr);
  GameObject& effect = *prop->skin->breakEffect;

  // What the player's collision does at speed.
  prop->Break({0, 5, 40}, player);
  const float brokeAt = Time::time();
  EXPECT_FALSE(prop->gameObject().activeSelf());
  EXPECT_EQ(effect.transform().parent(), The::world->garbageHolder) << "the debris outlives the hidden prop";
  EXPECT_TRUE(effect.activeInHierarchy());
  for (MeshRenderer* renderer : effect.GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_EQ(renderer->sharedMaterials().front(), GameLogic::WhiteFlashMaterial());
  EXPECT_FLOAT_EQ(The::gameLogic->lastPlayedDestroySoundTime, brokeAt);

  Seconds(0.1);
  EXPECT_NE(camera->shakeOffset, glm::vec3(0)) << "the camera shakes";
  for (MeshRenderer* renderer : effect.GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_NE(renderer->sharedMaterials().front(), GameLogic::WhiteFlashMaterial()) << "the flash ends";

  // A second break right after is silent: the stamp stays.
  Prop* next = ShatteringProp();
  if (next && next != prop) {
    next->Break({0, 5, 40}, player);
    EXPECT_FLOAT_EQ(The::gameLogic->lastPlayedDestroySoundTime, brokeAt);
  }
}

// A rider thrown off in a race flies in the race's own physics steps, headless as here: the pawn it
// runs into is knocked out for the pawn the rider came from, so only the player's own rider earns
// the player the knock-out.
TEST_F(ConnectedPartsTest, AThrownRiderKnocksOutThePawnItFliesIntoForThePawnItCameFrom) {
  ASSERT_TRUE(host->StartRace());
  Seconds(3);
  Player* player = The::player.get();
  RaceLogic* race = The::raceLogic.get();
  ASSERT_TRUE(player && race);
  std::vector<Opponent*> used;
  // An opponent racing in full (near the player, where pawns are not cheap) and not used before.
  const auto racing = [&]() -> Opponent* {
    for (Opponent* o : race->opponents)
      if (o && !o->dead && !o->cheapMode && !o->raceFinished && o->gameObject().activeInHierarchy() &&
          std::find(used.begin(), used.end(), o) == used.end()) {
        used.push_back(o);
        return o;
      }
    return nullptr;
  };
  struct Case {
    const char* name;
    bool playersRider;
  };
  // The player's own rider last: the player is down for a moment after it.
  for (const Case& c : {Case{"an opponent's rider", false}, Case{"the player's rider", true}}) {
    Pawn* thrower = c.playersRider ? static_cast<Pawn*>(player) : racing();
    Opponent* target = racing();
    ASSERT_TRUE(thrower && target) << c.name << ": too few opponents near the player";
    ASSERT_FALSE(thrower->dead) << c.name;
    // The thrower on the floor in the middle of the track for a moment (an opponent one ahead of the
    // player), then the target just ahead of it, on its line and as fast.
    thrower->SetPositionOnTrack({0, 0, player->position.z + (c.playersRider ? 0.0f : 20.0f)});
    Seconds(0.5);
    target->SetPositionOnTrack(thrower->position + glm::vec3(0, 0, 5));
    target->velocity = thrower->velocity;
    Seconds(0.05);
    const int knockouts = race->summary().knockoutsByPlayer;
    // Thrown straight at it, 60 faster than it drives: a death throws riders with their pawn's
    // velocity and an upward kick, so the pushed velocity takes both back.
    ASSERT_FALSE(thrower->charSkins.empty()) << c.name;
    // From the middle of the rider's body to the middle of the pawn's sphere.
    const Transform& rider = thrower->charSkins.front()->transform();
    const glm::vec3 at = target->transform().TransformPoint({0, 1, 0}) - rider.TransformPoint({0, 1, 0});
    const glm::vec3 flight = target->worldSpaceVelocity + glm::normalize(at) * 60.0f;
    thrower->Death(flight - thrower->worldSpaceVelocity - glm::vec3(0, 14, 0), Pawn::DeathType::Explosion,
                   nullptr);
    ASSERT_TRUE(thrower->dead) << c.name;
    Seconds(0.5);
    EXPECT_TRUE(target->dead) << c.name << ": the rider knocked nothing out";
    EXPECT_EQ(target->deathType, Pawn::DeathType::Explosion) << c.name;
    EXPECT_EQ(target->killedByPlayer, c.playersRider) << c.name;
    EXPECT_EQ(race->summary().knockoutsByPlayer - knockouts, c.playersRider ? 1 : 0) << c.name;
    // Every loose rider is seated again once its pawn is back.
    Seconds(4);
  }
}

}  // namespace
}  // namespace zeno
