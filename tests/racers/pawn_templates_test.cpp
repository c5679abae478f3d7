#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/content_pack.h"
#include "content/pawn_looks.h"
#include "content/pawn_skin_kit.h"
#include "platform/anim/rigged_mesh.h"
#include "platform/anim/vehicle_animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "racers/ragdoll.h"
#include "racers/thrown_rider.h"
#include "racers/wearable_pawn_skin.h"
#include "racers/wheel.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"
#include "registry/the.h"

namespace zeno {
namespace {

TEST(PawnTemplatesTest, EveryRacerIsWiredAndSeatsTheDefaultVehicleAndRider) {
  Engine engine;
  PhysicsWorld world;
  world.Attach(engine);
  const ContentPack& pack = ContentPack::Shared();
  const Template* vehicle = pack.Find(ContentPack::Category::PawnSkin, "Skateboard");
  const Template* rider = pack.Find(ContentPack::Category::CharSkin, "Stickman");
  ASSERT_NE(vehicle, nullptr);
  ASSERT_NE(rider, nullptr);
  for (const char* name : {"Player", "Opponent", "Boss", "TreasureBoss"}) {
    const Template* racer = pack.Find(ContentPack::Category::Other, name);
    ASSERT_NE(racer, nullptr) << name;
    GameObject& object = racer->Instantiate();
    auto* pawn = object.GetComponent<Pawn>();
    ASSERT_NE(pawn, nullptr) << name;
    EXPECT_TRUE(pawn->body && pawn->body->isKinematic()) << name;
    EXPECT_TRUE(pawn->collider && pawn->collider->simulated()) << name;
    EXPECT_TRUE(pawn->graphicsHolder && pawn->graphicsPivot && pawn->infoPoint && pawn->effects) << name;
    EXPECT_NE(pawn->pathSpace, nullptr) << name;

    pawn->SetSkin(vehicle);
    pawn->SetCharSkin(rider);
    ASSERT_NE(pawn->vehicleSkin, nullptr) << name;
    EXPECT_TRUE(pawn->vehicleSkin->transform().IsChildOf(*pawn->graphicsHolder)) << name;
    ASSERT_EQ(pawn->charSkins.size(), 1u) << name;
    ASSERT_NE(pawn->charSkins[0]->animator, nullptr) << name;
    EXPECT_EQ(pawn->charSkins[0]->animator->GetInteger(Pawn::POSTURE_ID),
              static_cast<int>(PawnSkin::CharacterPositionType::Skating))
        << name;
  }
  engine.Shutdown();
}

// A racer on the track's registry, as the scene has it, drawn as in the window.
class PawnLooksTest : public testing::Test {
 protected:
  void SetUp() override {
    world.Attach(engine);
    // As the window offers it: the looks that only show where frames are drawn move.
    engine.context().Offer<FrameDrawing>(drawn);
    pack.Fill(registry);
  }
  void TearDown() override { engine.Shutdown(); }

  Pawn& Racer() {
    return *pack.Find(ContentPack::Category::Other, "Opponent")->Instantiate().GetComponent<Pawn>();
  }
  const Template* Vehicle(const char* name = "Skateboard") {
    return pack.Find(ContentPack::Category::PawnSkin, name);
  }

