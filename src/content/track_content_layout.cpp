/*
 * Reads track contents from JSON and turns them into checked layouts that can be placed without
 * further lookups. Read opens the file and FromJson fills plain records from it; ResolveEntry then
 * checks each content and Resolve each of its parts, replacing names with enum values and testing
 * counts and distances. Damage stays local: a bad part is dropped from its content and a bad
 * content from the list, each with a logged reason, and only a file that cannot be opened makes
 * Read return nothing.
 */
#include "content/track_content_layout.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "content/content_data_file.h"
#include "platform/log/log.h"
#include "track/prop_type_table.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"

namespace zeno {

namespace {

using Layout = TrackContentLayout;
using Kind = Layout::Kind;
using Segment = TrackPieceSegmentType;

// Compares exactly, so case matters: "Coin" is found and "coin" is not. An empty name finds
// nothing either.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::pair<const char*, E>, N>& names, std::string_view name) {
  for (const auto& [text, value] : names)
    if (name == text) return value;
  return std::nullopt;
}

// The array size must match the number of rows. A size too large would leave a row with a null
// name, which FromName cannot compare.
constexpr std::array<std::pair<const char*, Kind>, 12> KINDS{{
    {"Coin", Kind::Coin},
    {"Gem", Kind::Gem},
    {"CoinLine", Kind::CoinLine},
    {"PowerUp", Kind::PowerUp},
    {"Key", Kind::Key},
    {"Loose", Kind::Loose},
    {"Solid", Kind::Solid},
    {"Floor", Kind::Floor},
    {"Ramp", Kind::Ramp},
    {"Water", Kind::Water},
    {"Animated", Kind::Animated},
    {"Band", Kind::Band},
}};

constexpr std::array<std::pair<const char*, ObstacleMotion::MotionType>, 4> MOTIONS{{
    {"Rotate", ObstacleMotion::MotionType::Rotate},
    {"Roll", ObstacleMotion::MotionType::Roll},
    {"Move", ObstacleMotion::MotionType::Move},
    {"Swing", ObstacleMotion::MotionType::Swing},
}};

// None has no row because a wave without a shape is written as an empty name; WaveOf handles that
// before it looks here.
constexpr std::array<std::pair<const char*, Layout::WaveShape>, 2> WAVES{{
    {"Sine", Layout::WaveShape::Sine},
    {"Cosine", Layout::WaveShape::Cosine},
}};

std::optional<TrackPieceContentType> ContentTypeNamed(std::string_view name) {
  // Walks the enum by number, so the values must run from 0 without gaps and DeathLoop must stay
  // the last one; a type added after it would be unknown to the layouts.
  for (int value = 0; value <= static_cast<int>(TrackPieceContentType::DeathLoop); ++value) {
    auto type = static_cast<TrackPieceContentType>(value);
    if (name == TrackPieceContent::TypeName(type)) return type;
  }
  return std::nullopt;
}

std::optional<TrackShapeType> ShapeNamed(std::string_view name) {
  for (int value = 0; value < TrackPiece::TRACK_SHAPE_COUNT; ++value) {
    auto shape = static_cast<TrackShapeType>(value);
    if (name == TrackPiece::ShapeName(shape)) return shape;
  }
  return std::nullopt;
}

std::optional<Segment> SegmentNamed(std::string_view name) {
  // A new segment type has to be added to this list before layouts can name it.
  for (Segment segment : {Segment::Normal, Segment::SpeedLane, Segment::Hole})
    if (name == TrackPieceContent::SegmentName(segment)) return segment;
  return std::nullopt;
}

// Where a message about one content (and one of its parts) points the reader.
class Where {
 public:
  // Gives, for example, `tracks.json: contents[2] "Ring"`, and Part adds ` part 4` to it. A
  // content without a name is known by its index alone.
  Where(std::string_view file, std::size_t index, const std::string& name)
      : text_(fmt::format("{}: contents[{}]{}", file, index, name.empty() ? "" : " \"" + name + "\"")) {}
  const std::string& text() const { return text_; }
  std::string Part(std::size_t index) const { return fmt::format("{} part {}", text_, index); }

 private:
  std::string text_;
};

// Empty names keep the default layout; otherwise exactly five known lane names.
std::optional<TrackPieceContentRecord::Lanes> LanesOf(const std::vector<std::string>& names,
                                                      const TrackPieceContentRecord::Lanes& fallback) {
  if (names.empty()) return fallback;
  // The exact count also keeps the index into `lanes` below within its bounds.
  if (names.size() != TrackPieceContentRecord::LANE_COUNT) return std::nullopt;
  TrackPieceContentRecord::Lanes lanes = fallback;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::optional<Segment> segment = SegmentNamed(names[i]);
    // One unknown name rejects the whole set instead of leaving that lane at its default.
    if (!segment) return std::nullopt;
    lanes[i] = *segment;
  }
  return lanes;
}

