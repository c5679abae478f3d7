/*
 * Turns drawings written as text into strokes once, then draws them for any size. PaletteOf builds
 * the colours first, Of resolves each part against them, and Draw works out the lengths and adds
 * the shapes to a mesh. Measures stay as shares of an axis until Draw, so one drawing can serve
 * objects of different sizes. Bad swatches and parts are logged and dropped, so the rest of the
 * drawing still appears.
 */
#include "content/low_poly_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/track_low_poly.h"
#include "platform/log/log.h"
#include "platform/math/parse_float.h"

namespace zeno {

namespace {

using Drawing = LowPolyDrawing;

// The number the whole text spells, or nothing.
std::optional<float> Number(std::string_view text) {
  // Removes a single leading plus sign, so the "+2" of "0.5x+2" is read as 2.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return ParseFloat(text);
}

// Shape is a template parameter because the enumeration is private to LowPolyDrawing and can't be
// named out here; Resolve, a member, passes it in.
template <class Shape>
std::optional<Shape> ShapeNamed(std::string_view name) {
  constexpr std::pair<const char*, Shape> SHAPES[] = {
      {"Box", Shape::Box},     {"Cylinder", Shape::Cylinder}, {"Ball", Shape::Ball},
      {"Wedge", Shape::Wedge}, {"Arch", Shape::Arch},
  };
  for (const auto& [text, shape] : SHAPES)
    if (name == text) return shape;
  return std::nullopt;
}

// Each component may follow any axis: the measures "0", "0.5y" and "x" for the size (2, 4, 6) give
// (0, 2, 2).
glm::vec3 Vector(const Drawing::Measure (&m)[3], const glm::vec3& size) {
  return {m[0].Of(size), m[1].Of(size), m[2].Of(size)};
}

}  // namespace

// Splits the text at its first axis letter into a share before it and an added length after it.
// "-y-0.5" gives axis 1, share -1 and added -0.5, which for a y of 2 comes to -2.5.
std::optional<Drawing::Measure> Drawing::Measure::Parse(std::string_view text) {
  Measure measure;
  std::size_t axis = text.find_first_of("xyz");
  if (axis == std::string_view::npos) {
    std::optional<float> value = Number(text);
    if (!value) return std::nullopt;
    measure.added_ = *value;
    return measure;
  }
  // Maps x, y and z to 0, 1 and 2, the indices Of uses on the size.
  measure.axis_ = static_cast<int>(text[axis] - 'x');
  std::string_view share = text.substr(0, axis);
  // A bare axis or a lone sign means a whole share: "x" is 1 and "-x" is -1.
  if (share.empty() || share == "+" || share == "-") {
    measure.share_ = share == "-" ? -1.f : 1.f;
  } else {
    std::optional<float> value = Number(share);
    if (!value) return std::nullopt;
    measure.share_ = *value;
  }
  std::string_view added = text.substr(axis + 1);
  if (added.empty()) return measure;
  // The added length carries its own sign: "y-0.5", "0.5x+2".
  if (added.front() != '+' && added.front() != '-') return std::nullopt;
  std::optional<float> value = Number(added);
  if (!value) return std::nullopt;
  measure.added_ = *value;
  measure.hasAdded_ = true;
  return measure;
}

float Drawing::Measure::Of(const glm::vec3& size) const {
  // A plain number is stored in the added length, so it comes back whatever the size is.
  if (axis_ < 0) return added_;
  float value = size[axis_] * share_;
  return hasAdded_ ? value + added_ : value;
}

// When two valid swatches share a name, the later one replaces the earlier.
Drawing::Palette LowPolyDrawing::PaletteOf(const std::vector<Swatch>& swatches, std::string_view file) {
  Palette palette;
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    const Swatch& swatch = swatches[i];
    // The count is tested along with the range, so the three indexed reads below have their
    // elements. [255, 0, 256] is rejected.
    bool bytes = swatch.rgb.size() == 3 &&
                 std::all_of(swatch.rgb.begin(), swatch.rgb.end(), [](int b) { return b >= 0 && b <= 255; });
    if (swatch.name.empty() || !bytes) {
      log::Error("{}: colors[{}] \"{}\" needs a name and three bytes [red, green, blue]; it is left out",
                 file, i, swatch.name);
      continue;
    }
    palette[swatch.name] = Color::FromBytes(swatch.rgb[0], swatch.rgb[1], swatch.rgb[2]);
  }
  return palette;
}

