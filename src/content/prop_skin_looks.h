#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/low_poly_drawing.h"
#include "platform/storage/json_record.h"
#include "track/prop.h"

namespace zeno {

class LowPoly;

// How each prop type's skin is drawn, as assets/content/prop_skins.json lists it: a low-poly
// drawing measured against the prop's body size, so a skin always fits the collider its content
// gives the prop.
//
// Reading is tolerant: a skin for a type that does not exist, or a second skin for a type, is
// logged with the file and the entry and left out; so is a part with an unknown shape, colour or
// measure. A type left without a skin is drawn as a plain box of its size.
class PropSkinLooks {
 public:
  static constexpr const char* FILE = "content/prop_skins.json";

  class Skin {
   public:
    std::string type;
    std::vector<LowPolyDrawing::Part> parts;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(type);
      ZENO_FIELD(parts);
    }
  };

  class Document {
   public:
    std::vector<LowPolyDrawing::Swatch> colors;
    std::vector<Skin> skins;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(colors);
      ZENO_FIELD(skins);
    }
  };

  // The skins of the file, or nothing when it cannot be read or is not JSON (logged).
  static std::optional<PropSkinLooks> Read(const std::filesystem::path& file);
  static PropSkinLooks FromJson(const json::Json& document, std::string_view file);

  // Draws the skin of `type` for a body of `size`; false (nothing drawn) when it has none.
  bool Draw(LowPoly& mesh, Prop::PropType type, const glm::vec3& size) const;
  bool Has(Prop::PropType type) const { return skins_.count(type) > 0; }

 private:
  std::map<Prop::PropType, LowPolyDrawing> skins_;
};

}  // namespace zeno
