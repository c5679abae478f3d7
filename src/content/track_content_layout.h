#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/track_content_kit.h"
#include "platform/storage/json_record.h"
#include "track/obstacle_motion.h"
#include "track/prop.h"

namespace zeno {

// The track piece contents as assets/content/track_contents.json lists them: each content's record
// (what content sets and the track builder read) and its parts in the order they are placed.
// Positions are along the content's path (s, from its start) and across it (lateral, unrolled as
// pawns measure it, so 20 is up the right wall).
//
// Reading is tolerant: a content with a bad name, type, shape or lane list is logged with the file
// and the entry and left out; a part it cannot place is logged and left out of its content.
class TrackContentLayout {
 public:
  static constexpr const char* FILE = "content/track_contents.json";
  // Guards against a typing slip turning one coin line into a level's worth of objects.
  static constexpr int MAX_LINE_COUNT = 200;
  static constexpr int MAX_TRACK_LENGTH = 8;
  // No number of a part reaches further than this (the longest content spans a few hundred).
  static constexpr float MAX_DISTANCE = 10000;

  // A swing of a coin line's lateral or height over the line: amplitude * wave(t * waves * pi),
  // t running from 0 at the first coin to 1 at the last.
  class Wave {
   public:
    std::string shape;  // "Sine" or "Cosine"
    float amplitude = 0;
    float waves = 1;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(shape);
      ZENO_FIELD(amplitude);
      ZENO_FIELD(waves);
    }
  };

  // One thing a content places. `part` names what: Coin, Gem, CoinLine, PowerUp, Key (pickups),
  // Loose (knocked away), Solid (stops pawns), Floor (driven on), Ramp, Water, Animated (moves by
  // its motion) or Band (a ring around the pipe).
  class Part {
   public:
    static constexpr float UNSET = std::numeric_limits<float>::quiet_NaN();

    std::string part;
    std::string prop;
    float s = 0;
    // `s` is measured back from the end of the path.
    bool fromEnd = false;
    float lateral = 0;
    // Unset: the part's own height (1.5 for coins and gems, 0 for the rest).
    float height = UNSET;
    bool breakable = false;
    bool speedBoost = false;
    // Water: the length of the pool.
    float length = 0;
    // CoinLine: `count` coins from `from` to `to`; lateral and height swing by `weave` and `rise`;
    // from `switchAt` (of t) on, the lateral is `switchTo`.
    float from = 0;
    float to = 0;
    bool toFromEnd = false;
    int count = 0;
    Wave weave;
    Wave rise;
    float switchAt = UNSET;
    float switchTo = 0;
    // Animated: "Rotate", "Roll", "Move" or "Swing" about or along `axis`; `offset` puts
    // neighbours out of phase.
    std::string motion;
    std::vector<float> axis{0, 0, 1};
    float speed = 0;
    float amplitude = 0;
    float offset = 0;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(part);
      ZENO_FIELD(prop);
      ZENO_FIELD(s);
      ZENO_FIELD(fromEnd);
      ZENO_FIELD(lateral);
      ZENO_FIELD(height);
      ZENO_FIELD(breakable);
      ZENO_FIELD(speedBoost);
      ZENO_FIELD(length);
      ZENO_FIELD(from);
      ZENO_FIELD(to);
      ZENO_FIELD(toFromEnd);
      ZENO_FIELD(count);
      ZENO_FIELD(weave);
      ZENO_FIELD(rise);
      ZENO_FIELD(switchAt);
      ZENO_FIELD(switchTo);
      ZENO_FIELD(motion);
      ZENO_FIELD(axis);
      ZENO_FIELD(speed);
      ZENO_FIELD(amplitude);
      ZENO_FIELD(offset);
    }
  };

  class Entry {
   public:
    std::string name;
    std::string type;
    std::string shape = "WidePipe";
    // Five lane names each ("Normal", "SpeedLane", "Hole"); empty: all normal floor, no roof.
    std::vector<std::string> floor;
    std::vector<std::string> roof;
    int trackLength = 1;
    bool canBeFlipped = true;
    std::vector<Part> parts;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(name);
      ZENO_FIELD(type);
      ZENO_FIELD(shape);
      ZENO_FIELD(floor);
      ZENO_FIELD(roof);
      ZENO_FIELD(trackLength);
      ZENO_FIELD(canBeFlipped);
      ZENO_FIELD(parts);
    }
  };

  class Document {
   public:
    std::vector<Entry> contents;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(contents);
    }
  };

  enum class Kind { Coin, Gem, CoinLine, PowerUp, Key, Loose, Solid, Floor, Ramp, Water, Animated, Band };
  enum class WaveShape { None, Sine, Cosine };

  // A part with its names resolved.
  struct Placed {
    Kind kind = Kind::Coin;
    Prop::PropType prop = Prop::PropType::Unique;
    ObstacleMotion::MotionType motion = ObstacleMotion::MotionType::Rotate;
    WaveShape weave = WaveShape::None;
    WaveShape rise = WaveShape::None;
    Part data;
  };

  TrackContentKit::Entry entry;
  std::vector<Placed> parts;

  // The contents of the file, or nothing when it cannot be read or is not JSON (logged).
  static std::optional<std::vector<TrackContentLayout>> Read(const std::filesystem::path& file);
  // The contents of a parsed document; `file` names it in the log.
  static std::vector<TrackContentLayout> FromJson(const json::Json& document, std::string_view file);
};

}  // namespace zeno