// Stops at the first problem and sets `error` on every path that returns nothing, so a part with
// several mistakes reports one at a time.
std::optional<Drawing::Stroke> LowPolyDrawing::Resolve(const Part& part, const Palette& palette,
                                                       std::string& error) {
  Stroke stroke;
  std::optional<Shape> shape = ShapeNamed<Shape>(part.draw);
  if (!shape) {
    error = fmt::format("unknown shape \"{}\"", part.draw);
    return std::nullopt;
  }
  stroke.shape = *shape;
  auto it = palette.find(part.color);
  if (it == palette.end()) {
    error = fmt::format("unknown colour \"{}\"", part.color);
    return std::nullopt;
  }
  stroke.color = it->second * part.shade;
  // Applied after the shade, so the written alpha is the final one. NaN marks an unset alpha,
  // which lets 0 be a real value; it needs isnan because NaN never equals itself.
  if (!std::isnan(part.alpha)) stroke.color = stroke.color.WithAlpha(part.alpha);
  // Checked for every shape, though only the cylinder uses the sides when drawn. Both limits are
  // allowed.
  if (part.sides < MIN_SIDES || part.sides > MAX_SIDES) {
    error = fmt::format("{} sides ({} to {})", part.sides, MIN_SIDES, MAX_SIDES);
    return std::nullopt;
  }
  stroke.sides = part.sides;
  // Must come before the table below, which takes the addresses of three elements from each list.
  if (part.at.size() != 3 || part.size.size() != 3) {
    error = "\"at\" and \"size\" take three measures each";
    return std::nullopt;
  }
  std::pair<Measure*, const std::string*> measures[] = {
      {&stroke.at[0], &part.at[0]},         {&stroke.at[1], &part.at[1]},
      {&stroke.at[2], &part.at[2]},         {&stroke.size[0], &part.size[0]},
      {&stroke.size[1], &part.size[1]},     {&stroke.size[2], &part.size[2]},
      {&stroke.bottom, &part.bottom},       {&stroke.top, &part.top},
      {&stroke.height, &part.height},       {&stroke.radius, &part.radius},
      {&stroke.thickness, &part.thickness}, {&stroke.length, &part.length},
  };
  // All twelve measures are parsed whatever the shape, so a malformed `radius` drops even a box.
  for (auto [measure, text] : measures) {
    std::optional<Measure> parsed = Measure::Parse(*text);
    if (!parsed) {
      error = fmt::format("the measure \"{}\" is neither a number nor a share of x, y or z", *text);
      return std::nullopt;
    }
    *measure = *parsed;
  }
  return stroke;
}

// Strokes keep the order of the parts. The logged index counts from 0 over the written parts,
// including those left out.
LowPolyDrawing LowPolyDrawing::Of(const std::vector<Part>& parts, const Palette& palette,
                                  std::string_view where) {
  LowPolyDrawing drawing;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::string error;
    if (std::optional<Stroke> stroke = Resolve(parts[k], palette, error))
      drawing.strokes_.push_back(*stroke);
    else
      log::Error("{} part {}: {}; the part is left out", where, k, error);
  }
  return drawing;
}

void LowPolyDrawing::Draw(LowPoly& mesh, const glm::vec3& size) const {
  for (const Stroke& s : strokes_) {
    switch (s.shape) {
      case Shape::Box:
        mesh.Box(Vector(s.at, size), Vector(s.size, size), s.color);
        break;
      case Shape::Cylinder:
        mesh.Cylinder(Vector(s.at, size), s.bottom.Of(size), s.top.Of(size), s.height.Of(size), s.sides,
                      s.color);
        break;
      case Shape::Ball:
        mesh.Ball(Vector(s.at, size), s.radius.Of(size), s.color);
        break;
      case Shape::Wedge: {
        glm::vec3 extent = Vector(s.size, size);
        mesh.Wedge(Vector(s.at, size), extent.x, extent.y, extent.z, s.color);
        break;
      }
      case Shape::Arch: {
        // The band's inner edge is measured as a share of its radius.
        float radius = s.radius.Of(size);
        // A share with an added length can reach zero or less, as "x-2" does for an x of 2; such
        // an arch is skipped without a message.
        if (radius > 0) mesh.Arch(radius, s.thickness.Of(size), s.length.Of(size), s.color);
        break;
      }
    }
  }
}

}  // namespace zeno
