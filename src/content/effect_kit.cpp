/*
 * Turns the effects JSON into particle effect templates and hands them to the resource registries.
 * Register reads the file through FromJson into one process-wide list, registers a template per
 * kept effect and adds a filler that puts those templates in their effect slots. When a template
 * is built, Build looks its effect up in that list and converts each system with SettingsOf. Names
 * are therefore checked at load time, while numbers, colours and shapes are checked at build time.
 */
#include "content/effect_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "content/content_data_file.h"
#include "content/content_pack.h"
#include "effects/game_effect.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/services/asset_folder.h"
#include "registry/resource_manager.h"

namespace zeno {
namespace {

// Values outside 0..255 are clamped and a missing alpha counts as opaque: {300, 20, -5} becomes
// 255, 20, 0, 255.
Color ColorOf(const std::vector<int>& rgba, const Color& fallback, std::string_view where,
              std::string_view key) {
  if (rgba.size() != 3 && rgba.size() != 4) {
    log::Error("{}: \"{}\" needs 3 or 4 numbers; keeping the default", where, key);
    return fallback;
  }
  auto channel = [&](size_t i) { return std::clamp(i < rgba.size() ? rgba[i] : 255, 0, 255); };
  return Color::FromBytes(channel(0), channel(1), channel(2), channel(3));
}

// One number makes a fixed value and two may come in either order: {3} gives 3 to 3, {4, 2} gives
// 2 to 4.
FloatRange RangeOf(const std::vector<float>& values, FloatRange fallback, std::string_view where,
                   std::string_view key) {
  if (values.size() == 1) return {values[0], values[0]};
  if (values.size() == 2) return {std::min(values[0], values[1]), std::max(values[0], values[1])};
  log::Error("{}: \"{}\" needs one or two numbers; keeping the default", where, key);
  return fallback;
}

// A list of any length other than three gives the zero vector, without a log entry.
glm::vec3 VectorOf(const std::vector<float>& v) {
  return v.size() == 3 ? glm::vec3(v[0], v[1], v[2]) : glm::vec3(0);
}

// Every kept effect, by its index in the file's list, for the templates' builders.
std::vector<EffectKit::Effect>& Loaded() {
  // The builders hold only an index into this list, so its order must not change between
  // registering and building.
  static std::vector<EffectKit::Effect> effects;
  return effects;
}

}  // namespace

ParticleSettings EffectKit::SettingsOf(const System& s, std::string_view where) {
  ParticleSettings p;
  p.duration = std::max(0.01f, s.duration);
  p.looping = s.loop;
  p.maxParticles = std::clamp(s.maxParticles, 1, 2000);
  p.rateOverTime = std::clamp(s.rate, 0.0f, 2000.0f);
  // Needs the maxParticles clamped above: a burst of 500 with maxParticles 200 is cut to 200. Zero
  // or less adds no burst.
  if (s.burst > 0) p.bursts.push_back({0, std::min(s.burst, p.maxParticles)});
  // A malformed range falls back to the value ParticleSettings starts with, not to the default in
  // System.
  p.startLifetime = RangeOf(s.life, p.startLifetime, where, "life");
  p.startSpeed = RangeOf(s.speed, p.startSpeed, where, "speed");
  p.startSize = RangeOf(s.size, p.startSize, where, "size");
  p.sizeEnd = s.sizeEnd;
  p.gravity = s.gravity;
  p.drag = std::max(0.0f, s.drag);
  p.radius = std::max(0.0f, s.radius);
  p.angle = std::clamp(s.angle, 0.0f, 180.0f);
  // "Sphere" is not assigned: it and unknown names both leave the shape ParticleSettings starts
  // with, and only the unknown ones are logged.
  if (s.shape == "Point")
    p.shape = EmitShape::Point;
  else if (s.shape == "Cone")
    p.shape = EmitShape::Cone;
  else if (s.shape != "Sphere")
    log::Error("{}: unknown shape \"{}\"; a sphere is used", where, s.shape);
  if (s.space == "Local")
    p.space = SimulationSpace::Local;
  else if (s.space != "World")
    log::Error("{}: unknown space \"{}\"; the world is used", where, s.space);
  p.startColorA = ColorOf(s.colorA, Color::WHITE, where, "colorA");
  // Has to follow startColorA, which is its fallback: a malformed colorB gives the system a single
  // start colour.
  p.startColorB = ColorOf(s.colorB, p.startColorA, where, "colorB");
  p.colorOverLife = {Color::WHITE, ColorOf(s.fadeTo, Color::CLEAR, where, "fadeTo")};
  p.stretchAlongVelocity = s.streak;
  p.stretch = s.stretch;
  p.collideWithPlane = s.ground;
  return p;
}

std::vector<EffectKit::Effect> EffectKit::FromJson(const json::Json& document, std::string_view file) {
  Document read;
  json::ReadRecord(document, read, file);
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, "effects");
  std::vector<Effect> kept;
  // Serves only to ask whether a name has a slot; nothing is stored in it.
  ResourceManager::Effects slots;
  for (std::size_t i = 0; i < read.effects.size(); ++i) {
    const Effect& effect = read.effects[i];
    std::string where =
        fmt::format("{}: effects[{}] \"{}\"", file, ContentDataFile::PositionOf(positions, i), effect.name);
    const bool known = ResourceManager::EffectSlotNamed(slots, effect.name) != nullptr;
    // Compares with the kept effects, so the first entry of a name wins and later ones are
    // dropped.
    const bool twice =
        std::any_of(kept.begin(), kept.end(), [&](const Effect& e) { return e.name == effect.name; });
    if (effect.name.empty() || !known || twice) {
      log::Error("{}: {}; the effect is left out", where,
                 effect.name.empty()
                     ? "no name"
                     : (twice ? "a second effect of that name" : "no effect slot of that name"));
      continue;
    }
    kept.push_back(effect);
  }
  return kept;
}

