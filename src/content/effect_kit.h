#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/storage/json_record.h"

namespace zeno {

class ContentPack;
class GameObject;

// The race's particle effects (pickup bursts, explosions, dust, sparks, the boost flames...) from
// assets/content/effects.json: each effect is a lifetime and a few particle systems, registered
// as a template and put in the registry's effect slot of its name. A bad entry is logged and left
// out; an unknown value keeps its default.
class EffectKit {
 public:
  static constexpr const char* FILE = "content/effects.json";

  // One particle system as the file writes it; colours are 0..255 RGBA.
  struct System {
    std::string name = "Particles";
    float duration = 1;
    bool loop = false;
    int burst = 0;
    float rate = 0;
    int maxParticles = 200;
    std::vector<float> life{0.5f, 1.0f};
    std::vector<float> speed{2, 4};
    std::vector<float> size{0.2f, 0.4f};
    float sizeEnd = 1;
    float gravity = 0;
    float drag = 0;
    std::string shape = "Sphere";
    float radius = 0.2f;
    float angle = 25;
    std::string space = "World";
    std::vector<int> colorA{255, 255, 255, 255};
    std::vector<int> colorB{255, 255, 255, 255};
    std::vector<int> fadeTo{255, 255, 255, 0};
    bool streak = false;
    float stretch = 0.08f;
    bool ground = false;
    std::vector<float> at{0, 0, 0};
    std::vector<float> turn{0, 0, 0};

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(duration);
      ZENO_FIELD(loop);
      ZENO_FIELD(burst);
      ZENO_FIELD(rate);
      ZENO_FIELD(maxParticles);
      ZENO_FIELD(life);
      ZENO_FIELD(speed);
      ZENO_FIELD(size);
      ZENO_FIELD(sizeEnd);
      ZENO_FIELD(gravity);
      ZENO_FIELD(drag);
      ZENO_FIELD(shape);
      ZENO_FIELD(radius);
      ZENO_FIELD(angle);
      ZENO_FIELD(space);
      ZENO_FIELD(colorA);
      ZENO_FIELD(colorB);
      ZENO_FIELD(fadeTo);
      ZENO_FIELD(streak);
      ZENO_FIELD(stretch);
      ZENO_FIELD(ground);
      ZENO_FIELD(at);
      ZENO_FIELD(turn);
    }
  };
  struct Effect {
    std::string name;
    float lifetime = 1;
    // Lives until it is taken away (looping effects such as the finish confetti).
    bool manual = false;
    std::vector<System> systems;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(lifetime);
      ZENO_FIELD(manual);
      ZENO_FIELD(systems);
    }
  };
  struct Document {
    std::vector<Effect> effects;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(effects);
    }
  };

  // The effects of a document; entries without a name, of a name no slot has, or of a second
  // name are logged and left out.
  static std::vector<Effect> FromJson(const json::Json& document, std::string_view file);
  static ParticleSettings SettingsOf(const System& system, std::string_view where);
  // Builds an effect's object: a GameEffect on the root and one child per system.
  static void Build(GameObject& root, const Effect& effect);
  static void Register(ContentPack& pack);
};

}  // namespace zeno
