#include "content/track_prop_kit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "content/content_pack.h"
#include "core/resource_manager.h"
#include "platform/math/mathf.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"

namespace zeno {

namespace {

using Type = Prop::PropType;

// Flat-shaded triangles with a colour per face.
class LowPoly {
 public:
  void Tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    auto base = static_cast<std::uint32_t>(positions_.size());
    for (const glm::vec3& p : {a, b, c}) {
      positions_.push_back(p);
      normals_.push_back(n);
      colors_.push_back(color);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  }
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            const Color& color) {
    Tri(a, b, c, color);
    Tri(a, c, d, color);
  }
  // Box centred at `c` with full size `s`, faces shaded by direction.
  void Box(const glm::vec3& c, const glm::vec3& s, const Color& color) {
    glm::vec3 h = s * 0.5f;
    auto p = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color * 0.6f);
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color * 0.85f);
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color * 0.85f);
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color * 0.75f);
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color * 0.75f);
  }
  // Upright cylinder (or cone when top radius is 0) standing on `base`.
  void Cylinder(const glm::vec3& base, float bottom, float top, float height, int sides, const Color& color) {
    for (int i = 0; i < sides; ++i) {
      float a0 = 2 * math::PI * i / sides, a1 = 2 * math::PI * (i + 1) / sides;
      glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
      glm::vec3 up(0, height, 0);
      Color shade = color * (i % 2 == 0 ? 1.f : 0.88f);
      Quad(base + d0 * bottom, base + up + d0 * top, base + up + d1 * top, base + d1 * bottom, shade);
      if (top > 0) Tri(base + up, base + up + d1 * top, base + up + d0 * top, color);
      Tri(base, base + d0 * bottom, base + d1 * bottom, color * 0.6f);
    }
  }
  // A ramp rising along +z from height 0 to `height` over `length`.
  void Wedge(const glm::vec3& c, float width, float height, float length, const Color& color) {
    float w = width / 2, l = length / 2;
    glm::vec3 a = c + glm::vec3(-w, 0, -l), b = c + glm::vec3(w, 0, -l);
    glm::vec3 d = c + glm::vec3(-w, 0, l), e = c + glm::vec3(w, 0, l);
    glm::vec3 f = c + glm::vec3(-w, height, l), g = c + glm::vec3(w, height, l);
    Quad(a, f, g, b, color);
    Quad(d, e, g, f, color * 0.8f);
    Tri(a, d, f, color * 0.7f);
    Tri(b, g, e, color * 0.7f);
    Quad(a, b, e, d, color * 0.5f);
  }
  // A low sphere of rings and segments centred at `c`.
  void Ball(const glm::vec3& c, float r, const Color& color) {
    const int rings = 4, segments = 8;
    auto at = [&](int ring, int seg) {
      float v = math::PI * ring / rings, u = 2 * math::PI * seg / segments;
      return c + r * glm::vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
    };
    for (int i = 0; i < rings; ++i)
      for (int j = 0; j < segments; ++j)
        Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), color * ((i + j) % 2 ? 0.85f : 1.f));
  }
  // A flat arch band over the pipe (for spiral markers and wall outlines): radius r, across x.
  void Arch(float r, float thickness, float depth, const Color& color) {
    const int segments = 10;
    for (int i = 0; i < segments; ++i) {
      float a0 = math::PI * i / segments, a1 = math::PI * (i + 1) / segments;
      glm::vec3 o0(std::cos(a0) * r, std::sin(a0) * r, 0), o1(std::cos(a1) * r, std::sin(a1) * r, 0);
      glm::vec3 i0 = o0 * ((r - thickness) / r), i1 = o1 * ((r - thickness) / r);
      glm::vec3 z(0, 0, depth / 2);
      Quad(o0 - z, o1 - z, o1 + z, o0 + z, color);
      Quad(i0 + z, i1 + z, i1 - z, i0 - z, color * 0.8f);
      Quad(o0 + z, o1 + z, i1 + z, i0 + z, color * 0.9f);
      Quad(i0 - z, i1 - z, o1 - z, o0 - z, color * 0.9f);
    }
  }

  std::shared_ptr<Mesh> Finish(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetPositions(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetColors(std::move(colors_));
    mesh->SetTriangles(std::move(indices_));
    mesh->RecalculateBounds();
    return mesh;
  }

 private:
  std::vector<glm::vec3> positions_, normals_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
};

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

