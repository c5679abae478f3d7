#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/storage/json_record.h"

namespace zeno {

// The palettes of the environments as assets/content/environments.json lists them: per variation
// the sky and fog, the track and scenery tints, the scenery by name and the colours of the race
// screen. Colours are [red, green, blue] bytes.
//
// Reading is tolerant: a colour that is not three bytes keeps its default, and an environment
// without a name or without a single variation with a name is logged with the file and the entry
// and left out.
class EnvironmentLooks {
 public:
  static constexpr const char* FILE = "content/environments.json";

  class Variation {
   public:
    std::string name;
    std::vector<int> sky{150, 200, 255};
    std::vector<int> ground{120, 180, 90};
    std::vector<int> track{245, 245, 250};
    std::vector<int> palette{255, 255, 255};
    float fogStart = 220;
    float fogEnd = 340;
    // Scenery names: roadside props in row order, background props to draw from.
    std::vector<std::string> roadside;
    std::vector<std::string> background;
    std::vector<int> pawnInfo{230, 60, 60};
    std::vector<int> vignette{20, 40, 20};

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(sky);
      ZENO_FIELD(ground);
      ZENO_FIELD(track);
      ZENO_FIELD(palette);
      ZENO_FIELD(fogStart);
      ZENO_FIELD(fogEnd);
      ZENO_FIELD(roadside);
      ZENO_FIELD(background);
      ZENO_FIELD(pawnInfo);
      ZENO_FIELD(vignette);
    }
  };

  class Look {
   public:
    std::string name;
    std::vector<Variation> variations;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(variations);
    }
  };

  std::vector<Look> regular;
  std::vector<Look> bonus;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(regular);
    ZENO_FIELD(bonus);
  }

  // The environments of the file, or nothing when it cannot be read or is not JSON (logged).
  static std::optional<EnvironmentLooks> Read(const std::filesystem::path& file);
  static EnvironmentLooks FromJson(const json::Json& document, std::string_view file);
  // The colour of [r, g, b] bytes; anything else is logged under `where` and gives `fallback`.
  static Color ColorOf(const std::vector<int>& bytes, const Color& fallback, std::string_view where);
};

}  // namespace zeno
