#include "content/environment_kit.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

#include "content/content_pack.h"
#include "content/environment_looks.h"
#include "content/track_low_poly.h"
#include "content/track_piece_kit.h"
#include "content/track_prop_kit.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/asset_folder.h"
#include "registry/resource_manager.h"
#include "track/environment.h"
#include "track/environment_prop.h"
#include "track/track_piece.h"

namespace zeno {

namespace {

enum class Scenery { Tree, Pine, Rock, Cactus, Pylon, Crystal, Lamp, Mountain, Mesa, Tower, Island, Iceberg };

const char* SceneryName(Scenery s) {
  switch (s) {
    case Scenery::Tree:
      return "Tree";
    case Scenery::Pine:
      return "Pine";
    case Scenery::Rock:
      return "Rock";
    case Scenery::Cactus:
      return "Cactus";
    case Scenery::Pylon:
      return "Pylon";
    case Scenery::Crystal:
      return "Crystal";
    case Scenery::Lamp:
      return "Lamp";
    case Scenery::Mountain:
      return "Mountain";
    case Scenery::Mesa:
      return "Mesa";
    case Scenery::Tower:
      return "Tower";
    case Scenery::Island:
      return "Island";
    case Scenery::Iceberg:
      return "Iceberg";
  }
  return "Scenery";
}

std::shared_ptr<Mesh> SceneryMesh(Scenery s) {
  LowPoly m;
  const Color green = Color::FromBytes(90, 170, 80), trunk = Color::FromBytes(120, 80, 50);
  const Color stone = Color::FromBytes(140, 135, 130), sand = Color::FromBytes(220, 180, 120);
  switch (s) {
    case Scenery::Tree:
      m.Cylinder({0, 0, 0}, 0.8f, 0.6f, 5, 6, trunk);
      m.Ball({0, 8, 0}, 4, green);
      break;
    case Scenery::Pine:
      m.Cylinder({0, 0, 0}, 0.7f, 0.5f, 3, 6, trunk);
      m.Cylinder({0, 3, 0}, 4, 0, 10, 7, green * 0.8f);
      break;
    case Scenery::Rock:
      m.Ball({0, 1.5f, 0}, 3, stone);
      break;
    case Scenery::Cactus:
      m.Cylinder({0, 0, 0}, 1, 1, 8, 6, green);
      m.Cylinder({1.8f, 3, 0}, 0.6f, 0.6f, 3, 6, green);
      break;
    case Scenery::Pylon:
      m.Box({0, 6, 0}, {1.5f, 12, 1.5f}, stone);
      m.Box({0, 12, 0}, {7, 0.8f, 0.8f}, stone * 0.8f);
      break;
    case Scenery::Crystal:
      m.Cylinder({0, 0, 0}, 2, 0, 9, 5, Color::FromBytes(150, 110, 240));
      break;
    case Scenery::Lamp:
      m.Cylinder({0, 0, 0}, 0.4f, 0.3f, 9, 5, stone * 0.6f);
      m.Box({0, 9.2f, 0}, {1.6f, 0.8f, 1.6f}, Color::FromBytes(255, 230, 150));
      break;
    case Scenery::Mountain:
      m.Cylinder({0, 0, 0}, 120, 0, 160, 7, stone * 0.9f);
      break;
    case Scenery::Mesa:
      m.Cylinder({0, 0, 0}, 110, 80, 70, 8, sand * 0.85f);
      break;
    case Scenery::Tower:
      m.Box({0, 90, 0}, {30, 180, 30}, Color::FromBytes(90, 100, 130));
      break;
    case Scenery::Island:
      m.Cylinder({0, -40, 0}, 20, 90, 40, 8, stone * 0.7f);
      m.Cylinder({0, 0, 0}, 90, 60, 6, 8, green);
      break;
    case Scenery::Iceberg:
      m.Cylinder({0, -20, 0}, 100, 10, 110, 6, Color::FromBytes(220, 240, 255));
      break;
  }
  return m.Finish(SceneryName(s));
}

const std::shared_ptr<Material>& SceneryMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Material::Shader::Simple, "Scenery");
  return material;
}

Template SceneryTemplate(Scenery s, bool constantRotation) {
  return Template(std::string("Scenery_") + SceneryName(s), [s, constantRotation](GameObject& root) {
    root.AddComponent<EnvironmentProp>().constantRotation = constantRotation;
    root.AddComponent<MeshFilter>(SceneryMesh(s));
    root.AddComponent<MeshRenderer>(SceneryMaterial()).SetStatic(true);
  });
}

std::shared_ptr<Material> Tinted(const std::string& name, const Color& c) {
  auto m = std::make_shared<Material>(Material::Shader::Simple, name);
  m->SetColor(c);
  return m;
}

std::optional<Scenery> SceneryNamed(std::string_view name) {
  for (int value = 0; value <= static_cast<int>(Scenery::Iceberg); ++value)
    if (name == SceneryName(static_cast<Scenery>(value))) return static_cast<Scenery>(value);
  return std::nullopt;
}

