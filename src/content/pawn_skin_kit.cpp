/*
 * Turns the entries of PawnLooks into templates that the content pack can build vehicles and
 * riders from. The work has two stages: at registration each entry is decoded into a recipe, with
 * its names resolved, its bad references logged and its shapes sorted by bone and by paint; when a
 * template runs, a Build function creates objects and components from that recipe. Meshes are
 * drawn on first use and cached in the recipe, so later pawns of the same look share them. The
 * templates hold references to the recipes, which therefore must stay at a fixed address for the
 * whole process.
 */
#include "content/pawn_skin_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <deque>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <string_view>

#include "content/content_pack.h"
#include "content/pawn_looks.h"
#include "content/track_low_poly.h"
#include "platform/anim/char_animator.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/rigged_mesh.h"
#include "platform/anim/vehicle_animator.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/asset_folder.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/ragdoll.h"
#include "racers/wearable_pawn_skin.h"
#include "racers/wheel.h"

namespace zeno {

namespace {

using Limb = CharSkin::CharLimbType;

// One instance is handed to every renderer that shows shapes in their own colours, so a change
// made to it in place is not limited to one pawn.
const std::shared_ptr<Material>& PawnMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Racer");
  return material;
}

// What team shapes are drawn with until a team colour paints them.
const std::shared_ptr<Material>& UnpaintedMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Racer Unpainted");
  return material;
}

// A short list takes its missing components from the fallback and values after the third are
// ignored. With the fallback {0, 1.5, 0}, the list {0.2} gives {0.2, 1.5, 0} and an empty list
// gives the fallback itself.
glm::vec3 Vec(const std::vector<float>& values, const glm::vec3& fallback = glm::vec3(0)) {
  glm::vec3 v = fallback;
  for (size_t i = 0; i < values.size() && i < 3; ++i)
    v[static_cast<glm::vec3::length_type>(i)] = values[i];
  return v;
}

// The match is exact and case-sensitive: "kart" is not "Kart", so it is logged and yields the
// fallback. The fallback passed by each caller repeats the default of the matching field in
// PawnLooks::VehicleEntry; keep the two in step.
template <class E, size_t N>
E Named(const std::pair<const char*, E> (&names)[N], std::string_view name, E fallback,
        std::string_view where, std::string_view field) {
  for (const auto& [text, value] : names)
    if (name == text) return value;
  log::Error("{}: unknown {} \"{}\"; the default is kept", where, field, name);
  return fallback;
}

PawnSkin::VehicleCategory CategoryOf(std::string_view name, std::string_view where) {
  using C = PawnSkin::VehicleCategory;
  static constexpr std::pair<const char*, C> NAMES[] = {
      {"Generic", C::Generic}, {"Kart", C::Kart},         {"Scooter", C::Scooter}, {"Car", C::Car},
      {"Bike", C::Bike},       {"Military", C::Military}, {"Board", C::Board},     {"Wacky", C::Wacky},
  };
  return Named(NAMES, name, C::Generic, where, "category");
}

PawnSkin::CharacterPositionType PositionOf(std::string_view name, std::string_view where) {
  using P = PawnSkin::CharacterPositionType;
  static constexpr std::pair<const char*, P> NAMES[] = {
      {"Car", P::Car},         {"Scooter", P::Scooter},         {"CrossSitting", P::CrossSitting},
      {"Surfing", P::Surfing}, {"SurfingLong", P::SurfingLong}, {"Running", P::Running},
      {"Pumping", P::Pumping}, {"Skating", P::Skating},
  };
  return Named(NAMES, name, P::Skating, where, "characterPosition");
}

