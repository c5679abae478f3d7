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

// Beyond this far ahead the crown spans a dozen pixels at most on a tall phone screen.
constexpr float FAR_CROWN_DISTANCE = 50;

const std::shared_ptr<Material>& CrownMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Crown");
  return material;
}

// A gold band with five spikes tipped with pearls and a ring of jewels, in one mesh, floating and
// turning above the leader's head; it pops in when a pawn takes the lead. `far` is the same crown
// as it is seen well ahead, a handful of pixels across: coarser rounds and beads of eight faces.
std::shared_ptr<Mesh> CrownMesh(bool far) {
  const Color gold = Color::FromBytes(255, 200, 40), deep = Color::FromBytes(215, 150, 20);
  const Color pearl = Color::FromBytes(255, 250, 235);
  const Color jewels[] = {Color::FromBytes(225, 30, 45), Color::FromBytes(40, 110, 235)};
  const int band = far ? 8 : 14, spike = far ? 4 : 5;
  LowPoly mesh;
  const auto bead = [&](const glm::vec3& at, float r, const Color& color) {
    if (!far) return mesh.Ball(at, r, color);
    const std::array<glm::vec3, 4> ring{glm::vec3(r, 0, 0), glm::vec3(0, 0, r), glm::vec3(-r, 0, 0),
                                        glm::vec3(0, 0, -r)};
    const glm::vec3 up(0, r, 0);
    for (size_t i = 0; i < ring.size(); ++i) {
      const glm::vec3 a = at + ring[i], b = at + ring[(i + 1) % ring.size()];
      mesh.Tri(at + up, a, b, color);
      mesh.Tri(at - up, b, a, color * 0.85f);
    }
  };
  mesh.Cylinder({0, 0, 0}, 0.46f, 0.5f, 0.3f, band, gold);
  mesh.Cylinder({0, -0.02f, 0}, 0.48f, 0.48f, 0.06f, band, deep);
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 around = math::Euler(0, 72.0f * static_cast<float>(i), 0) * glm::vec3(0, 0, 0.4f);
    mesh.Cylinder(around + glm::vec3(0, 0.28f, 0), 0.13f, 0, 0.34f, spike, gold);
    bead(around * 1.02f + glm::vec3(0, 0.64f, 0), 0.06f, pearl);
    const glm::vec3 front = math::Euler(0, 72.0f * static_cast<float>(i) + 36, 0) * glm::vec3(0, 0, 0.49f);
    bead(front + glm::vec3(0, 0.15f, 0), 0.07f, jewels[i % 2]);
  }
  return mesh.Finish(far ? "FarCrown" : "Crown");
}

void BuildCrown(GameObject& root) {
  static const auto mesh = CrownMesh(false);
  static const auto far = CrownMesh(true);
  root.AddComponent<ShowHideAnimator>();
  root.AddComponent<MeshFilter>(mesh).SetFarMesh(far, FAR_CROWN_DISTANCE);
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
