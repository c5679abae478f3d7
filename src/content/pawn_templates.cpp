/*
 * Describes the racers as templates. A builder adds the racer's own component to a root object,
 * then WirePawn hangs the common components and children on it and stores pointers to them in the
 * pawn. RegisterPawnTemplates registers one template per racer class and queues a filler that
 * hands the template pointers to the resource manager.
 */
#include "content/pawn_templates.h"

#include <glm/vec3.hpp>
#include <memory>

#include "content/content_pack.h"
#include "content/pawn_skin_kit.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "racers/boss.h"
#include "racers/opponent.h"
#include "racers/pawn_effects.h"
#include "racers/player.h"
#include "racers/treasure_boss.h"
#include "registry/resource_manager.h"

namespace zeno {

namespace {

// The pawn's sensing sphere: big enough to meet pickups and liquids, small enough to pass between
// props the wall rays already handle.
constexpr float PAWN_COLLIDER_RADIUS = 1.2f;
// About the width of a board.
constexpr float TRAIL_WIDTH = 0.8f;

// --- pawns

GameObject& Child(GameObject& parent, const char* name) {
  return parent.engine().CreateObject(name, &parent.transform());
}

// The parts every racer has, wired into its pawn component. `size` scales the graphics.
void WirePawn(GameObject& root, Pawn& pawn, float size) {
  auto& body = root.AddComponent<RigidBody>();
  // A kinematic body is moved through its transform, not by forces or gravity.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  pawn.body = &body;
  // Radius and centre height scale together: at size 1 the sphere spans heights -0.2 to 2.2, at
  // size 1.6 it spans -0.32 to 3.52.
  pawn.collider =
      &root.AddComponent<SphereCollider>(PAWN_COLLIDER_RADIUS * size, glm::vec3(0, 1.0f * size, 0));
  GameObject& pivot = Child(root, "Graphics Pivot");
  // The scale sits on the pivot, not the root, so the info point and the effects stay unscaled;
  // the trail width is therefore multiplied by size separately.
  pivot.transform().SetLocalScale(glm::vec3(size));
  pawn.graphicsPivot = &pivot.transform();
  pawn.graphicsHolder = &Child(pivot, "Graphics Holder").transform();
  pawn.infoPoint = &Child(root, "Info Point").transform();
  GameObject& effectsObject = Child(root, "Effects");
  auto& effects = effectsObject.AddComponent<PawnEffects>();
  effects.owner = &pawn;
  effects.trailObject = &Child(effectsObject, "Trail");
  auto& trail = effects.trailObject->AddComponent<TrailRenderer>();
  trail.width = TRAIL_WIDTH * size;
  trail.widthEnd = 0.25f;
  trail.minVertexDistance = 0.3f;
  trail.time = effects.trailTime;
  effects.trailRenderer = &trail;
  pawn.effects = &effects;
}

// P has to be a Pawn, as WirePawn takes it as one. The size is captured by value because the
// builder outlives this call.
template <class P>
Template::Builder PawnBuilder(float size) {
  return [size](GameObject& root) {
    auto& pawn = root.AddComponent<P>();
    WirePawn(root, pawn, size);
  };
}

}  // namespace

void RegisterPawnTemplates(ContentPack& pack) {
  using Category = ContentPack::Category;
  PawnSkinKit::Register(pack);
  const Template* player = pack.RegisterTemplate(Category::Other, Template("Player", PawnBuilder<Player>(1)));
  const Template* opponent =
      pack.RegisterTemplate(Category::Other, Template("Opponent", PawnBuilder<Opponent>(1)));
  const Template* boss = pack.RegisterTemplate(Category::Other, Template("Boss", PawnBuilder<Boss>(1.6f)));
  const Template* treasureBoss =
      pack.RegisterTemplate(Category::Other, Template("TreasureBoss", PawnBuilder<TreasureBoss>(1.0f)));
  // The pointers are captured by value, so the templates must stay at the same address until the
  // filler runs.
  pack.AddFiller([player, opponent, boss, treasureBoss](ResourceManager& resources, const ContentPack&) {
    resources.templates.player = player;
    resources.templates.opponent = opponent;
    resources.templates.boss = boss;
    resources.templates.treasureBoss = treasureBoss;
  });
}

}  // namespace zeno
