#include "content/track_prop_kit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "content/content_pack.h"
#include "content/track_low_poly.h"
#include "platform/math/mathf.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/resource_manager.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"
#include "track/prop_type_table.h"

namespace zeno {

namespace {

using Type = Prop::PropType;

const Color WOOD = Color::FromBytes(196, 140, 82);
const Color RED = Color::FromBytes(222, 64, 58);
const Color ORANGE = Color::FromBytes(246, 132, 40);
const Color WHITE = Color::FromBytes(240, 240, 236);
const Color STEEL = Color::FromBytes(150, 160, 175);
const Color DARK = Color::FromBytes(70, 74, 86);
const Color BLUE = Color::FromBytes(70, 130, 230);
const Color SPEED = Color::FromBytes(255, 190, 40);

void BuildMesh(LowPoly& m, Type type) {
  glm::vec3 s = TrackPropKit::Size(type);
  switch (type) {
    case Type::Box:
      m.Box({0, s.y / 2, 0}, s, WOOD);
      m.Box({0, s.y / 2, 0}, s * glm::vec3(1.02f, 0.2f, 1.02f), WOOD * 0.7f);
      return;
    case Type::Barrel:
      m.Cylinder({0, 0, 0}, s.x / 2, s.x / 2, s.y, 8, RED);
      m.Cylinder({0, s.y * 0.45f, 0}, s.x * 0.52f, s.x * 0.52f, s.y * 0.1f, 8, DARK);
      return;
    case Type::RoadBlocker:
      m.Box({0, s.y * 0.7f, 0}, {s.x, s.y * 0.4f, s.z}, WHITE);
      m.Box({-s.x * 0.25f, s.y * 0.7f, 0}, {s.x * 0.2f, s.y * 0.42f, s.z * 1.05f}, RED);
      m.Box({s.x * 0.25f, s.y * 0.7f, 0}, {s.x * 0.2f, s.y * 0.42f, s.z * 1.05f}, RED);
      m.Box({-s.x * 0.4f, s.y * 0.25f, 0}, {s.x * 0.08f, s.y * 0.5f, s.z}, DARK);
      m.Box({s.x * 0.4f, s.y * 0.25f, 0}, {s.x * 0.08f, s.y * 0.5f, s.z}, DARK);
      return;
    case Type::Pole:
      m.Cylinder({0, 0, 0}, s.x / 2, s.x / 2, s.y, 6, STEEL);
      m.Cylinder({0, s.y * 0.8f, 0}, s.x * 0.55f, s.x * 0.55f, s.y * 0.1f, 6, RED);
      return;
    case Type::Cone:
      m.Box({0, 0.1f, 0}, {s.x, 0.2f, s.z}, ORANGE * 0.7f);
      m.Cylinder({0, 0.2f, 0}, s.x * 0.4f, 0, s.y, 8, ORANGE);
      return;
    case Type::Water:
      m.Box({0, s.y / 2, 0}, s, BLUE.WithAlpha(0.7f));
      return;
    case Type::RotatingWall:
    case Type::CrossWall:
      m.Box({0, 0, 0}, {s.x, s.y * 0.25f, s.z}, RED);
      if (type == Type::CrossWall) m.Box({0, 0, 0}, {s.y * 0.25f, s.x, s.z}, RED);
      m.Cylinder({0, -s.z, 0}, 0.8f, 0.8f, s.z * 2, 6, DARK);
      return;
    case Type::RotatingWallOutline:
      m.Arch(s.x / 2, 1.2f, s.z, STEEL);
      return;
    case Type::BlockSide:
    case Type::BlockCenter:
      m.Box({0, s.y / 2, 0}, s, STEEL);
      return;
    case Type::BlockSideSpeed:
    case Type::BlockCenterSpeed:
      m.Box({0, s.y / 2, 0}, s, STEEL);
      m.Box({0, s.y, 0}, {s.x * 0.9f, 0.1f, s.z * 0.9f}, SPEED);
      return;
    case Type::TrackPieceCenter:
    case Type::TrackPieceSide1:
    case Type::TrackPieceSide2:
      m.Box({0, -s.y / 2, 0}, s, WHITE);
      m.Box({0, -s.y - 0.5f, 0}, {s.x * 0.6f, 1, s.z * 0.8f}, DARK);
      return;
    case Type::BlockSideWedge:
    case Type::BlockCenterWedge:
      m.Wedge({0, 0, 0}, s.x, s.y, s.z, STEEL);
      return;
    case Type::BlockDoubleWedge:
      m.Wedge({0, 0, -s.z / 4}, s.x, s.y, s.z / 2, STEEL);
      m.Box({0, s.y / 2, s.z / 4}, {s.x, s.y, s.z / 2}, STEEL * 0.9f);
      return;
    case Type::SpiralTrack:
      m.Arch(s.x / 2, 1.5f, s.z, WHITE);
      return;
    case Type::SpiralTrackSpeed:
      m.Arch(s.x / 2, 1.5f, s.z, SPEED);
      return;
    case Type::RollingWall:
      m.Cylinder({-s.x / 2, 0, 0}, s.y / 2, s.y / 2, 0, 10, RED);
      m.Box({0, s.y / 2, 0}, {s.x, s.y * 0.9f, s.z}, RED);
      return;
    case Type::MovingWall:
      m.Box({0, s.y / 2, 0}, s, ORANGE);
      return;
    case Type::QuarterWall:
      m.Box({s.x / 2, s.y / 2, 0}, s, RED);
      m.Box({s.x / 2, s.y, 0}, {s.x, 0.5f, s.z * 1.1f}, WHITE);
      return;
    case Type::SwingingBall:
      m.Ball({0, 0, 0}, s.x / 2, DARK);
      m.Cylinder({0, 0, 0}, 0.3f, 0.3f, 20, 4, STEEL);
      return;
    case Type::RampMidPipeBasic:
    case Type::RampSidePipeBasic:
    case Type::RampMidSidePipeBasic:
    case Type::RampFullPipeBasic:
      m.Wedge({0, 0, 0}, s.x, s.y, s.z, WOOD);
      return;
    case Type::RampMidPipe:
    case Type::RampSidePipe:
    case Type::RampMidSidePipe:
    case Type::RampFullPipe:
      m.Wedge({0, 0, 0}, s.x, s.y, s.z, SPEED);
      m.Wedge({0, 0.05f, 0}, s.x * 0.3f, s.y, s.z, RED);
      return;
    case Type::Unique:
      return;
  }
}

const std::shared_ptr<Material>& PropMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Material::Shader::Simple, "Prop");
  return material;
}

}  // namespace