// Must agree with the builder calls that take a prop type. For the other kinds a prop name in the
// data is neither needed nor looked up.
bool NeedsProp(Kind kind) {
  switch (kind) {
    case Kind::Loose:
    case Kind::Solid:
    case Kind::Floor:
    case Kind::Ramp:
    case Kind::Animated:
    case Kind::Band:
      return true;
    default:
      return false;
  }
}

// Two results mean different things here: None is a valid part without a wave, while an empty
// optional is a shape name that is not known.
std::optional<Layout::WaveShape> WaveOf(const Layout::Wave& wave) {
  if (wave.shape.empty()) return Layout::WaveShape::None;
  return FromName(WAVES, wave.shape);
}

// The first number of the part too large to be a place on a track, if any: objects thrown far off
// the world would only trouble the physics.
std::optional<std::pair<const char*, float>> OutOfReach(const Layout::Part& part) {
  // A height that is not given is NaN and counts as 0 here. switchAt is not listed because it is
  // compared with t, which runs from 0 to 1, and is no distance.
  const std::pair<const char*, float> numbers[] = {
      {"s", part.s},
      {"lateral", part.lateral},
      {"height", std::isnan(part.height) ? 0.f : part.height},
      {"length", part.length},
      {"from", part.from},
      {"to", part.to},
      {"weave", part.weave.amplitude},
      {"rise", part.rise.amplitude},
      {"waves", part.weave.waves},
      {"waves", part.rise.waves},
      {"switchTo", part.switchTo},
      {"speed", part.speed},
      {"amplitude", part.amplitude},
      {"offset", part.offset},
  };
  // The limit itself is still allowed, and the first number over it in list order is the one
  // reported. The names are string literals, so the returned pointer stays valid after the array
  // is gone.
  for (const auto& number : numbers)
    if (std::abs(number.second) > Layout::MAX_DISTANCE) return number;
  for (float value : part.axis)
    if (std::abs(value) > Layout::MAX_DISTANCE) return std::pair<const char*, float>{"axis", value};
  return std::nullopt;
}

// The part resolved, or the reason it cannot be placed.
std::optional<Layout::Placed> Resolve(const Layout::Part& part, std::string& error) {
  // Stops at the first problem, so `error` holds a single reason. It is written only on failure.
  Layout::Placed placed;
  placed.data = part;
  // Applies to every kind, even for numbers the kind does not use: a coin with a huge `speed` is
  // refused as well.
  if (auto far = OutOfReach(part)) {
    error =
        fmt::format("\"{}\" is {} (at most {} either way)", far->first, far->second, Layout::MAX_DISTANCE);
    return std::nullopt;
  }
  std::optional<Kind> kind = FromName(KINDS, part.part);
  if (!kind) {
    error = fmt::format("unknown part \"{}\"", part.part);
    return std::nullopt;
  }
  placed.kind = *kind;
  if (NeedsProp(*kind)) {
    const PropTypeTable::Row* row = PropTypeTable::Named(part.prop);
    if (!row) {
      error = fmt::format("unknown prop type \"{}\"", part.prop);
      return std::nullopt;
    }
    placed.prop = row->type;
  }
  if (*kind == Kind::Animated) {
    std::optional<ObstacleMotion::MotionType> motion = FromName(MOTIONS, part.motion);
    if (!motion) {
      error = fmt::format("unknown motion \"{}\"", part.motion);
      return std::nullopt;
    }
    placed.motion = *motion;
    // Placing an animated part reads axis numbers 0, 1 and 2 directly, so a shorter list must not
    // get past this point.
    if (part.axis.size() != 3) {
      error = fmt::format("the axis has {} numbers instead of 3", part.axis.size());
      return std::nullopt;
    }
  }
  if (*kind == Kind::CoinLine && (part.count < 1 || part.count > Layout::MAX_LINE_COUNT)) {
    error = fmt::format("a coin line of {} coins (1 to {})", part.count, Layout::MAX_LINE_COUNT);
    return std::nullopt;
  }
  // Written as a negation so that NaN is refused too; `length <= 0` would be false for it. A pool
  // of length 0 would be scaled flat.
  if (*kind == Kind::Water && !(part.length > 0)) {
    error = fmt::format("a pool of length {}", part.length);
    return std::nullopt;
  }
  std::optional<Layout::WaveShape> weave = WaveOf(part.weave);
  std::optional<Layout::WaveShape> rise = WaveOf(part.rise);
  if (!weave || !rise) {
    // If the weave was resolved, the rise must be the unknown one. When both are unknown, the
    // weave is reported.
    error = fmt::format("unknown wave \"{}\"", weave ? part.rise.shape : part.weave.shape);
    return std::nullopt;
  }
  placed.weave = *weave;
  placed.rise = *rise;
  return placed;
}

