#include "content/environment_kit.h"

#include <string>

#include "content/content_pack.h"
#include "content/track_low_poly.h"
#include "content/track_piece_kit.h"
#include "content/track_prop_kit.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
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

struct Look {
  const char* name;
  Color sky, ground, track, palette;
  float fogStart, fogEnd;
  std::vector<Scenery> roadside, background;
  Color info, vignette;
};

std::shared_ptr<Material> Tinted(const std::string& name, const Color& c) {
  auto m = std::make_shared<Material>(Material::Shader::Simple, name);
  m->SetColor(c);
  return m;
}

std::shared_ptr<Environment> Make(const std::string& name, const std::vector<Look>& looks,
                                  const ContentPack& pack) {
  auto environment = std::make_shared<Environment>();
  environment->name = name;
  for (const Look& look : looks) {
    Environment::EnvironmentVariation v;
    v.Name = look.name;
    auto sky = std::make_shared<Skybox>();
    sky->topColor = look.sky;
    sky->bottomColor = look.ground;
    sky->fogStart = look.fogStart;
    sky->fogEnd = look.fogEnd;
    v.skybox = sky;
    v.palette = Tinted(std::string(look.name) + "Palette", look.palette);
    auto trackMaterial = Tinted(std::string(look.name) + "Track", look.track);
    for (int i = 0; i < TrackPiece::TRACK_SHAPE_COUNT; ++i) {
      auto shape = static_cast<TrackShapeType>(i);
      v.trackGeometrySkin.push_back(TrackGeometrySkin{
          shape, trackMaterial, pack.Find(ContentPack::Category::Other, TrackPieceKit::SkinName(shape))});
    }
    for (Scenery s : look.roadside)
      v.environmentProps.push_back(
          pack.Find(ContentPack::Category::Other, std::string("Scenery_") + SceneryName(s)));
    for (Scenery s : look.background)
      v.backgroundProps.push_back(
          pack.Find(ContentPack::Category::Other, std::string("Scenery_") + SceneryName(s)));
    // Beside the pipe's widest point (22.8) with room for the scenery itself.
    v.offsetFromStartPoint = {36, 2, 0};
    v.environmentPropsPerSegment = 3;
    v.pawnInfoColor = look.info;
    v.vignetteColor = look.vignette;
    environment->environmentVariations.push_back(std::move(v));
  }
  // Prop looks fall back to the default set wherever an environment has none of its own.
  environment->props = *TrackPropKit::Defaults();
  return environment;
}

Color B(int r, int g, int b) {
  return Color::FromBytes(r, g, b);
}

}  // namespace