glm::vec3 TrackPropKit::Size(Prop::PropType type) {
  return PropTypeTable::Of(type).size;
}

std::shared_ptr<Mesh> TrackPropKit::SkinMesh(Prop::PropType type) {
  static std::map<Type, std::shared_ptr<Mesh>> cache;
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  LowPoly builder;
  BuildMesh(builder, type);
  return cache[type] = builder.Finish(std::string("Prop") + Prop::TypeName(type));
}

void TrackPropKit::BuildSkin(GameObject& root, Prop::PropType type) {
  auto& skin = root.AddComponent<PropSkin>();
  GameObject& body = root.engine().CreateObject("Mesh", &root.transform());
  body.AddComponent<MeshFilter>(SkinMesh(type));
  body.AddComponent<MeshRenderer>(PropMaterial());
  skin.impactSound = "vehicleCollsion";
  if (!PropTypeTable::Of(type).splinters) return;
  skin.breakSound = "vehicleKilled";
  // Splinters that fly apart when the prop breaks.
  GameObject& splinters = root.engine().CreateObject("BreakEffect", &root.transform());
  glm::vec3 s = Size(type);
  static const std::shared_ptr<Mesh> chip = [] {
    LowPoly m;
    m.Box({0, 0, 0}, {1, 1, 1}, WOOD);
    return m.Finish("PropChip");
  }();
  for (int i = 0; i < 6; ++i) {
    GameObject& piece = root.engine().CreateObject("Chip" + std::to_string(i), &splinters.transform());
    float a = 2 * math::PI * i / 6;
    piece.transform().SetLocalPosition(
        {std::cos(a) * s.x * 0.3f, s.y * (0.3f + 0.1f * (i % 3)), std::sin(a) * s.z * 0.3f});
    piece.transform().SetLocalScale(s * 0.3f);
    piece.AddComponent<MeshFilter>(chip);
    piece.AddComponent<MeshRenderer>(PropMaterial());
  }
  splinters.SetActive(false);
  skin.breakEffect = &splinters;
}

const std::shared_ptr<PropGraphics>& TrackPropKit::Defaults() {
  static const std::shared_ptr<PropGraphics> graphics = std::make_shared<PropGraphics>();
  return graphics;
}

void TrackPropKit::Register(ContentPack& pack) {
  for (const PropTypeTable::Row& row : PropTypeTable::Rows()) {
    if (!row.skin) continue;
    Type type = row.type;
    const Template* skin = pack.RegisterTemplate(
        ContentPack::Category::Other,
        Template(std::string("PropSkin_") + row.name, [type](GameObject& root) { BuildSkin(root, type); }));
    Defaults()->Set(type, skin);
  }
  pack.AddFiller(
      [](ResourceManager& resources, const ContentPack&) { resources.defaultPropGraphics = Defaults(); });
}

}  // namespace zeno
