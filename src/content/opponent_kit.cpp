#include "content/opponent_kit.h"

#include <array>
#include <memory>
#include <vector>

#include "content/content_pack.h"
#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "racers/pawn_animator.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"

namespace zeno {

namespace {

struct TeamColourEntry {
  const char* name;
  Color color;
};

// The first entry is the colour a new save starts with.
const std::array<TeamColourEntry, 8> TEAM_COLOURS{{
    {"Green", Color::FromBytes(70, 190, 80)},
    {"Blue", Color::FromBytes(60, 110, 230)},
    {"Red", Color::FromBytes(225, 60, 55)},
    {"Yellow", Color::FromBytes(245, 205, 50)},
    {"Purple", Color::FromBytes(150, 80, 200)},
    {"Orange", Color::FromBytes(245, 140, 40)},
    {"Pink", Color::FromBytes(240, 110, 170)},
    {"Cyan", Color::FromBytes(60, 200, 215)},
}};

const std::shared_ptr<Material>& CrownMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Crown");
  return material;
}

void CrownPart(GameObject& root, const char* name, const std::shared_ptr<Mesh>& mesh, const glm::vec3& at) {
  GameObject& part = root.engine().CreateObject(name, &root.transform());
  part.transform().SetLocalPosition(at);
  part.AddComponent<MeshFilter>(mesh);
  part.AddComponent<MeshRenderer>(CrownMaterial());
}

// A gold band with five points and a red jewel, floating above the leader's head.
void BuildCrown(GameObject& root) {
  static const Color gold = Color::FromBytes(250, 200, 40);
  static const auto band = Primitives::Cylinder(0.45f, 0.3f, 12, gold);
  static const auto point = Primitives::Box({0.14f, 0.3f, 0.14f}, gold);
  static const auto jewel = Primitives::Sphere(0.1f, 8, 4, Color::FromBytes(220, 30, 40));
  root.AddComponent<PawnAnimator>();
  CrownPart(root, "Band", band, {0, 0.15f, 0});
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 around = math::Euler(0, 72.0f * static_cast<float>(i), 0) * glm::vec3(0, 0, 0.4f);
    CrownPart(root, "Point", point, around + glm::vec3(0, 0.42f, 0));
  }
  CrownPart(root, "Jewel", jewel, {0, 0.18f, 0.46f});
}

TeamSkin MakeTeamColour(const TeamColourEntry& entry) {
  TeamSkin colour;
  colour.color = entry.color;
  colour.material = std::make_shared<Material>(Material::Shader::Simple, std::string("Team ") + entry.name);
  colour.material->SetColor(entry.color);
  // The trail starts in the team colour and thins to a lighter, clear tail.
  colour.trailGradient.start = entry.color.WithAlpha(0.85f);
  colour.trailGradient.middleAt = 0.45f;
  colour.trailGradient.middle = Color::Lerp(entry.color, Color::WHITE, 0.3f).WithAlpha(0.5f);
  colour.trailGradient.end = Color::Lerp(entry.color, Color::WHITE, 0.6f).WithAlpha(0);
  return colour;
}

}  // namespace

void RegisterOpponentKit(ContentPack& pack) {
  using Category = ContentPack::Category;
  std::vector<const Template*> colours;
  for (const TeamColourEntry& entry : TEAM_COLOURS)
    colours.push_back(pack.RegisterTemplate(Category::TeamSkin,
                                            Template(
                                                entry.name, [](GameObject&) {}, MakeTeamColour(entry))));
  const Template* crown = pack.RegisterTemplate(Category::Other, Template("crownPawnReward", BuildCrown));
  pack.AddFiller([colours, crown](ResourceManager& resources, const ContentPack&) {
    resources.templates.crownPawnReward = crown;
    // Item data that lists its own team colours wins; without it every pawn still gets a colour.
    if (resources.teamSkins.empty()) resources.teamSkins = colours;
  });
}

}  // namespace zeno
