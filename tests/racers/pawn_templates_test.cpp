#include <gtest/gtest.h>

#include <string>

#include "content/content_pack.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "racers/pawn.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"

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

}  // namespace
}  // namespace zeno