// Types that break into splinters, and their colour.
bool Breaks(Type type) {
  switch (type) {
    case Type::Box:
    case Type::Barrel:
    case Type::RoadBlocker:
    case Type::Cone:
    case Type::Pole:
      return true;
    default:
      return false;
  }
}

constexpr Type ALL_TYPES[] = {Type::Box,
                              Type::Barrel,
                              Type::RoadBlocker,
                              Type::Pole,
                              Type::Cone,
                              Type::RotatingWallOutline,
                              Type::Water,
                              Type::RotatingWall,
                              Type::CrossWall,
                              Type::BlockSide,
                              Type::BlockCenter,
                              Type::BlockSideSpeed,
                              Type::BlockCenterSpeed,
                              Type::TrackPieceCenter,
                              Type::TrackPieceSide1,
                              Type::TrackPieceSide2,
                              Type::BlockSideWedge,
                              Type::BlockCenterWedge,
                              Type::BlockDoubleWedge,
                              Type::SpiralTrack,
                              Type::SpiralTrackSpeed,
                              Type::RollingWall,
                              Type::MovingWall,
                              Type::QuarterWall,
                              Type::SwingingBall,
                              Type::RampMidPipeBasic,
                              Type::RampSidePipeBasic,
                              Type::RampMidSidePipeBasic,
                              Type::RampFullPipeBasic,
                              Type::RampMidPipe,
                              Type::RampSidePipe,
                              Type::RampMidSidePipe,
                              Type::RampFullPipe};

const std::shared_ptr<Material>& PropMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Material::Shader::Simple, "Prop");
  return material;
}

}  // namespace

glm::vec3 TrackPropKit::Size(Prop::PropType type) {
  switch (type) {
    case Type::Box:
      return {3, 3, 3};
    case Type::Barrel:
      return {2.4f, 3.2f, 2.4f};
    case Type::RoadBlocker:
      return {6, 3, 1};
    case Type::Pole:
      return {0.8f, 7, 0.8f};
    case Type::Cone:
      return {1.6f, 2.2f, 1.6f};
    case Type::Water:
      return {13.6f, 0.6f, 30};
    case Type::RotatingWall:
    case Type::CrossWall:
      return {26, 16, 1.5f};
    case Type::RotatingWallOutline:
      return {34, 34, 1};
    case Type::BlockSide:
      return {6, 4, 6};
    case Type::BlockCenter:
      return {10, 4, 8};
    case Type::BlockSideSpeed:
      return {6, 3, 10};
    case Type::BlockCenterSpeed:
      return {10, 3, 12};
    case Type::TrackPieceCenter:
      return {12, 1, 30};
    case Type::TrackPieceSide1:
    case Type::TrackPieceSide2:
      return {8, 1, 24};
    case Type::BlockSideWedge:
      return {6, 3, 8};
    case Type::BlockCenterWedge:
      return {10, 3, 10};
    case Type::BlockDoubleWedge:
      return {10, 3, 16};
    case Type::SpiralTrack:
    case Type::SpiralTrackSpeed:
      return {46, 46, 2};
    case Type::RollingWall:
      return {13, 6, 2};
    case Type::MovingWall:
      return {7, 6, 2};
    case Type::QuarterWall:
      return {12, 8, 2};
    case Type::SwingingBall:
      return {6, 6, 6};
    case Type::RampMidPipeBasic:
      return {10, 3, 12};
    case Type::RampSidePipeBasic:
      return {8, 3, 10};
    case Type::RampMidSidePipeBasic:
      return {12, 3.5f, 12};
    case Type::RampFullPipeBasic:
      return {14, 4, 14};
    case Type::RampMidPipe:
      return {12, 5, 16};
    case Type::RampSidePipe:
      return {9, 5, 14};
    case Type::RampMidSidePipe:
      return {14, 6, 16};
    case Type::RampFullPipe:
      return {14, 8, 20};
    case Type::Unique:
      return {1, 1, 1};
  }
  return {1, 1, 1};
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
  if (!Breaks(type)) return;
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
  for (Type type : ALL_TYPES) {
    const Template* skin = pack.RegisterTemplate(
        ContentPack::Category::Other, Template(std::string("PropSkin_") + Prop::TypeName(type),
                                               [type](GameObject& root) { BuildSkin(root, type); }));
    Defaults()->Set(type, skin);
  }
  pack.AddFiller(
      [](ResourceManager& resources, const ContentPack&) { resources.defaultPropGraphics = Defaults(); });
}

}  // namespace zeno