  Engine engine;
  PhysicsWorld world;
  DrawnFrames drawn;
  const ContentPack& pack = ContentPack::Shared();
  // Offered as the scene's registry when it is made.
  ResourceManager& registry = engine.CreateObject("Registry").AddComponent<ResourceManager>();
};

TEST_F(PawnLooksTest, TheWheelsSpinWithTheDriveAndTheFrontOnesSteerInTheDrawnMesh) {
  Pawn& pawn = Racer();
  pawn.SetSkin(Vehicle());
  ASSERT_NE(pawn.vehicleSkin, nullptr);
  ASSERT_EQ(pawn.vehicleSkin->wheels.size(), 4u);
  auto* mesh = pawn.vehicleSkin->gameObject().GetComponent<RiggedMesh>();
  ASSERT_NE(mesh, nullptr);
  const std::vector<glm::vec3> before = mesh->mesh()->positions();

  pawn.accelerating = true;
  pawn.grounded = true;
  pawn.turnAmount = 20;
  // The pawn's graphics step spins them where frames are drawn.
  for (int frame = 0; frame < 30; ++frame)
    pawn.vehicleSkin->UpdateWheels(1.0f / 60);
  for (const Wheel* wheel : pawn.vehicleSkin->wheels) {
    // Accelerating: the spin nears full speed whatever the pawn's speed (here none).
    EXPECT_GT(wheel->spinSpeed, 0.9f * Wheel::DRIVE_SPIN_SPEED);
    const float yaw = glm::degrees(glm::eulerAngles(wheel->myTrans->localRotation()).y);
    EXPECT_NEAR(yaw, wheel->turning ? 20.0f : 0.0f, 0.5f);
  }
  const glm::quat spun = pawn.vehicleSkin->wheels[0]->wheelTransform->localRotation();
  pawn.vehicleSkin->UpdateWheels(1.0f / 60);
  EXPECT_GT(1 - std::abs(glm::dot(spun, pawn.vehicleSkin->wheels[0]->wheelTransform->localRotation())), 1e-4f)
      << "the wheel did not turn between two frames";
  mesh->Repose();
  EXPECT_NE(mesh->mesh()->positions(), before) << "the drawn wheels stayed put";

  // In the air the wheels run down.
  pawn.accelerating = pawn.grounded = false;
  for (int frame = 0; frame < 120; ++frame)
    pawn.vehicleSkin->UpdateWheels(1.0f / 60);
  EXPECT_LT(pawn.vehicleSkin->wheels[0]->spinSpeed, 0.1f * Wheel::DRIVE_SPIN_SPEED);
}

TEST_F(PawnLooksTest, TheBoardRocksLeansTucksAndSquashesAndCarriesItsRider) {
  Pawn& pawn = Racer();
  pawn.SetSkin(Vehicle());
  ASSERT_NE(pawn.vehicleSkin, nullptr);
  auto* animator = dynamic_cast<VehicleAnimator*>(pawn.vehicleSkin->animator);
  ASSERT_NE(animator, nullptr);
  ASSERT_FALSE(pawn.charSkins.empty());
  const Transform& model = *pawn.vehicleSkin->vehicleTransform;
  const Transform& seat = *pawn.vehicleSkin->charSkinHolders[0].transform;
  const glm::vec3 seatRest = seat.localPosition();
  // The pawn's graphics step tells the vehicle what the race did, then the vehicle plays it.
  const auto play = [&](float seconds, auto&& each) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      pawn.UpdateGraphics(1.0f / 60);
      animator->Advance(1.0f / 60);
      each();
    }
  };
  pawn.grounded = true;

  // Standing still, the board stays put; moving, it rocks on its wheels and the rider with it.
  play(1, [] {});
  EXPECT_NEAR(model.localPosition().y, 0, 1e-3f);
  pawn.StartMoving();
  pawn.localVelocity.z = 40;
  float low = 1, high = -1;
  play(2, [&] {
    low = std::min(low, model.localPosition().y);
    high = std::max(high, model.localPosition().y);
  });
  EXPECT_GT(high - low, VehicleAnimator::BOB_HEIGHT) << "no suspension bob while moving";
  EXPECT_NEAR(seat.localPosition().y - seatRest.y, model.localPosition().y, 1e-3f)
      << "the rider did not ride it";

  // A turn rolls the board (and the seat) the way the pawn itself leans.
  pawn.turnAmount = 30;
  play(1, [] {});
  const float roll = animator->roll();
  EXPECT_LT(roll, -3) << "no lean into the turn";
  EXPECT_NEAR(glm::dot(model.localRotation(), seat.localRotation()), 1, 1e-4f);
  pawn.turnAmount = 0;

  // A jump pops it and, in the air, the nose tucks up.
  pawn.Jump(20, Pawn::PhysicsMode::Normal);
  play(1, [] {});
  EXPECT_LT(animator->pitch(), 0.8f * VehicleAnimator::TUCK_PITCH) << "no tuck in the air";

  // A landing squashes the model flat for a moment, then it springs back.
  pawn.Land(Pawn::PhysicsMode::Normal);
  float flattest = 0;
  play(0.2f, [&] { flattest = std::min(flattest, model.localScale().y - 1); });
  EXPECT_LT(flattest, -0.08f) << "no squash on landing";
  play(1.5f, [] {});
  EXPECT_NEAR(animator->squash(), 0, 0.01f);
  EXPECT_NEAR(animator->pitch(), 0, 1);

