#include "content/pawn_templates.h"

#include <glm/vec3.hpp>
#include <memory>

#include "content/content_pack.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "racers/boss.h"
#include "racers/opponent.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/treasure_boss.h"
#include "registry/resource_manager.h"

namespace zeno {

namespace {

// The pawn's sensing sphere: big enough to meet pickups and liquids, small enough to pass between
// props the wall rays already handle.
constexpr float PAWN_COLLIDER_RADIUS = 1.2f;

const std::shared_ptr<Material>& SharedMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Racer");
  return material;
}

// A child object showing `mesh`, placed in its parent's space.
GameObject& Part(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh, const glm::vec3& at,
                 const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
  GameObject& part = parent.engine().CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(at);
  part.transform().SetLocalRotation(rotation);
  part.AddComponent<MeshFilter>(mesh);
  part.AddComponent<MeshRenderer>(SharedMaterial());
  return part;
}

// --- the default vehicle: a skateboard with four wheels and one standing rider

void BuildSkateboard(GameObject& root) {
  static const auto deck = Primitives::Box({0.9f, 0.12f, 2.6f}, Color::FromBytes(230, 120, 40));
  static const auto truck = Primitives::Box({0.8f, 0.1f, 0.2f}, Color::FromBytes(180, 180, 190));
  static const auto wheel = Primitives::Cylinder(0.16f, 0.14f, 10, Color::FromBytes(250, 240, 200));
  auto& skin = root.AddComponent<PawnSkin>();
  skin.category = PawnSkin::VehicleCategory::Board;
  skin.characterPosition = PawnSkin::CharacterPositionType::Skating;
  skin.infoPointOffset = {0, 2.6f, 0};
  skin.animator = &root.AddComponent<PawnAnimator>();
  Part(root, "Deck", deck, {0, 0.38f, 0});
  for (float z : {-0.85f, 0.85f})
    Part(root, "Truck", truck, {0, 0.27f, z});
  const glm::quat sideways = math::Euler(0, 0, 90);
  for (float x : {-0.42f, 0.42f})
    for (float z : {-0.85f, 0.85f})
      Part(root, "Wheel", wheel, {x, 0.16f, z}, sideways);
  GameObject& seat = root.engine().CreateObject("Rider Seat", &root.transform());
  seat.transform().SetLocalPosition({0, 0.44f, 0});
  skin.charSkinHolders.push_back({&seat.transform(), 0});
}

// --- the default rider: a stick figure with a head the info point can follow

void BuildStickman(GameObject& root) {
  static const auto limb = Primitives::Box({0.16f, 0.8f, 0.16f}, Color::FromBytes(60, 70, 90));
  static const auto torso = Primitives::Box({0.5f, 0.7f, 0.3f}, Color::FromBytes(70, 140, 230));
  static const auto head = Primitives::Sphere(0.22f, 10, 6, Color::FromBytes(250, 215, 180));
  auto& rider = root.AddComponent<CharSkin>();
  rider.animator = &root.AddComponent<PawnAnimator>();
  for (float x : {-0.15f, 0.15f})
    Part(root, "Leg", limb, {x, 0.4f, 0});
  Part(root, "Torso", torso, {0, 1.15f, 0});
  for (float x : {-0.36f, 0.36f})
    Part(root, "Arm", limb, {x, 1.1f, 0}, math::Euler(0, 0, x < 0 ? -12.0f : 12.0f));
  GameObject& headObject = Part(root, "Head", head, {0, 1.75f, 0});
  rider.headCenter = &headObject.transform();
  rider.infoPointOffset = {0, 0.6f, 0};
}

// --- pawns

GameObject& Child(GameObject& parent, const char* name) {
  return parent.engine().CreateObject(name, &parent.transform());
}

// The parts every racer has, wired into its pawn component. `size` scales the graphics.
void WirePawn(GameObject& root, Pawn& pawn, float size) {
  auto& body = root.AddComponent<RigidBody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  pawn.body = &body;
  pawn.collider =
      &root.AddComponent<SphereCollider>(PAWN_COLLIDER_RADIUS * size, glm::vec3(0, 1.0f * size, 0));
  GameObject& pivot = Child(root, "Graphics Pivot");
  pivot.transform().SetLocalScale(glm::vec3(size));
  pawn.graphicsPivot = &pivot.transform();
  pawn.graphicsHolder = &Child(pivot, "Graphics Holder").transform();
  pawn.infoPoint = &Child(root, "Info Point").transform();
  GameObject& effectsObject = Child(root, "Effects");
  auto& effects = effectsObject.AddComponent<PawnEffects>();
  effects.owner = &pawn;
  effects.trailObject = &Child(effectsObject, "Trail");
  pawn.effects = &effects;
}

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
  pack.RegisterTemplate(Category::PawnSkin, Template("Skateboard", BuildSkateboard));
  pack.RegisterTemplate(Category::CharSkin, Template("Stickman", BuildStickman));
  const Template* player = pack.RegisterTemplate(Category::Other, Template("Player", PawnBuilder<Player>(1)));
  const Template* opponent =
      pack.RegisterTemplate(Category::Other, Template("Opponent", PawnBuilder<Opponent>(1)));
  const Template* boss = pack.RegisterTemplate(Category::Other, Template("Boss", PawnBuilder<Boss>(1.6f)));
  const Template* treasureBoss =
      pack.RegisterTemplate(Category::Other, Template("TreasureBoss", PawnBuilder<TreasureBoss>(1.0f)));
  pack.AddFiller([player, opponent, boss, treasureBoss](ResourceManager& resources, const ContentPack&) {
    resources.templates.player = player;
    resources.templates.opponent = opponent;
    resources.templates.boss = boss;
    resources.templates.treasureBoss = treasureBoss;
  });
}

}  // namespace zeno