void EffectKit::Build(GameObject& root, const Effect& effect) {
  GameEffect& own = root.AddComponent<GameEffect>();
  own.lifetime = std::max(0.0f, effect.lifetime);
  own.garbageCollectType =
      effect.manual ? GameEffect::GarbageCollectType::Manually : GameEffect::GarbageCollectType::AfterTime;
  for (const System& s : effect.systems) {
    GameObject& child = root.engine().CreateObject(s.name, &root.transform());
    child.transform().SetLocalPosition(VectorOf(s.at));
    child.transform().SetLocalRotation(math::Euler(VectorOf(s.turn)));
    ParticleSystem& system = child.AddComponent<ParticleSystem>(SettingsOf(s, effect.name));
    // The seed is derived from the names, so within one run a system gets the same seed each time
    // its effect is built. Systems of equal name in one effect share it.
    system.SetSeed(static_cast<std::uint32_t>(std::hash<std::string>{}(effect.name + s.name)));
    own.particleSystems.push_back(&system);
  }
}

void EffectKit::Register(ContentPack& pack) {
  std::vector<Effect>& effects = Loaded();
  // Without this a repeated Register would append to the earlier effects. It also means that a
  // file that cannot be opened leaves no effects and so no templates.
  effects.clear();
  const std::filesystem::path file = assets::AssetPath(FILE);
  if (std::optional<json::Json> document = ContentDataFile::Open(file, "the race plays no particle effects"))
    effects = FromJson(*document, file.string());
  std::vector<std::pair<std::string, const Template*>> made;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const Template* look = pack.RegisterTemplate(
        ContentPack::Category::Other,
        Template(effects[i].name + "Effect", [i](GameObject& root) { Build(root, Loaded()[i]); }));
    made.emplace_back(effects[i].name, look);
  }
  // The filler can run after Register has returned, so it carries its own copy of the name and
  // template pairs.
  pack.AddFiller([made](ResourceManager& resources, const ContentPack&) {
    for (const auto& [name, look] : made)
      if (const Template** slot = ResourceManager::EffectSlotNamed(resources.effects, name)) *slot = look;
  });
}

}  // namespace zeno
