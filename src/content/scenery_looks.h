#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/low_poly_drawing.h"
#include "platform/storage/json_record.h"

namespace zeno {

// The roadside and background scenery the environments name, as assets/content/scenery.json
// lists it: each piece's name, whether it turns with the world, and its low-poly drawing in
// world units.
//
// Reading is tolerant: a piece without a name, or a second piece of a name, is logged with the
// file and the entry and left out; so is a part it cannot draw.
class SceneryLooks {
 public:
  static constexpr const char* FILE = "content/scenery.json";

  class Piece {
   public:
    std::string name;
    // Background scenery far off the track keeps turning with the curved world.
    bool constantRotation = false;
    std::vector<LowPolyDrawing::Part> parts;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(constantRotation);
      ZENO_FIELD(parts);
    }
  };

  class Document {
   public:
    std::vector<LowPolyDrawing::Swatch> colors;
    std::vector<Piece> scenery;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(colors);
      ZENO_FIELD(scenery);
    }
  };

  struct Drawn {
    std::string name;
    bool constantRotation = false;
    LowPolyDrawing drawing;
  };

  std::vector<Drawn> pieces;

  // The scenery of the file, or nothing when it cannot be read or is not JSON (logged).
  static std::optional<SceneryLooks> Read(const std::filesystem::path& file);
  static SceneryLooks FromJson(const json::Json& document, std::string_view file);
  // The piece of that name, or null.
  const Drawn* Find(std::string_view name) const;
};

}  // namespace zeno
