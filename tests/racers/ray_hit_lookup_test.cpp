#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/opponent.h"
#include "racers/pawn.h"
#include "track/liquid.h"
#include "track/obstacle.h"
#include "track/surface.h"

namespace zeno {
namespace {

// What a racer's rays ask of what they hit: the surface standing for a collider and whether a pawn
// carries it. Both answer from lists of their own instead of casting every component on the way,
// and must answer as the casts do, on every object of a scene with pawns, bodies, surfaces of
// several kinds and components on their way out.
TEST(RayHitLookupTest, AnswersAsTheCastsDo) {
  Engine engine;
  std::vector<GameObject*> objects;
  const auto make = [&](const std::string& name, GameObject* parent) -> GameObject& {
    GameObject& o = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    // Inactive: nothing here is made, and inactive ones count for both lookups.
    if (!parent) o.SetActive(false);
    objects.push_back(&o);
    return o;
  };
  // A pawn carrying a prop, with the pawn's body on its root.
  GameObject& racer = make("racer", nullptr);
  racer.AddComponent<Opponent>();
  racer.AddComponent<RigidBody>().SetKinematic(true);
  GameObject& carried = make("carried", &racer);
  carried.AddComponent<BoxCollider>(glm::vec3(1));
  make("deeper", &carried).AddComponent<BoxCollider>(glm::vec3(1));
  // A track piece: a surface on its root, a derived one on a child, a body with its own surface.
  GameObject& piece = make("piece", nullptr);
  piece.AddComponent<Surface>();
  GameObject& lane = make("lane", &piece);
  lane.AddComponent<BoxCollider>(glm::vec3(1));
  GameObject& hazard = make("hazard", &piece);
  hazard.AddComponent<Obstacle>();
  hazard.AddComponent<Liquid>();
  make("hazard part", &hazard).AddComponent<BoxCollider>(glm::vec3(1));
  GameObject& crate = make("crate", &piece);
  crate.AddComponent<RigidBody>();
  crate.AddComponent<Liquid>();
  GameObject& lid = make("lid", &crate);
  lid.AddComponent<Obstacle>();
  lid.AddComponent<BoxCollider>(glm::vec3(1));
  // Bare scenery, and a pawn and a surface on their way out.
  make("rock", nullptr).AddComponent<BoxCollider>(glm::vec3(1));
  GameObject& wreck = make("wreck", nullptr);
  Opponent& leaving = wreck.AddComponent<Opponent>();
  Surface& fading = wreck.AddComponent<Surface>();
  make("wreck part", &wreck).AddComponent<BoxCollider>(glm::vec3(1));

  const auto check = [&](const std::string& when) {
    for (GameObject* o : objects) {
      EXPECT_EQ(Pawn::CarriedByAPawn(*o), o->GetComponentInParent<Pawn>(true) != nullptr)
          << o->name() << " " << when;
      if (const BoxCollider* c = o->GetComponent<BoxCollider>()) {
        EXPECT_EQ(Surface::Of(*c), c->FindComponent<Surface>()) << o->name() << " " << when;
      }
    }
  };
  check("as built");
  EXPECT_TRUE(Pawn::CarriedByAPawn(*objects[2]));
  EXPECT_EQ(Surface::Of(*lid.GetComponent<BoxCollider>()), crate.GetComponent<Surface>());
  engine.Destroy(leaving);
  engine.Destroy(fading);
  check("with two components on their way out");
}

}  // namespace
}  // namespace zeno