  // A board put on while the pawn is under way rocks at once, not only after the next start.
  pawn.driving = true;
  pawn.SetSkin(Vehicle());
  ASSERT_NE(pawn.vehicleSkin, nullptr);
  EXPECT_TRUE(pawn.vehicleSkin->animator->GetBool(VehicleAnimator::MOVING_BOOL))
      << "the new board stands still";
}

TEST_F(PawnLooksTest, ACrashedRiderFliesAsABodyOfItsOwnComesToRestLyingOnTheGroundAndIsSeatedAgain) {
  engine.CreateObject("Ground").AddComponent<BoxCollider>(glm::vec3(200, 1, 200), glm::vec3(0, -0.5f, 0));
  Pawn& pawn = Racer();
  // Started, and standing still: only its rider moves here.
  engine.RunFrame(0);
  pawn.isStatic = true;
  pawn.SetSkin(Vehicle());
  ASSERT_FALSE(pawn.charSkins.empty());
  CharSkin& rider = *pawn.charSkins[0];
  pawn.transform().SetPosition({0, 1, 0});
  RigidBody* body = PawnRagdoll::BodyOf(rider);
  Collider* shape = PawnRagdoll::ColliderOf(rider);
  ASSERT_TRUE(body && shape) << "the rider has no body to be thrown as";
  EXPECT_FALSE(body->simulated() || shape->simulated()) << "a seated rider costs the physics world";

  // As a death does: the pawn's own sphere goes, its riders fly.
  pawn.collider->SetEnabled(false);
  PawnRagdoll::DetatchCharSkins(pawn);
  PawnRagdoll::Throw(pawn, {0, 6, 12}, 10);
  auto* flight = rider.gameObject().GetComponent<ThrownRider>();
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(body->simulated() && shape->simulated());
  EXPECT_TRUE(rider.transform().interpolated()) << "the drawn rider does not follow its body between steps";
  EXPECT_TRUE(rider.animator->GetBool(PawnRagdoll::LIMP_BOOL));
  float highest = 0, lowest = 10;
  for (int step = 0; step < 600 && !flight->resting(); ++step) {
    engine.RunFrame(20'000);
    highest = std::max(highest, rider.transform().position().y);
    lowest = std::min(lowest, rider.transform().position().y);
  }
  EXPECT_GT(highest, 2) << "it did not fly";
  EXPECT_GT(rider.transform().position().z, 5) << "it did not fly on";
  ASSERT_TRUE(flight->resting()) << "it never came to rest";
  // At rest it lies on the ground, not through it, and has left the world.
  const glm::vec3 along = rider.transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_LT(std::abs(along.y), 0.3f) << "the rider rests standing up";
  EXPECT_NEAR(body->worldCenterOfMass().y, PawnRagdoll::BODY_DEPTH / 2, 0.1f);
  EXPECT_GT(lowest, -0.2f) << "it sank through the ground";
  EXPECT_FALSE(body->simulated() || shape->simulated()) << "a rider lying still is still simulated";

  // Seated again, it rides: no flight, no limp limbs.
  PawnRagdoll::AttachCharSkins(pawn);
  EXPECT_EQ(rider.transform().parent(), pawn.vehicleSkin->charSkinHolders[0].transform);
  EXPECT_FALSE(flight->flying());
  EXPECT_FALSE(body->simulated());
  EXPECT_FALSE(rider.animator->GetBool(PawnRagdoll::LIMP_BOOL));
}

TEST_F(PawnLooksTest, AnEmptyRiderListLeavesTheVehicleUnridden) {
  registry.allCharSkins.clear();
  Pawn& pawn = Racer();
  pawn.SetSkin(Vehicle());
  ASSERT_NE(pawn.vehicleSkin, nullptr);
  EXPECT_TRUE(pawn.charSkins.empty());
  pawn.SetTeamSkin(registry.teamSkins.front());
  pawn.UpdateGraphics(1.0f / 60);
}

TEST_F(PawnLooksTest, TheTeamColourPaintsOnlyTheTeamPartsOfTheRiderAndTheVehicle) {
  ASSERT_GE(registry.teamSkins.size(), 8u) << "eight team colours";
  Pawn& pawn = Racer();
  const Template* red = registry.teamSkins[2];
  pawn.SetTeamSkin(red);
  pawn.SetSkin(Vehicle());
  ASSERT_FALSE(pawn.charSkins.empty());
  const auto& material = red->record<TeamSkin>()->material;
  const Transform& rider = pawn.charSkins[0]->transform();
  const auto painted = [&](GameObject& root, const std::vector<MeshRenderer*>& team) {
    ASSERT_FALSE(team.empty()) << root.name();
    int others = 0;
    for (MeshRenderer* part : root.GetComponentsInChildren<MeshRenderer>(true)) {
      // The vehicle carries its rider; each is checked on its own.
      if (&root != &rider.gameObject() && part->transform().IsChildOf(rider)) continue;
      const bool isTeam = std::find(team.begin(), team.end(), part) != team.end();
      EXPECT_EQ(part->sharedMaterialPtr() == material, isTeam) << part->gameObject().name();
      others += isTeam ? 0 : 1;
    }
    EXPECT_GT(others, 0) << root.name() << " is all team colour";
  };
  painted(pawn.vehicleSkin->gameObject(), pawn.vehicleSkin->teamColorRenderers);
  painted(pawn.charSkins[0]->gameObject(), pawn.charSkins[0]->teamColorRenderers);

  // A new colour (the shop's colour switch) repaints the seated riders, the vehicle and the trail.
  const Template* blue = registry.teamSkins[1];
  pawn.SetTeamSkin(blue);
  const TeamSkin& blueSkin = *blue->record<TeamSkin>();
  EXPECT_EQ(pawn.charSkins[0]->teamColorRenderers[0]->sharedMaterialPtr(), blueSkin.material);
  EXPECT_EQ(pawn.vehicleSkin->teamColorRenderers[0]->sharedMaterialPtr(), blueSkin.material);
  EXPECT_EQ(pawn.effects->defaultGradient.start, blueSkin.trailGradient.start);
}

TEST_F(PawnLooksTest, AWornVehicleHangsItsClothingOnTheFirstRidersBones) {
  PawnLooks looks;
  looks.AddVehicles(nlohmann::json::parse(R"({
    "colors": [{"name": "Pack", "rgb": [200, 60, 60]}],
    "vehicles": [{"name": "TestJetpack", "characterPosition": "Running", "seats": [{"at": [0, 0, 0]}],
      "clothing": [{"bone": "Chest", "parts": [{"draw": "Box", "size": ["0.4", "0.5", "0.2"], "color": "Pack"}]},
                   {"bone": "Tail", "parts": []}]}]})"),
                    "test");
  ContentPack own;
  PawnSkinKit::Register(own, looks);
  const Template* jetpack = own.Find(ContentPack::Category::PawnSkin, "TestJetpack");
  ASSERT_NE(jetpack, nullptr);
  Pawn& pawn = Racer();
  // An opponent dresses itself from the registry on its first frame; the jetpack comes after.
  engine.RunFrame(20'000);
  pawn.SetSkin(jetpack);
  auto* worn = dynamic_cast<WearablePawnSkin*>(pawn.vehicleSkin);
  ASSERT_NE(worn, nullptr);
  ASSERT_EQ(worn->clothingPieces.size(), 1u) << "a piece on an unknown limb is left out";
  ASSERT_FALSE(pawn.charSkins.empty());
  const Transform& piece = worn->clothingPieces[0]->transform();
  EXPECT_EQ(piece.parent(), pawn.charSkins[0]->Bone(CharSkin::CharLimbType::Chest));
  EXPECT_EQ(piece.localPosition(), glm::vec3(0));
  EXPECT_EQ(piece.localScale(), glm::vec3(ClothingPiece::WORN_SCALE));

  // A new rider wears the same pieces: they are not lost with the old one.
  const Ref<GameObject> kept(&worn->clothingPieces[0]->gameObject());
  pawn.SetCharSkin(pack.Find(ContentPack::Category::CharSkin, "Stickman"));
  for (int frame = 0; frame < 2; ++frame)
    engine.RunFrame(20'000);
  ASSERT_NE(kept.get(), nullptr) << "the clothing went with the old rider";
  ASSERT_EQ(pawn.charSkins.size(), 1u);
  EXPECT_EQ(kept->transform().parent(), pawn.charSkins[0]->Bone(CharSkin::CharLimbType::Chest));
}

}  // namespace
}  // namespace zeno
