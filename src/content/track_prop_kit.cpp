/*
 * Makes the looks of props and offers them as the default set. Register goes through the prop type
 * table, registers a template for each row that has a skin and enters it in the shared Defaults,
 * which a filler later hands to the resource manager. Building such a template runs BuildSkin,
 * which hangs a body mesh, and for some types a hidden set of chips, under the root. Meshes and
 * the one material are cached in function statics and shared between props, so changing one
 * changes each prop that uses it.
 */
#include "content/track_prop_kit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "content/content_pack.h"
#include "content/prop_skin_looks.h"
#include "content/track_low_poly.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/asset_folder.h"
#include "registry/resource_manager.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"
#include "track/prop_type_table.h"

namespace zeno {

namespace {

using Type = Prop::PropType;

// The chips a breaking prop flies apart into.
const Color WOOD = Color::FromBytes(196, 140, 82);

// Read once per process; a file that cannot be read is tried again by the next skin.
const PropSkinLooks& Looks() {
  static PropSkinLooks looks;
  static bool loaded = false;
  if (!loaded) {
    if (auto read = PropSkinLooks::Read(assets::AssetPath(PropSkinLooks::FILE))) {
      looks = std::move(*read);
      loaded = true;
    }
  }
  return looks;
}

void BuildMesh(LowPoly& m, Type type) {
  // Unique props keep their own look.
  if (!PropTypeTable::Of(type).skin) return;
  glm::vec3 size = TrackPropKit::Size(type);
  if (Looks().Draw(m, type, size)) return;
  log::Error("No skin is drawn for prop type {} in {}; it shows as a plain box", Prop::TypeName(type),
             PropSkinLooks::FILE);
  // The box is centred at half its height, so it stands on the prop's origin instead of sinking
  // into the floor.
  m.Box({0, size.y / 2, 0}, size, Color::FromBytes(150, 160, 175));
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
  // Keyed by type alone. A type without a skin gets an empty mesh here, because BuildMesh returns
  // before drawing.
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
  // Types that don't splinter end here, with neither break sound nor break effect set.
  if (!PropTypeTable::Of(type).splinters) return;
  skin.breakSound = "vehicleKilled";
  // Splinters that fly apart when the prop breaks.
  GameObject& splinters = root.engine().CreateObject("BreakEffect", &root.transform());
  glm::vec3 s = Size(type);
  // One unit cube serves the chips of all prop types; the local scale below fits it to the prop.
  static const std::shared_ptr<Mesh> chip = [] {
    LowPoly m;
    m.Box({0, 0, 0}, {1, 1, 1}, WOOD);
    return m.Finish("PropChip");
  }();
  for (int i = 0; i < 6; ++i) {
    GameObject& piece = root.engine().CreateObject("Chip" + std::to_string(i), &splinters.transform());
    // Six chips stand 60 degrees apart on an ellipse, at 0.3, 0.4 and 0.5 of the height in turn.
    // For a size of (2, 2, 4), chip 1 sits at about (0.3, 0.8, 1.04).
    float a = 2 * math::PI * i / 6;
    piece.transform().SetLocalPosition(
        {std::cos(a) * s.x * 0.3f, s.y * (0.3f + 0.1f * (i % 3)), std::sin(a) * s.z * 0.3f});
    piece.transform().SetLocalScale(s * 0.3f);
    piece.AddComponent<MeshFilter>(chip);
    piece.AddComponent<MeshRenderer>(PropMaterial());
  }
  // Inactive from the start, so an intact prop shows only its body.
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
    // Copied so that the template's build function holds the type itself, not a reference to the
    // loop's row.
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
