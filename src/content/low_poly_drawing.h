#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/storage/json_record.h"

namespace zeno {

class LowPoly;

// A low-poly drawing as the content data writes it: boxes, cylinders, balls, wedges and arches,
// each measured as a number or as a share of the size the drawing is made for, in one of the
// colours of the file's palette. Prop skins and roadside scenery are drawn this way.
class LowPolyDrawing {
 public:
  static constexpr int MIN_SIDES = 3;
  static constexpr int MAX_SIDES = 64;

  // A length: a number ("0.8") or a share of the size along one axis with an optional added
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

  // A named colour of a file's palette, in [red, green, blue] bytes.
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
  using Palette = std::map<std::string, Color, std::less<>>;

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

  // The palette of the swatches; a swatch without a name or three bytes is logged and left out.
  static Palette PaletteOf(const std::vector<Swatch>& swatches, std::string_view file);
  // The drawing of the parts; a part with an unknown shape, colour or measure is logged under
  // `where` and left out.
  static LowPolyDrawing Of(const std::vector<Part>& parts, const Palette& palette, std::string_view where);

  // Draws every shape for `size`.
  void Draw(LowPoly& mesh, const glm::vec3& size) const;
  bool empty() const { return strokes_.empty(); }

 private:
  enum class Shape { Box, Cylinder, Ball, Wedge, Arch };
  struct Stroke {
    Shape shape = Shape::Box;
    Measure at[3];
    Measure size[3];
    Measure bottom, top, height, radius, thickness, length;
    int sides = 8;
    Color color;
  };

  static std::optional<Stroke> Resolve(const Part& part, const Palette& palette, std::string& error);

  std::vector<Stroke> strokes_;
};

}  // namespace zeno
