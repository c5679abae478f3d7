#include "content/opponent_kit.h"

#include <array>
#include <memory>
#include <vector>

#include "content/content_pack.h"
#include "content/track_low_poly.h"
#include "platform/anim/show_hide_animator.h"
#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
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

// A gold band with five spikes tipped with pearls and a ring of jewels, in one mesh, floating and
// turning above the leader's head; it pops in when a pawn takes the lead.
std::shared_ptr<Mesh> CrownMesh() {
  const Color gold = Color::FromBytes(255, 200, 40), deep = Color::FromBytes(215, 150, 20);
  const Color pearl = Color::FromBytes(255, 250, 235);
  const Color jewels[] = {Color::FromBytes(225, 30, 45), Color::FromBytes(40, 110, 235)};
  LowPoly mesh;
  mesh.Cylinder({0, 0, 0}, 0.46f, 0.5f, 0.3f, 14, gold);
  mesh.Cylinder({0, -0.02f, 0}, 0.48f, 0.48f, 0.06f, 14, deep);
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 around = math::Euler(0, 72.0f * static_cast<float>(i), 0) * glm::vec3(0, 0, 0.4f);
    mesh.Cylinder(around + glm::vec3(0, 0.28f, 0), 0.13f, 0, 0.34f, 5, gold);
    mesh.Ball(around * 1.02f + glm::vec3(0, 0.64f, 0), 0.06f, pearl);
    const glm::vec3 front = math::Euler(0, 72.0f * static_cast<float>(i) + 36, 0) * glm::vec3(0, 0, 0.49f);
    mesh.Ball(front + glm::vec3(0, 0.15f, 0), 0.07f, jewels[i % 2]);
  }
  return mesh.Finish("Crown");
}

void BuildCrown(GameObject& root) {
  static const auto mesh = CrownMesh();
  root.AddComponent<ShowHideAnimator>();
  root.AddComponent<MeshFilter>(mesh);
  root.AddComponent<MeshRenderer>(CrownMaterial());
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