std::vector<std::shared_ptr<const Environment>> EnvironmentKit::Regular(const ContentPack& pack) {
  // Built per pack: environments point at the pack's own templates.
  return [&pack] {
    using S = Scenery;
    std::vector<std::shared_ptr<const Environment>> list;
    list.push_back(Make("Meadow",
                        {{"MeadowMorning",
                          B(150, 200, 255),
                          B(120, 180, 90),
                          B(245, 245, 250),
                          B(255, 255, 255),
                          220,
                          340,
                          {S::Tree, S::Rock, S::Pine},
                          {S::Mountain, S::Island},
                          B(230, 60, 60),
                          B(20, 40, 20)},
                         {"MeadowNoon",
                          B(110, 180, 255),
                          B(100, 170, 80),
                          B(255, 250, 235),
                          B(255, 245, 225),
                          240,
                          360,
                          {S::Tree, S::Tree, S::Rock},
                          {S::Mountain},
                          B(230, 60, 60),
                          B(20, 40, 20)},
                         {"MeadowDusk",
                          B(250, 150, 110),
                          B(90, 110, 70),
                          B(255, 225, 200),
                          B(255, 210, 180),
                          200,
                          320,
                          {S::Pine, S::Rock, S::Lamp},
                          {S::Mountain, S::Island},
                          B(255, 200, 60),
                          B(50, 20, 10)}},
                        pack));
    list.push_back(Make("Canyon",
                        {{"CanyonDawn",
                          B(255, 200, 150),
                          B(200, 140, 90),
                          B(255, 235, 205),
                          B(255, 220, 180),
                          200,
                          320,
                          {S::Cactus, S::Rock},
                          {S::Mesa},
                          B(60, 120, 230),
                          B(50, 25, 10)},
                         {"CanyonHeat",
                          B(255, 225, 160),
                          B(215, 160, 100),
                          B(255, 245, 220),
                          B(255, 235, 200),
                          260,
                          380,
                          {S::Cactus, S::Cactus, S::Rock},
                          {S::Mesa, S::Mountain},
                          B(60, 120, 230),
                          B(60, 30, 10)},
                         {"CanyonNight",
                          B(60, 50, 110),
                          B(90, 60, 60),
                          B(210, 200, 230),
                          B(200, 190, 230),
                          180,
                          300,
                          {S::Cactus, S::Lamp},
                          {S::Mesa},
                          B(255, 220, 90),
                          B(10, 5, 25)}},
                        pack));
    list.push_back(Make("Glacier",
                        {{"GlacierClear",
                          B(190, 225, 255),
                          B(230, 245, 255),
                          // Deep ice: a track as pale as the sky vanishes into the fog.
                          B(150, 195, 230),
                          B(235, 245, 255),
                          240,
                          360,
                          {S::Pine, S::Crystal},
                          {S::Iceberg, S::Mountain},
                          B(230, 50, 80),
                          B(10, 30, 50)},
                         {"GlacierSnow",
                          B(215, 225, 235),
                          B(240, 245, 250),
                          B(165, 185, 215),
                          B(245, 248, 255),
                          150,
                          270,
                          {S::Pine, S::Rock},
                          {S::Iceberg},
                          B(230, 50, 80),
                          B(20, 30, 40)},
                         {"GlacierAurora",
                          B(40, 90, 110),
                          B(30, 50, 80),
                          B(180, 240, 230),
                          B(170, 230, 220),
                          200,
                          320,
                          {S::Crystal, S::Crystal, S::Pine},
                          {S::Iceberg, S::Mountain},
                          B(255, 240, 120),
                          B(0, 20, 30)}},
                        pack));
    list.push_back(Make("Metropolis",
                        {{"MetropolisDay",
                          B(170, 200, 235),
                          B(120, 125, 140),
                          B(235, 238, 245),
                          B(230, 235, 245),
                          220,
                          340,
                          {S::Lamp, S::Pylon},
                          {S::Tower, S::Tower},
                          B(240, 70, 60),
                          B(15, 15, 25)},
                         {"MetropolisSmog",
                          B(190, 180, 160),
                          B(110, 100, 90),
                          B(235, 225, 210),
                          B(230, 220, 205),
                          160,
                          260,
                          {S::Pylon, S::Lamp, S::Rock},
                          {S::Tower},
                          B(240, 70, 60),
                          B(30, 25, 15)},
                         {"MetropolisNeon",
                          B(30, 20, 60),
                          B(20, 10, 40),
                          B(200, 170, 255),
                          B(255, 120, 220),
                          190,
                          310,
                          {S::Lamp, S::Crystal},
                          {S::Tower, S::Tower},
                          B(80, 255, 200),
                          B(20, 0, 30)}},
                        pack));
    return list;
  }();
}

std::vector<std::shared_ptr<const Environment>> EnvironmentKit::Bonus(const ContentPack& pack) {
  // Built per pack: environments point at the pack's own templates.
  return [&pack] {
    using S = Scenery;
    std::vector<std::shared_ptr<const Environment>> list;
    list.push_back(Make("GoldRush",
                        {{"GoldRushSunset",
                          B(255, 190, 90),
                          B(200, 120, 40),
                          B(255, 225, 130),
                          B(255, 215, 110),
                          240,
                          360,
                          {S::Crystal, S::Lamp},
                          {S::Island},
                          B(255, 255, 255),
                          B(60, 35, 0)},
                         {"GoldRushShine",
                          B(255, 230, 140),
                          B(220, 170, 60),
                          B(255, 240, 170),
                          B(255, 230, 150),
                          260,
                          380,
                          {S::Crystal},
                          {S::Island, S::Mesa},
                          B(255, 255, 255),
                          B(60, 35, 0)}},
                        pack));
    list.push_back(Make("SkyIslands",
                        {{"SkyIslandsDay",
                          B(120, 190, 255),
                          B(220, 240, 255),
                          B(240, 250, 255),
                          B(250, 250, 255),
                          260,
                          380,
                          {S::Tree, S::Crystal},
                          {S::Island, S::Island},
                          B(255, 90, 90),
                          B(10, 30, 60)},
                         {"SkyIslandsStar",
                          B(20, 30, 80),
                          B(60, 40, 120),
                          B(200, 210, 255),
                          B(210, 200, 255),
                          220,
                          340,
                          {S::Crystal, S::Lamp},
                          {S::Island},
                          B(255, 240, 120),
                          B(5, 5, 30)}},
                        pack));
    return list;
  }();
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