// The scenery templates of the named list; unknown names are logged under `where` and left out.
std::vector<const Template*> SceneryList(const std::vector<std::string>& names, const ContentPack& pack,
                                         const std::string& where) {
  std::vector<const Template*> list;
  for (const std::string& name : names) {
    if (!SceneryNamed(name)) {
      log::Error("{}: unknown scenery \"{}\" is left out", where, name);
      continue;
    }
    list.push_back(pack.Find(ContentPack::Category::Other, "Scenery_" + name));
  }
  return list;
}

Environment::EnvironmentVariation MakeVariation(const EnvironmentLooks::Variation& look,
                                                const ContentPack& pack, const std::string& where) {
  const EnvironmentLooks::Variation defaults;
  auto color = [&](const std::vector<int>& bytes, const std::vector<int>& fallback) {
    return EnvironmentLooks::ColorOf(bytes, Color::FromBytes(fallback[0], fallback[1], fallback[2]), where);
  };
  Environment::EnvironmentVariation v;
  v.Name = look.name;
  auto sky = std::make_shared<Skybox>();
  sky->topColor = color(look.sky, defaults.sky);
  sky->bottomColor = color(look.ground, defaults.ground);
  sky->fogStart = look.fogStart;
  sky->fogEnd = look.fogEnd;
  v.skybox = sky;
  v.palette = Tinted(look.name + "Palette", color(look.palette, defaults.palette));
  auto trackMaterial = Tinted(look.name + "Track", color(look.track, defaults.track));
  for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i) {
    auto shape = static_cast<TrackShapeType>(i);
    v.trackGeometrySkin.push_back(TrackGeometrySkin{
        shape, trackMaterial, pack.Find(ContentPack::Category::Other, TrackPieceKit::SkinName(shape))});
  }
  v.environmentProps = SceneryList(look.roadside, pack, where);
  v.backgroundProps = SceneryList(look.background, pack, where);
  // Beside the pipe's widest point (22.8) with room for the scenery itself.
  v.offsetFromStartPoint = {36, 2, 0};
  v.environmentPropsPerSegment = 3;
  v.pawnInfoColor = color(look.pawnInfo, defaults.pawnInfo);
  v.vignetteColor = color(look.vignette, defaults.vignette);
  return v;
}

// Read once per process; a file that cannot be read is tried again by the next pack.
const EnvironmentLooks& Looks() {
  static EnvironmentLooks looks;
  static bool loaded = false;
  if (!loaded) {
    if (auto read = EnvironmentLooks::Read(assets::AssetPath(EnvironmentLooks::FILE))) {
      looks = std::move(*read);
      loaded = true;
    }
  }
  return looks;
}

}  // namespace

std::vector<std::shared_ptr<const Environment>> EnvironmentKit::Build(
    const std::vector<EnvironmentLooks::Look>& looks, const ContentPack& pack) {
  std::vector<std::shared_ptr<const Environment>> list;
  for (const EnvironmentLooks::Look& look : looks) {
    auto environment = std::make_shared<Environment>();
    environment->name = look.name;
    for (const EnvironmentLooks::Variation& variation : look.variations)
      environment->environmentVariations.push_back(MakeVariation(
          variation, pack, fmt::format("{}: {} \"{}\"", EnvironmentLooks::FILE, look.name, variation.name)));
    // Prop looks fall back to the default set wherever an environment has none of its own.
    environment->props = *TrackPropKit::Defaults();
    list.push_back(std::move(environment));
  }
  return list;
}

std::vector<std::shared_ptr<const Environment>> EnvironmentKit::Regular(const ContentPack& pack) {
  // Built per pack: environments point at the pack's own templates.
  return Build(Looks().regular, pack);
}

std::vector<std::shared_ptr<const Environment>> EnvironmentKit::Bonus(const ContentPack& pack) {
  return Build(Looks().bonus, pack);
}

void EnvironmentKit::Register(ContentPack& pack) {
  for (Scenery s : {Scenery::Tree, Scenery::Pine, Scenery::Rock, Scenery::Cactus, Scenery::Pylon,
                    Scenery::Crystal, Scenery::Lamp})
    pack.RegisterTemplate(ContentPack::Category::Other, SceneryTemplate(s, false));
  for (Scenery s : {Scenery::Mountain, Scenery::Mesa, Scenery::Tower, Scenery::Island, Scenery::Iceberg})
    pack.RegisterTemplate(ContentPack::Category::Other, SceneryTemplate(s, true));
  // Environments are made once per pack, on its first fill, and shared by every registry it fills.
  struct Made {
    std::vector<std::shared_ptr<const Environment>> regular, bonus;
    bool done = false;
  };
  pack.AddFiller([made = std::make_shared<Made>()](ResourceManager& resources, const ContentPack& filled) {
    if (!made->done) {
      made->regular = Regular(filled);
      made->bonus = Bonus(filled);
      made->done = true;
    }
    resources.environments = made->regular;
    resources.bonusEnvironments = made->bonus;
  });
}

}  // namespace zeno
