#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/low_poly_drawing.h"
#include "platform/storage/json_record.h"

namespace zeno {

// The vehicles and riders as assets/content/vehicles.json and riders.json describe them; the pawn
// skin kit builds one template from each entry. Shapes are low-poly drawings in metres (see
// LowPolyDrawing) whose colours name the file's palette; the colour "Team" paints a shape in the
// pawn's team colour. Field by field, see docs/pawn_looks.md.
//
// Reading is tolerant: an entry without a name or with a name already taken is logged with the
// file and the entry and left out; an unknown enumeration value keeps the field's default; a
// shape that cannot be drawn is left out.
class PawnLooks {
 public:
  static constexpr const char* VEHICLES_FILE = "content/vehicles.json";
  static constexpr const char* RIDERS_FILE = "content/riders.json";
  // The colour name that paints a shape in the team colour.
  static constexpr const char* TEAM_COLOR = "Team";

  class WheelEntry {
   public:
    std::vector<float> at{0, 0, 0};
    float radius = 0.16f;
    float width = 0.14f;
    int sides = 8;
    bool turning = false;
    float spinMultiplier = 1;
    bool skidding = false;
    std::string tire = "Tire";
    std::string hub = "Hub";

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(at);
      ZENO_FIELD(radius);
      ZENO_FIELD(width);
      ZENO_FIELD(sides);
      ZENO_FIELD(turning);
      ZENO_FIELD(spinMultiplier);
      ZENO_FIELD(skidding);
      ZENO_FIELD(tire);
      ZENO_FIELD(hub);
    }
  };

  class SeatEntry {
   public:
    std::vector<float> at{0, 0, 0};
    std::vector<float> turn{0, 0, 0};
    float scale = 1;
    float animationOffset = 0;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(at);
      ZENO_FIELD(turn);
      ZENO_FIELD(scale);
      ZENO_FIELD(animationOffset);
    }
  };

  // Shapes drawn on one bone of a rider, in the bone's space; or, for a worn vehicle, a clothing
  // piece on one of the first rider's limbs.
  class BoneParts {
   public:
    std::string bone;
    std::vector<LowPolyDrawing::Part> parts;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(bone);
      ZENO_FIELD(parts);
    }
  };

  class VehicleEntry {
   public:
    std::string name;
    std::string category = "Generic";
    std::string characterPosition = "Skating";
    std::vector<float> infoPointOffset{0, 1.5f, 0};
    bool headInfoPoint = false;
    bool bobbing = true;
    bool alignVehicleToGround = false;
    bool allowFlipping = true;
    std::string normalFlipAxis = "X";
    std::string sideRampFlipAxis = "X";
    bool onlyForPlayer = false;
    bool usedForBoss = false;
    std::vector<LowPolyDrawing::Part> parts;
    std::vector<WheelEntry> wheels;
    std::vector<SeatEntry> seats;
    std::vector<float> trailAt{0, 0.3f, -1};
    std::vector<float> centerAt{0, 0.6f, 0};
    std::vector<BoneParts> clothing;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(category);
      ZENO_FIELD(characterPosition);
      ZENO_FIELD(infoPointOffset);
      ZENO_FIELD(headInfoPoint);
      ZENO_FIELD(bobbing);
      ZENO_FIELD(alignVehicleToGround);
      ZENO_FIELD(allowFlipping);
      ZENO_FIELD(normalFlipAxis);
      ZENO_FIELD(sideRampFlipAxis);
      ZENO_FIELD(onlyForPlayer);
      ZENO_FIELD(usedForBoss);
      ZENO_FIELD(parts);
      ZENO_FIELD(wheels);
      ZENO_FIELD(seats);
      ZENO_FIELD(trailAt);
      ZENO_FIELD(centerAt);
      ZENO_FIELD(clothing);
    }
  };

  // The body's measures in metres; see PawnSkeleton::Proportions. Zero keeps the default.
  class BodyEntry {
   public:
    float hipHeight = 0, spine = 0, neck = 0, headRadius = 0, shoulderWidth = 0, hipWidth = 0;
    float upperArm = 0, forearm = 0, thigh = 0, shin = 0;
    // How thick the limbs and the trunk are, as a factor of the default.
    float girth = 1;
    float belly = 1;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(hipHeight);
      ZENO_FIELD(spine);
      ZENO_FIELD(neck);
      ZENO_FIELD(headRadius);
      ZENO_FIELD(shoulderWidth);
      ZENO_FIELD(hipWidth);
      ZENO_FIELD(upperArm);
      ZENO_FIELD(forearm);
      ZENO_FIELD(thigh);
      ZENO_FIELD(shin);
      ZENO_FIELD(girth);
      ZENO_FIELD(belly);
    }
  };

  // The colours of the figure's regions, by palette name ("Team" for the team colour); an empty
  // hair colour leaves the head bare.
  class FigureColors {
   public:
    std::string skin = "Skin";
    std::string hair = "Hair";
    std::string shirt = TEAM_COLOR;
    std::string sleeves;  // empty: as the shirt
    std::string pants = "Pants";
    std::string shoes = "Shoes";
    std::string eyes = "Eyes";

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(skin);
      ZENO_FIELD(hair);
      ZENO_FIELD(shirt);
      ZENO_FIELD(sleeves);
      ZENO_FIELD(pants);
      ZENO_FIELD(shoes);
      ZENO_FIELD(eyes);
    }
  };

  class RiderEntry {
   public:
    std::string name;
    BodyEntry body;
    FigureColors colors;
    // "Short", "Long", "Spiky" or "Bald".
    std::string hairStyle = "Short";
    std::vector<BoneParts> extras;
    std::vector<float> infoPointOffset{0, 0.6f, 0};
    bool usedForBoss = false;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(body);
      ZENO_FIELD(colors);
      ZENO_FIELD(hairStyle);
      ZENO_FIELD(extras);
      ZENO_FIELD(infoPointOffset);
      ZENO_FIELD(usedForBoss);
    }
  };

  class VehicleDocument {
   public:
    std::vector<LowPolyDrawing::Swatch> colors;
    std::vector<VehicleEntry> vehicles;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(colors);
      ZENO_FIELD(vehicles);
    }
  };

  class RiderDocument {
   public:
    std::vector<LowPolyDrawing::Swatch> colors;
    std::vector<RiderEntry> riders;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(colors);
      ZENO_FIELD(riders);
    }
  };

  LowPolyDrawing::Palette vehiclePalette;
  LowPolyDrawing::Palette riderPalette;
  std::vector<VehicleEntry> vehicles;
  std::vector<RiderEntry> riders;

  // Both files; a file that cannot be read leaves its list empty (logged).
  static PawnLooks Read(const std::filesystem::path& vehiclesFile, const std::filesystem::path& ridersFile);
  void AddVehicles(const json::Json& document, std::string_view file);
  void AddRiders(const json::Json& document, std::string_view file);
};

}  // namespace zeno
