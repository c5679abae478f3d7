#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/storage/json_record.h"
#include "track/prop.h"

namespace zeno {

class LowPoly;

// How each prop type's skin is drawn, as assets/content/prop_skins.json lists it: low-poly boxes,
// cylinders, balls, wedges and arches measured against the prop's body size, so a skin always
// fits the collider its content gives the prop.
//
// Reading is tolerant: a skin for a type that does not exist, or a second skin for a type, is
// logged with the file and the entry and left out; so is a part with an unknown shape, colour or
// measure. A type left without a skin is drawn as a plain box of its size.
class PropSkinLooks {
 public:
  static constexpr const char* FILE = "content/prop_skins.json";
  static constexpr int MIN_SIDES = 3;
  static constexpr int MAX_SIDES = 64;

  // A length: a number ("0.8") or a share of the body size along one axis with an optional added
  // length ("0.5y", "-y-0.5", "1.02x").
  class Measure {
   public:
    static std::optional<Measure> Parse(std::string_view text);
    float Of(const glm::vec3& size) const;

   private:
    int axis_ = -1;  // -1: a plain number
    float share_ = 0;
    float added_ = 0;
    bool hasAdded_ = false;
  };

  class Swatch {
   public:
    std::string name;
    std::vector<int> rgb;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(rgb);
    }
  };

  // One shape: "Box" (centred at `at`, of `size`), "Cylinder" (standing on `at`; `bottom` and
  // `top` radii, `height`, `sides`), "Ball" (centred at `at`, of `radius`), "Wedge" (on `at`,
  // rising along z over `size`) or "Arch" (a band over the pipe of `radius`, `thickness` and
  // `length`). `shade` darkens the colour, `alpha` makes it see-through.
  class Part {
   public:
    static constexpr float UNSET = std::numeric_limits<float>::quiet_NaN();

    std::string draw;
    std::vector<std::string> at{"0", "0", "0"};
    std::vector<std::string> size{"x", "y", "z"};
    std::string bottom = "0";
    std::string top = "0";
    std::string height = "0";
    std::string radius = "0";
    std::string thickness = "0";
    std::string length = "0";
    int sides = 8;
    std::string color;
    float shade = 1;
    float alpha = UNSET;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(draw);
      ZENO_FIELD(at);
      ZENO_FIELD(size);
      ZENO_FIELD(bottom);
      ZENO_FIELD(top);
      ZENO_FIELD(height);
      ZENO_FIELD(radius);
      ZENO_FIELD(thickness);
      ZENO_FIELD(length);
      ZENO_FIELD(sides);
      ZENO_FIELD(color);
      ZENO_FIELD(shade);
      ZENO_FIELD(alpha);
    }
  };

  class Skin {
   public:
    std::string type;
    std::vector<Part> parts;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(type);
      ZENO_FIELD(parts);
    }
  };

  class Document {
   public:
    std::vector<Swatch> colors;
    std::vector<Skin> skins;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(colors);
      ZENO_FIELD(skins);
    }
  };

  enum class Shape { Box, Cylinder, Ball, Wedge, Arch };

  // A part with its names and measures resolved.
  struct Stroke {
    Shape shape = Shape::Box;
    Measure at[3];
    Measure size[3];
    Measure bottom, top, height, radius, thickness, length;
    int sides = 8;
    Color color;
  };

  // The skins of the file, or nothing when it cannot be read or is not JSON (logged).
  static std::optional<PropSkinLooks> Read(const std::filesystem::path& file);
  static PropSkinLooks FromJson(const json::Json& document, std::string_view file);

  // Draws the skin of `type` for a body of `size`; false (nothing drawn) when it has none.
  bool Draw(LowPoly& mesh, Prop::PropType type, const glm::vec3& size) const;
  bool Has(Prop::PropType type) const { return skins_.count(type) > 0; }

 private:
  std::map<Prop::PropType, std::vector<Stroke>> skins_;
};

}  // namespace zeno