PawnSkin::FlipAxis AxisOf(std::string_view name, std::string_view where) {
  using A = PawnSkin::FlipAxis;
  static constexpr std::pair<const char*, A> NAMES[] = {{"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
  return Named(NAMES, name, A::X, where, "flip axis");
}

// A limb has no default to fall back on, so an unknown name comes back empty and is not logged
// here; PrepareVehicle logs it and drops the piece.
std::optional<Limb> LimbOf(std::string_view name) {
  static constexpr std::pair<const char*, Limb> NAMES[] = {
      {"Head", Limb::Head},         {"Chest", Limb::Chest}, {"Belly", Limb::Belly},
      {"ForearmL", Limb::ForearmL}, {"ArmL", Limb::ArmL},   {"HandL", Limb::HandL},
      {"ForearmR", Limb::ForearmR}, {"ArmR", Limb::ArmR},   {"HandR", Limb::HandR},
      {"ThighL", Limb::ThighL},     {"LegL", Limb::LegL},   {"FootL", Limb::FootL},
      {"ThighR", Limb::ThighR},     {"LegR", Limb::LegR},   {"FootR", Limb::FootR},
  };
  for (const auto& [text, value] : NAMES)
    if (name == text) return value;
  return std::nullopt;
}

// The names come from PawnSkeleton, so there is no second table to maintain. The loop relies on
// the RiderBone values running from 0 to RIDER_BONE_COUNT - 1 without gaps.
std::optional<RiderBone> BoneOf(std::string_view name) {
  for (int i = 0; i < RIDER_BONE_COUNT; ++i)
    if (name == PawnSkeleton::BoneName(static_cast<RiderBone>(i))) return static_cast<RiderBone>(i);
  return std::nullopt;
}

// A drawing split into the shapes in their own colours and the team-coloured ones. The parts are
// read and checked when the pack is registered, so a bad entry is reported at start-up; the meshes
// are drawn when a racer first wears the look: most looks are never worn in a session.
class Split {
 public:
  Split() = default;
  Split(const std::vector<LowPolyDrawing::Part>& parts, const LowPolyDrawing::Palette& palette,
        const std::string& where, float scale)
      : where_(where), scale_(scale) {
    std::vector<LowPolyDrawing::Part> own, team;
    for (const LowPolyDrawing::Part& part : parts)
      (part.color == PawnLooks::TEAM_COLOR ? team : own).push_back(part);
    own_ = LowPolyDrawing::Of(own, palette, where);
    team_ = LowPolyDrawing::Of(team, palette, where);
  }

  // Null when the drawing has no shapes of that kind, so callers test the result before attaching
  // it. The reference points into this object's cache and is good only as long as the Split stays
  // where it is.
  const std::shared_ptr<Mesh>& own() const { return Drawn().own; }
  const std::shared_ptr<Mesh>& team() const { return Drawn().team; }

 private:
  struct Meshes {
    std::shared_ptr<Mesh> own;
    std::shared_ptr<Mesh> team;
  };

  // The first call for either half draws both and fills the mutable cache, although the method is
  // const. There is no lock, so first use must not happen on two threads at once.
  const Meshes& Drawn() const {
    if (!meshes_) meshes_ = Meshes{Finish(own_, ""), Finish(team_, " team")};
    return *meshes_;
  }

  std::shared_ptr<Mesh> Finish(const LowPolyDrawing& drawing, const char* kind) const {
    if (drawing.empty()) return nullptr;
    LowPoly mesh;
    drawing.Draw(mesh, glm::vec3(1));
    auto made = mesh.Finish(where_ + kind);
    if (scale_ == 1) return made;
    // The scale is baked into the vertices of a copy, which keeps the name of the mesh it was made
    // from.
    auto scaled = std::make_shared<Mesh>(made->name());
    scaled->Append(*made, glm::scale(glm::mat4(1), glm::vec3(scale_)));
    // A negative uniform scale mirrors the mesh and reverses the winding of its triangles, so the
    // one-sided flag is carried over only for a positive scale.
    scaled->SetOneSided(made->oneSided() && scale_ > 0);
    return scaled;
  }

  LowPolyDrawing own_, team_;
  std::string where_;
  float scale_ = 1;
  mutable std::optional<Meshes> meshes_;
};

Split Draw(const std::vector<LowPolyDrawing::Part>& parts, const LowPolyDrawing::Palette& palette,
           const std::string& where, float scale = 1) {
  return Split(parts, palette, where, scale);
}

GameObject& Child(GameObject& parent, const char* name, const glm::vec3& at = glm::vec3(0)) {
  GameObject& child = parent.engine().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

// The mesh may be null: the filter and renderer are still added. BuildVehicle and BuildRider do
// this on objects that get a RiggedMesh, and each time they add these two components before
// binding it.
MeshRenderer& Show(GameObject& object, std::shared_ptr<Mesh> mesh,
                   const std::shared_ptr<Material>& material) {
  object.AddComponent<MeshFilter>(std::move(mesh));
  return object.AddComponent<MeshRenderer>(material);
}

// --- vehicles

// A wheel with its axle along x: a tyre, a hub of few sides and a stripe across it, so the spin shows.
// Its colours are looked up when the pack is registered and the mesh drawn when first worn.
class WheelLook {
 public:
  WheelLook(const PawnLooks::WheelEntry& wheel, const LowPolyDrawing::Palette& palette) {
    // A colour name missing from the palette is not logged; the tyre turns dark grey and the hub
    // near white.
    const auto colour = [&](const std::string& name, const Color& fallback) {
      auto it = palette.find(name);
      return it == palette.end() ? fallback : it->second;
    };
    tire_ = colour(wheel.tire, Color::FromBytes(40, 40, 48));
    hub_ = colour(wheel.hub, Color::FromBytes(235, 235, 240));
    // The lower bounds keep the shape from collapsing or turning inside out when the entry holds
    // zero or a negative number.
    radius_ = std::max(0.01f, wheel.radius);
    width_ = std::max(0.01f, wheel.width);
    sides_ = std::clamp(wheel.sides, LowPolyDrawing::MIN_SIDES, LowPolyDrawing::MAX_SIDES);
  }

  const std::shared_ptr<Mesh>& mesh() const {
    if (!mesh_) mesh_ = Draw();
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> Draw() const {
    const float r = radius_, w = width_;
    LowPoly mesh;
    mesh.Cylinder({0, -w / 2, 0}, r, r, w, sides_, tire_);
    // Each layer is a little wider than the one beneath, so that no end faces coincide. For the
    // default width 0.14 the tyre ends at 0.07 from the middle, the hub at 0.08 and the stripe at
    // 0.085. With the default radius 0.16 the stripe is 0.24 long, crossing most of the wheel's
    // 0.32 diameter.
    mesh.Cylinder({0, -w / 2 - 0.01f, 0}, r * 0.55f, r * 0.55f, w + 0.02f, 5, hub_);
    mesh.Box({0, 0, 0}, {r * 0.3f, w + 0.03f, r * 1.5f}, hub_ * 0.8f);
    auto upright = mesh.Finish("Wheel");
    auto made = std::make_shared<Mesh>("Wheel");
    // The shapes above are built around the y axis; a quarter turn about z lays the axle along x.
    // A rotation does not change the winding, so the one-sided flag can be copied as it is.
    made->Append(*upright, glm::mat4_cast(math::Euler(0, 0, 90)));
    made->SetOneSided(upright->oneSided());
    return made;
  }

  Color tire_, hub_;
  float radius_ = 0, width_ = 0;
  int sides_ = 0;
  mutable std::shared_ptr<Mesh> mesh_;
};

struct VehicleRecipe {
  PawnLooks::VehicleEntry entry;
  PawnSkin::VehicleCategory category;
  PawnSkin::CharacterPositionType position;
  PawnSkin::FlipAxis normalFlipAxis, sideRampFlipAxis;
  Split body;
  // Holds one look for each of entry.wheels, in the same order; BuildVehicle indexes both lists
  // with the same number, so no wheel may be skipped when this is filled.
  std::vector<WheelLook> wheels;
  struct Piece {
    Limb limb;
    Split split;
  };
  // May be shorter than entry.clothing, since pieces on unknown limbs are dropped. Whether it is
  // empty decides the skin class in BuildVehicle.
  std::vector<Piece> clothing;
};

// Runs once for each entry at registration, so a wrong name is logged once and not again for each
// vehicle built. The prefix `where` names the file and the entry in every message and also becomes
// the name of the body mesh.
VehicleRecipe PrepareVehicle(const PawnLooks::VehicleEntry& entry, const LowPolyDrawing::Palette& palette) {
  const std::string where = fmt::format("{} \"{}\"", PawnLooks::VEHICLES_FILE, entry.name);
  VehicleRecipe recipe{entry,
                       CategoryOf(entry.category, where),
                       PositionOf(entry.characterPosition, where),
                       AxisOf(entry.normalFlipAxis, where),
                       AxisOf(entry.sideRampFlipAxis, where),
                       Draw(entry.parts, palette, where),
                       {},
                       {}};
  for (const PawnLooks::WheelEntry& wheel : entry.wheels)
    recipe.wheels.emplace_back(wheel, palette);
  for (const PawnLooks::BoneParts& piece : entry.clothing) {
    std::optional<Limb> limb = LimbOf(piece.bone);
    if (!limb) {
      log::Error("{}: clothing on unknown limb \"{}\"; the piece is left out", where, piece.bone);
      continue;
    }
    // Drawn smaller or larger by the inverse of the scale that BuildVehicle sets on the worn
    // object, so the two cancel out. If the worn scale were 4, a shape 0.2 wide would be stored as
    // 0.05 and shown as 0.2 again.
    recipe.clothing.push_back(
        {*limb, Draw(piece.parts, palette, where + " clothing", 1 / ClothingPiece::WORN_SCALE)});
  }
  return recipe;
}

void BuildVehicle(GameObject& root, const VehicleRecipe& recipe) {
  const PawnLooks::VehicleEntry& e = recipe.entry;
  // The choice rests on the pieces that survived PrepareVehicle, not on the entry: a vehicle whose
  // clothing was all dropped gets a plain PawnSkin.
  PawnSkin& skin =
      recipe.clothing.empty() ? root.AddComponent<PawnSkin>() : root.AddComponent<WearablePawnSkin>();
  skin.category = recipe.category;
  skin.characterPosition = recipe.position;
  skin.normalFlipAxis = recipe.normalFlipAxis;
  skin.sideRampFlipAxis = recipe.sideRampFlipAxis;
  skin.infoPointOffset = Vec(e.infoPointOffset, {0, 1.5f, 0});
  skin.headInfoPoint = e.headInfoPoint;
  skin.bobbing = e.bobbing;
  skin.alignVehicleToGround = e.alignVehicleToGround;
  skin.allowFlipping = e.allowFlipping;
  skin.onlyForPlayer = e.onlyForPlayer;
  skin.usedForBoss = e.usedForBoss;
  auto& animator = root.AddComponent<VehicleAnimator>();
  animator.bobbing = e.bobbing;
  skin.animator = &animator;
  // The root gets a renderer without a mesh of its own; the body and wheels are collected in
  // `parts` and bound to the RiggedMesh on this same object at the end.
  Show(root, nullptr, PawnMaterial());

  GameObject& model = Child(root, "VehicleTransform");
  skin.vehicleTransform = &model.transform();
  std::vector<RiggedMesh::Part> parts;
  std::vector<Transform*> seats;
  if (recipe.body.own()) parts.push_back({&model.transform(), recipe.body.own()});
  // Team shapes stay out of `parts` because they need a material of their own. They sit on a child
  // of the model and so move with it, and their renderer is listed for the team colour to reach.
  if (recipe.body.team())
    skin.teamColorRenderers.push_back(
        &Show(Child(model, "Team Paint"), recipe.body.team(), UnpaintedMaterial()));
  for (size_t i = 0; i < e.wheels.size(); ++i) {
    const PawnLooks::WheelEntry& w = e.wheels[i];
    // Each wheel has two nested transforms: the holder stands at the wheel's place on the model,
    // and the mesh is bound to the "Spin" child inside it. Turning the child therefore leaves the
    // holder's position and axes alone.
    GameObject& holder = Child(model, "Wheel", Vec(w.at));
    auto& wheel = holder.AddComponent<Wheel>();
    wheel.turning = w.turning;
    wheel.spinMultiplier = w.spinMultiplier;
    wheel.skidding = w.skidding;
    wheel.radius = w.radius;
    wheel.wheelTransform = &Child(holder, "Spin").transform();
    wheel.myTrans = &holder.transform();
    skin.wheels.push_back(&wheel);
    parts.push_back({wheel.wheelTransform, recipe.wheels[i].mesh()});
  }
  // Seats are children of the root, beside the model, so moving the model's transform does not
  // carry them along. The animator is given both for that reason, which is why its Bind has to
  // wait until this loop has filled `seats`.
  for (const PawnLooks::SeatEntry& s : e.seats) {
    GameObject& seat = Child(root, "Rider Seat", Vec(s.at));
    seat.transform().SetLocalRotation(math::Euler(Vec(s.turn)));
    seat.transform().SetLocalScale(glm::vec3(s.scale));
    skin.charSkinHolders.push_back({&seat.transform(), s.animationOffset});
    seats.push_back(&seat.transform());
  }
  animator.Bind(&model.transform(), seats);
  skin.trailPosition = &Child(root, "TrailPosition", Vec(e.trailAt)).transform();
  skin.centerPivot = &Child(root, "Center", Vec(e.centerAt)).transform();
  // Succeeds exactly when the wearable class was chosen above, which is when there is clothing to
  // add.
  if (auto* wearable = dynamic_cast<WearablePawnSkin*>(&skin)) {
    for (const VehicleRecipe::Piece& piece : recipe.clothing) {
      GameObject& worn = Child(root, "Clothing");
      // Set on the piece's own object, so the "Team Paint" child below inherits it and both halves
      // of the split come out in the same size.
      worn.transform().SetLocalScale(glm::vec3(ClothingPiece::WORN_SCALE));
      auto& clothing = worn.AddComponent<ClothingPiece>();
      clothing.targetLimb = piece.limb;
      if (piece.split.own()) Show(worn, piece.split.own(), PawnMaterial());
      if (piece.split.team())
        skin.teamColorRenderers.push_back(
            &Show(Child(worn, "Team Paint"), piece.split.team(), UnpaintedMaterial()));
      wearable->clothingPieces.push_back(&clothing);
    }
  }
  // The list is moved away here, so this has to stay after the last push into `parts`.
  root.AddComponent<RiggedMesh>().Bind(std::move(parts), 0.3f);
}

// --- riders

struct RiderRecipe {
  PawnLooks::RiderEntry entry;
  PawnSkeleton::Proportions body;
  // Indexed by the bone's enum value; a bone without shapes holds a Split whose two meshes are
  // null.
  std::array<Split, RIDER_BONE_COUNT> bones;
};

// Only values above zero replace a default, so a negative measure is ignored just like a zero.
// Girth and belly are not skeleton measures; FigureParts takes them from the entry.
PawnSkeleton::Proportions ProportionsOf(const PawnLooks::BodyEntry& b) {
  PawnSkeleton::Proportions p;
  const auto take = [](float& field, float value) {
    if (value > 0) field = value;
  };
  take(p.hipHeight, b.hipHeight);
  take(p.spine, b.spine);
  take(p.neck, b.neck);
  take(p.headRadius, b.headRadius);
  take(p.shoulderWidth, b.shoulderWidth);
  take(p.hipWidth, b.hipWidth);
  take(p.upperArm, b.upperArm);
  take(p.forearm, b.forearm);
  take(p.thigh, b.thigh);
  take(p.shin, b.shin);
  return p;
}

// Part keeps its measures as text, so the numbers are written out here. The "{}" format gives the
// shortest text that reads back as the same float, so nothing is lost on the way.
LowPolyDrawing::Part Shape(const char* draw, const std::string& color, glm::vec3 at) {
  LowPolyDrawing::Part part;
  part.draw = draw;
  part.color = color;
  part.at = {fmt::format("{}", at.x), fmt::format("{}", at.y), fmt::format("{}", at.z)};
  return part;
}
LowPolyDrawing::Part Block(const std::string& color, glm::vec3 at, glm::vec3 size, float shade = 1) {
  LowPolyDrawing::Part part = Shape("Box", color, at);
  part.size = {fmt::format("{}", size.x), fmt::format("{}", size.y), fmt::format("{}", size.z)};
  part.shade = shade;
  return part;
}
// A limb hanging from its joint along -y, a little narrower at its far end.
LowPolyDrawing::Part Hanging(const std::string& color, float length, float radius, float endRadius) {
  // The cylinder is placed by its lower end: for a length of 0.25 it starts at y = -0.25 and its
  // top meets the joint at 0. That is why `bottom` takes the far end's radius and `top` the
  // joint's.
  LowPolyDrawing::Part part = Shape("Cylinder", color, {0, -length, 0});
  part.bottom = fmt::format("{}", endRadius);
  part.top = fmt::format("{}", radius);
  part.height = fmt::format("{}", length);
  part.sides = 6;
  return part;
}
LowPolyDrawing::Part Knob(const std::string& color, glm::vec3 at, float radius, float shade = 1) {
  LowPolyDrawing::Part part = Shape("Ball", color, at);
  part.radius = fmt::format("{}", radius);
  part.shade = shade;
  return part;
}

// The figure every rider is drawn from: its regions in the entry's colours, its hair, and its
// extras on top.
std::array<std::vector<LowPolyDrawing::Part>, RIDER_BONE_COUNT> FigureParts(
    const PawnLooks::RiderEntry& e, const PawnSkeleton::Proportions& p, const std::string& where) {
  std::array<std::vector<LowPolyDrawing::Part>, RIDER_BONE_COUNT> parts;
  const auto on = [&](RiderBone bone) -> std::vector<LowPolyDrawing::Part>& {
    return parts[static_cast<size_t>(BoneIndex(bone))];
  };
  const PawnLooks::FigureColors& c = e.colors;
  const std::string& sleeves = c.sleeves.empty() ? c.shirt : c.sleeves;
  // The floor of 0.3 keeps a zero or negative factor from making the limbs and trunk vanish or
  // invert.
  const float g = std::max(0.3f, e.body.girth), belly = std::max(0.3f, e.body.belly);
  const float r = p.headRadius;

  on(RiderBone::Belly).push_back(Block(c.pants, {0, 0.0f, 0}, {p.hipWidth + 0.17f * g, 0.2f, 0.24f * g}));
  // The shirt starts at y = 0.08, just under the top of the trousers block at 0.1, and ends 0.04
  // above the spine's length, so no gap shows at either seam. For a spine of 0.3 it is 0.26 high
  // and spans 0.08 to 0.34.
  on(RiderBone::Belly)
      .push_back(Block(c.shirt, {0, 0.08f + (p.spine - 0.04f) / 2, 0.01f * belly},
                       {p.shoulderWidth * 0.78f * belly, p.spine - 0.04f, 0.25f * g * belly}));
  on(RiderBone::Chest)
      .push_back(
          Block(c.shirt, {0, p.neck * 0.38f, 0}, {p.shoulderWidth + 0.06f * g, p.neck * 0.85f, 0.27f * g}));
  on(RiderBone::Chest).push_back(Hanging(c.skin, p.neck * 0.3f, 0.06f * g, 0.065f * g));
  // Hanging places its shape below the joint, so the neck just pushed is lifted here: it now spans
  // 0.72 to 1.02 of the neck length. The chest block ends at 0.805, so the neck starts inside it.
  // Nothing may be pushed onto the chest between these two lines.
  on(RiderBone::Chest).back().at[1] = fmt::format("{}", p.neck * 0.72f);

  on(RiderBone::Head).push_back(Knob(c.skin, {0, r * 0.95f, 0}, r));
  // The eyes' positions follow the head's radius but their sizes are fixed, so a larger head gets
  // wider-set eyes of the same size.
  for (float x : {-0.38f * r, 0.38f * r})
    on(RiderBone::Head).push_back(Block(c.eyes, {x, r * 1.05f, r * 0.9f}, {0.05f, 0.075f, 0.04f}));
  on(RiderBone::Head).push_back(Block(c.skin, {0, r * 0.8f, r * 0.98f}, {0.05f, 0.07f, 0.06f}, 0.9f));
  // "Short" is not tested for: any style other than "Bald", "Long" and "Spiky", a misspelt one
  // included, gets the cap alone, with no message.
  if (!c.hair.empty() && e.hairStyle != "Bald") {
    // The cap is nearly as large as the head but set higher and further back. It tops out at 2.15
    // r over the head's 1.95 r, while in front it reaches only 0.84 r, which leaves the face
    // uncovered.
    on(RiderBone::Head).push_back(Knob(c.hair, {0, r * 1.17f, -r * 0.14f}, r * 0.98f));
    if (e.hairStyle == "Long")
      on(RiderBone::Head).push_back(Block(c.hair, {0, r * 0.6f, -r * 0.55f}, {r * 1.7f, r * 1.3f, r * 0.6f}));
    if (e.hairStyle == "Spiky")
      for (float x : {-0.5f * r, 0.0f, 0.5f * r}) {
        // A top radius of zero makes the cylinder a four-sided spike. It runs from 1.8 r to 2.4 r,
        // so its foot is hidden in the cap and about the last quarter r stands out.
        LowPolyDrawing::Part spike = Shape("Cylinder", c.hair, {x, r * 1.8f, -r * 0.1f});
        spike.bottom = fmt::format("{}", r * 0.3f);
        spike.top = "0";
        spike.height = fmt::format("{}", r * 0.6f);
        spike.sides = 4;
        on(RiderBone::Head).push_back(spike);
      }
  }

  // The sleeve runs 0.04 past the upper arm's length and ends slightly wider than the forearm
  // starts, 0.065 against 0.062 at a girth of 1, so it covers the elbow.
  for (RiderBone arm : {RiderBone::ArmL, RiderBone::ArmR})
    on(arm).push_back(Hanging(sleeves, p.upperArm + 0.04f, 0.08f * g, 0.065f * g));
  for (RiderBone forearm : {RiderBone::ForearmL, RiderBone::ForearmR})
    on(forearm).push_back(Hanging(c.skin, p.forearm, 0.062f * g, 0.052f * g));
  for (RiderBone hand : {RiderBone::HandL, RiderBone::HandR})
    on(hand).push_back(Block(c.skin, {0, -0.06f, 0}, {0.09f, 0.13f, 0.1f}));
  for (RiderBone thigh : {RiderBone::ThighL, RiderBone::ThighR})
    on(thigh).push_back(Hanging(c.pants, p.thigh, 0.1f * g, 0.08f * g));
  for (RiderBone leg : {RiderBone::LegL, RiderBone::LegR})
    on(leg).push_back(Hanging(c.pants, p.shin, 0.078f * g, 0.065f * g));
  for (RiderBone foot : {RiderBone::FootL, RiderBone::FootR})
    on(foot).push_back(Block(c.shoes, {0, -0.03f, 0.07f}, {0.14f * g, 0.11f, 0.3f}));

  for (const PawnLooks::BoneParts& extra : e.extras) {
    std::optional<RiderBone> bone = BoneOf(extra.bone);
    if (!bone) {
      log::Error("{}: extras on unknown bone \"{}\"; they are left out", where, extra.bone);
      continue;
    }
    // Extras are appended to the figure's own shapes and do not replace them, and several entries
    // for one bone add up. They go through the same split later, so an extra in the team colour is
    // painted too.
    on(*bone).insert(on(*bone).end(), extra.parts.begin(), extra.parts.end());
  }
  return parts;
}

RiderRecipe PrepareRider(const PawnLooks::RiderEntry& entry, const LowPolyDrawing::Palette& palette) {
  const std::string where = fmt::format("{} \"{}\"", PawnLooks::RIDERS_FILE, entry.name);
  // The proportions are worked out once and used both for the shapes here and for the skeleton in
  // BuildRider, so limbs are drawn as long as the bones they hang on.
  RiderRecipe recipe{entry, ProportionsOf(entry.body), {}};
  const auto parts = FigureParts(entry, recipe.body, where);
  for (int i = 0; i < RIDER_BONE_COUNT; ++i)
    recipe.bones[static_cast<size_t>(i)] =
        Draw(parts[static_cast<size_t>(i)], palette,
             fmt::format("{} {}", where, PawnSkeleton::BoneName(static_cast<RiderBone>(i))));
  return recipe;
}

void BuildRider(GameObject& root, const RiderRecipe& recipe) {
  auto& rider = root.AddComponent<CharSkin>();
  auto& skeleton = root.AddComponent<PawnSkeleton>();
  // Build has to come before any use of skeleton.bones, such as the head centre and the bone
  // transforms read below.
  skeleton.Build(recipe.body);
  auto& animator = root.AddComponent<CharAnimator>();
  animator.skeleton = &skeleton;
  skeleton.animator = &animator;
  skeleton.infoPointOffset = Vec(recipe.entry.infoPointOffset, {0, 0.6f, 0});
  rider.skeleton = &skeleton;
  rider.animator = &animator;
  rider.headCenter = skeleton.bones.headCenter;
  rider.infoPointOffset = skeleton.infoPointOffset;
  rider.usedForBoss = recipe.entry.usedForBoss;
  const PawnSkeleton::Proportions& b = recipe.body;
  // The body's height is the measures stacked from the ground up, the head counted by its
  // diameter: hips at 0.5, spine 0.25, neck 0.15 and head radius 0.2 make 1.3.
  PawnRagdoll::AddBody(root, b.hipHeight + b.spine + b.neck + 2 * b.headRadius);

  std::vector<RiggedMesh::Part> own, team;
  for (int i = 0; i < RIDER_BONE_COUNT; ++i) {
    const Split& split = recipe.bones[static_cast<size_t>(i)];
    Transform* bone = skeleton.bones.Get(static_cast<RiderBone>(i));
    if (split.own()) own.push_back({bone, split.own()});
    if (split.team()) team.push_back({bone, split.team()});
  }
  const float reach = recipe.body.upperArm + recipe.body.forearm;
  Show(root, nullptr, PawnMaterial());
  root.AddComponent<RiggedMesh>().Bind(std::move(own), reach);
  // A rider without team shapes gets no paint object and nothing is added to teamColorRenderers.
  // Otherwise the team shapes need a second RiggedMesh on a child, because the root's renderer
  // already uses the shared material.
  if (team.empty()) return;
  GameObject& paint = Child(root, "Team Colour");
  skeleton.teamColorRenderers.push_back(&Show(paint, nullptr, UnpaintedMaterial()));
  paint.AddComponent<RiggedMesh>().Bind(std::move(team), reach, &root.transform());
}

// The recipes live as long as the process, as the templates that build from them do.
std::deque<VehicleRecipe>& VehicleRecipes() {
  // Must stay a deque or another container that never moves its elements: the templates keep
  // references to recipes, and adding to the end of a deque leaves these valid, whereas a growing
  // vector would not.
  static std::deque<VehicleRecipe> recipes;
  return recipes;
}
std::deque<RiderRecipe>& RiderRecipes() {
  static std::deque<RiderRecipe> recipes;
  return recipes;
}

}  // namespace

void PawnSkinKit::Register(ContentPack& pack, const PawnLooks& looks) {
  for (const PawnLooks::VehicleEntry& entry : looks.vehicles) {
    // The template's function captures the recipe alone, not the entry or `looks`, which may be
    // gone when it runs. Each call adds new recipes and leaves the earlier ones in place.
    const VehicleRecipe& recipe = VehicleRecipes().emplace_back(PrepareVehicle(entry, looks.vehiclePalette));
    pack.RegisterTemplate(ContentPack::Category::PawnSkin,
                          Template(entry.name, [&recipe](GameObject& root) { BuildVehicle(root, recipe); }));
  }
  for (const PawnLooks::RiderEntry& entry : looks.riders) {
    const RiderRecipe& recipe = RiderRecipes().emplace_back(PrepareRider(entry, looks.riderPalette));
    pack.RegisterTemplate(ContentPack::Category::CharSkin,
                          Template(entry.name, [&recipe](GameObject& root) { BuildRider(root, recipe); }));
  }
}

// The looks read here are a temporary that ends with this statement; the recipes hold their own
// copies of the entries.
void PawnSkinKit::Register(ContentPack& pack) {
  Register(pack, PawnLooks::Read(assets::AssetPath(PawnLooks::VEHICLES_FILE),
                                 assets::AssetPath(PawnLooks::RIDERS_FILE)));
}

}  // namespace zeno
