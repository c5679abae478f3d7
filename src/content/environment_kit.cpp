#include "content/environment_kit.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_pack.h"
#include "content/environment_looks.h"
#include "content/scenery_looks.h"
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

const std::shared_ptr<Material>& SceneryMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Material::Shader::Simple, "Scenery");
  return material;
}

// Read once per process; a file that cannot be read is tried again by the next pack.
const SceneryLooks& Scenery() {
  static SceneryLooks looks;
  static bool loaded = false;
  if (!loaded) {
    if (auto read = SceneryLooks::Read(assets::AssetPath(SceneryLooks::FILE))) {
      looks = std::move(*read);
      loaded = true;
    }
  }
  return looks;
}

Template SceneryTemplate(const SceneryLooks::Drawn& piece) {
  // Every prop of a look shares one mesh, drawn when the first is placed: a level places hundreds.
  auto drawn = std::make_shared<std::shared_ptr<Mesh>>();
  return Template("Scenery_" + piece.name, [&piece, drawn](GameObject& root) {
    root.AddComponent<EnvironmentProp>().constantRotation = piece.constantRotation;
    if (!*drawn) {
      LowPoly mesh;
      piece.drawing.Draw(mesh, glm::vec3(1));
      *drawn = mesh.Finish(piece.name);
    }
    root.AddComponent<MeshFilter>(*drawn);
    root.AddComponent<MeshRenderer>(SceneryMaterial()).SetStatic(true);
  });
}

std::shared_ptr<Material> Tinted(const std::string& name, const Color& c) {
  auto m = std::make_shared<Material>(Material::Shader::Simple, name);
  m->SetColor(c);
  return m;
}

// The scenery templates of the named list; unknown names are logged under `where` and left out.
std::vector<const Template*> SceneryList(const std::vector<std::string>& names, const ContentPack& pack,
                                         const std::string& where) {
  std::vector<const Template*> list;
  for (const std::string& name : names) {
    if (!Scenery().Find(name)) {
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
  // Just outside the pipe's rim (22.8 across, 16 up), so the scenery rises above the walls.
  v.offsetFromStartPoint = {28, 12, 0};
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
  for (const SceneryLooks::Drawn& piece : Scenery().pieces)
    pack.RegisterTemplate(ContentPack::Category::Other, SceneryTemplate(piece));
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