// The content resolved, or the reason it is left out.
std::optional<Layout> ResolveEntry(const Layout::Entry& entry, const Where& where, std::string& error) {
  // The name becomes the name of the template, so a content cannot do without one.
  if (entry.name.empty()) {
    error = "no name";
    return std::nullopt;
  }
  std::optional<TrackPieceContentType> type = ContentTypeNamed(entry.type);
  if (!type) {
    error = fmt::format("unknown content type \"{}\"", entry.type);
    return std::nullopt;
  }
  std::optional<TrackShapeType> shape = ShapeNamed(entry.shape);
  if (!shape) {
    error = fmt::format("unknown piece shape \"{}\"", entry.shape);
    return std::nullopt;
  }
  if (entry.trackLength < 1 || entry.trackLength > Layout::MAX_TRACK_LENGTH) {
    error = fmt::format("a span of {} pieces (1 to {})", entry.trackLength, Layout::MAX_TRACK_LENGTH);
    return std::nullopt;
  }
  TrackPieceContentRecord record;
  // The fresh record supplies the default lanes, which a content gets when it lists none for its
  // floor or roof.
  std::optional<TrackPieceContentRecord::Lanes> floor = LanesOf(entry.floor, record.floorSegmentTypes);
  std::optional<TrackPieceContentRecord::Lanes> roof = LanesOf(entry.roof, record.roofSegmentTypes);
  if (!floor || !roof) {
    error = fmt::format("the {} lanes are not five of Normal, SpeedLane and Hole", floor ? "roof" : "floor");
    return std::nullopt;
  }
  record.type = *type;
  record.floorSegmentTypes = *floor;
  record.roofSegmentTypes = *roof;
  record.trackLength = entry.trackLength;
  record.canBeFlipped = entry.canBeFlipped;

  Layout layout;
  layout.entry = TrackContentKit::Entry{entry.name, record, *shape};
  // A part that fails costs only itself, so a content can come out with fewer parts than its data
  // lists, or with none. The order of the remaining parts is kept.
  for (std::size_t i = 0; i < entry.parts.size(); ++i) {
    std::string partError;
    if (std::optional<Layout::Placed> placed = Resolve(entry.parts[i], partError)) {
      layout.parts.push_back(std::move(*placed));
    } else {
      log::Error("{}: {}; the part is left out", where.Part(i), partError);
    }
  }
  return layout;
}

}  // namespace

std::vector<TrackContentLayout> TrackContentLayout::FromJson(const json::Json& document,
                                                             std::string_view file) {
  Document read;
  json::ReadRecord(document, read, file);
  std::vector<TrackContentLayout> layouts;
  std::set<std::string> names;
  // Messages use these positions so that they point at the entry in the document, not at its index
  // in the list that was read.
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, "contents");
  for (std::size_t i = 0; i < read.contents.size(); ++i) {
    const Entry& entry = read.contents[i];
    Where where(file, ContentDataFile::PositionOf(positions, i), entry.name);
    std::string error;
    std::optional<TrackContentLayout> layout = ResolveEntry(entry, where, error);
    // The first usable content keeps a name. Only resolved contents claim one, so a broken "Ring"
    // followed by a good "Ring" leaves the good one in the list, while two good ones leave the
    // first.
    if (layout && !names.insert(entry.name).second) {
      // Clearing the layout sends a duplicate through the same logging and skipping as a content
      // that failed its checks.
      layout.reset();
      error = "a second content of that name";
    }
    if (!layout) {
      log::Error("{}: {}; the content is left out", where.text(), error);
      continue;
    }
    layouts.push_back(std::move(*layout));
  }
  return layouts;
}

std::optional<std::vector<TrackContentLayout>> TrackContentLayout::Read(const std::filesystem::path& file) {
  std::optional<json::Json> document = ContentDataFile::Open(file, "the game has no track contents");
  // An empty optional means the file could not be opened, while an empty vector means it was read
  // but held nothing usable. The kit's cache depends on that difference to decide whether to read
  // again.
  if (!document) return std::nullopt;
  return FromJson(*document, file.string());
}

}  // namespace zeno
