/*
 * Turns a track into a flat picture by converting each world position to a distance and a lateral
 * offset, then to pixels. Draw sizes the image from the track's length and paints in layers that
 * cover one another: lanes and names of the pieces, then their contents, then the start arrows and
 * the ruler. Every layer places itself through X and Y, so a change of scale or margin there moves
 * them all together. Objects in a piece have only world positions, which SpotOf measures against
 * the path nodes of that piece.
 */
#include "host/track_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "racers/pawn_geometry.h"
#include "track/jump_ramp.h"
#include "track/liquid.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"

namespace zeno {

namespace {

constexpr float TEXT_SIZE = 13;
// In metres; at two pixels per metre the ticks stand 100 pixels apart.
constexpr float RULER_STEP = 50;

struct TrackSpot {
  float distance = 0;
  float lateral = 0;
};

// Where an object of a piece lies in the race's terms, from the nearest path node of its piece.
TrackSpot SpotOf(const TrackPiece& piece, const glm::vec3& world) {
  const PathNode* nearest = nullptr;
  float best = 0;
  // Straight-line distance picks the node, and on a tie the earlier one stays. The null test lets
  // the first node in whatever its distance, so best needs no large starting value.
  for (const PathNode* node : piece.pathNodes) {
    const float d = glm::distance(node->transform().position(), world);
    if (!nearest || d < best) {
      nearest = node;
      best = d;
    }
  }
  // A piece without path nodes gives no direction to measure along, so its objects gather on the
  // centre line at its start.
  if (!nearest) return {piece.startTrackPosition, 0};
  // The offset is split along the node's own axes, which keeps the strip straight where the track
  // bends. An object 3 m ahead of a node at 120 and 2 m to its right lands at distance 123,
  // lateral 2.
  const glm::vec3 offset = world - nearest->transform().position();
  return {nearest->position + glm::dot(offset, nearest->transform().forward()),
          glm::dot(offset, nearest->transform().right())};
}

// Only the fraction of the hue counts, so callers may pass more than one turn, but it must not be
// negative. Sector 0 is the default case and keeps the initial r, g and b. Hue 0.07, saturation
// 0.5 and value 0.78 give h = 0.42, sector 0, and the bytes 199, 141, 99.
TrackMap::Colour Hsv(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 1.0f) * 6;
  const int sector = static_cast<int>(h);
  const float f = h - static_cast<float>(sector);
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  float r = value, g = t, b = p;
  switch (sector) {
    case 1:
      r = q, g = value, b = p;
      break;
    case 2:
      r = p, g = value, b = t;
      break;
    case 3:
      r = p, g = q, b = value;
      break;
    case 4:
      r = t, g = p, b = value;
      break;
    case 5:
      r = value, g = p, b = q;
      break;
    default:
      break;
  }
  auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
  return {byte(r), byte(g), byte(b)};
}

// A start place: a triangle pointing along the track.
void Arrow(TrackMap::Image& image, int cx, int cy, TrackMap::Colour colour) {
  // Each column is shorter than or as tall as the one before: 11 pixels at x = -5, 5 at x = 0 and
  // a single one at x = 5, so the tip points towards growing distance.
  for (int x = -5; x <= 5; ++x) {
    const int half = (5 - x) / 2;
    for (int y = -half; y <= half; ++y)
      image.Set(cx + x, cy + y, colour);
  }
}

void DrawLanes(TrackMap::Image& image, const TrackPiece& piece, TrackMap::Colour colour) {
  const int x0 = TrackMap::X(piece.startTrackPosition);
  // A piece shorter than a pixel still gets one column, which its start edge then covers.
  const int x1 = std::max(x0 + 1, TrackMap::X(piece.endTrackPosition));
  const TrackPieceSkin* skin = piece.trackPieceSkin;
  const TrackMap::Colour side = {static_cast<std::uint8_t>(colour[0] * 3 / 4),
                                 static_cast<std::uint8_t>(colour[1] * 3 / 4),
                                 static_cast<std::uint8_t>(colour[2] * 3 / 4)};
  for (int y = TrackMap::Y(-TrackMap::LATERAL_EXTENT); y < TrackMap::Y(TrackMap::LATERAL_EXTENT); ++y) {
    // Samples the middle of the pixel row, so both sides of the centre line are treated alike: the
    // rows run from 56 to 175 and give laterals from -29.75 to 29.75.
    const float lateral = (static_cast<float>(y - TrackMap::Y(0)) + 0.5f) / TrackMap::PIXELS_PER_METRE;
    TrackPieceSegmentType segment = TrackPieceSegmentType::Normal;
    // A piece without a skin is drawn as normal floor over its whole width.
    if (skin != nullptr)
      segment = PawnGeometry::SegmentAt(skin->floorSegmentTypes, skin->roofSegmentTypes, lateral,
                                        PawnGeometry::SideT(lateral));
    const bool onSide = std::fabs(lateral) > Pawn::SIDE_RAMP_START;
    for (int x = x0; x < x1; ++x) {
      switch (segment) {
        case TrackPieceSegmentType::Hole:
          image.Set(x, y, TrackMap::HOLE);
          break;
        case TrackPieceSegmentType::SpeedLane:
          // Chevrons over the piece's colour, so the shape still reads.
          image.Set(x, y, ((x + std::abs(y - TrackMap::Y(0))) / 3) % 2 ? TrackMap::SPEED_LANE : colour);
          break;
        case TrackPieceSegmentType::Normal:
          image.Set(x, y, onSide ? side : colour);
          break;
      }
    }
  }
  // The piece's start edge.
  for (int y = TrackMap::Y(-TrackMap::LATERAL_EXTENT); y < TrackMap::Y(TrackMap::LATERAL_EXTENT); ++y)
    image.Set(x0, y, TrackMap::BACKGROUND);
}

// Later marks cover earlier ones: liquids lie lowest, then props, ramps and pickups. Pickups hang
// under their own transform, so they are drawn even for a piece without content.
void DrawContents(TrackMap::Image& image, const TrackPiece& piece) {
  const TrackPieceContent* content = piece.trackPieceContent;
  if (content != nullptr) {
    for (const Liquid* liquid : content->gameObject().GetComponentsInChildren<Liquid>()) {
      const TrackSpot at = SpotOf(piece, liquid->transform().position());
      image.FillRect(TrackMap::X(at.distance) - 4, TrackMap::Y(at.lateral) - 4, TrackMap::X(at.distance) + 5,
                     TrackMap::Y(at.lateral) + 5, TrackMap::LIQUID);
    }
    for (const Prop* prop : content->props) {
      if (prop == nullptr) continue;
      // A ramp can be listed among the props too; it gets the ramp's size and colour here, and the
      // loop below repeats the same square above any prop that overlaps it.
      const bool ramp = std::find(content->ramps.begin(), content->ramps.end(), prop) != content->ramps.end();
      const TrackSpot at = SpotOf(piece, prop->transform().position());
      const int half = ramp ? 5 : 3;
      image.FillRect(TrackMap::X(at.distance) - half, TrackMap::Y(at.lateral) - half,
                     TrackMap::X(at.distance) + half + 1, TrackMap::Y(at.lateral) + half + 1,
                     ramp ? TrackMap::RAMP : TrackMap::PROP);
    }
    for (const JumpRamp* ramp : content->ramps) {
      if (ramp == nullptr) continue;
      const TrackSpot at = SpotOf(piece, ramp->transform().position());
      image.FillRect(TrackMap::X(at.distance) - 5, TrackMap::Y(at.lateral) - 5, TrackMap::X(at.distance) + 6,
                     TrackMap::Y(at.lateral) + 6, TrackMap::RAMP);
    }
  }
  if (piece.spawnedContentTransform)
    for (const Transform* child : piece.spawnedContentTransform->children()) {
      const TrackSpot at = SpotOf(piece, child->position());
      image.Disc(TrackMap::X(at.distance), TrackMap::Y(at.lateral), 2, TrackMap::PICKUP);
    }
}

void DrawRuler(TrackMap::Image& image, float length) {
  const int y = TrackMap::Y(TrackMap::LATERAL_EXTENT) + 4;
  image.FillRect(TrackMap::X(0), y, TrackMap::X(length) + 1, y + 1, TrackMap::TEXT);
  // The last tick is the last full step within the length: a 120 m track has ticks at 0, 50 and
  // 100 m, at pixels 12, 112 and 212.
  for (float d = 0; d <= length; d += RULER_STEP) {
    image.FillRect(TrackMap::X(d), y, TrackMap::X(d) + 1, y + 6, TrackMap::TEXT);
    image.Text(std::to_string(static_cast<int>(d)) + " m", static_cast<float>(TrackMap::X(d)) + 2,
               static_cast<float>(y) + 18, TEXT_SIZE, TrackMap::TEXT);
  }
}

}  // namespace

int TrackMap::X(float distance) {
  // Floor rather than a plain cast, which would fold the pixels on either side of zero into one:
  // -0.25 m goes to pixel 11, not 12.
  return MARGIN + static_cast<int>(std::floor(distance * PIXELS_PER_METRE));
}

int TrackMap::Y(float lateral) {
  // Negative laterals lie above the centre line: -30 gives 56, 0 gives 116 and 30 gives 176.
  // Nothing is clamped, so a position beyond the extent falls outside the strip.
  return MARGIN + LABEL_BAND + static_cast<int>(std::floor((lateral + LATERAL_EXTENT) * PIXELS_PER_METRE));
}

TrackMap::Colour TrackMap::ShapeColour(TrackShapeType shape) {
  // Hues a golden angle apart, so neighbouring shapes never look alike.
  return Hsv(0.07f + 0.618034f * static_cast<float>(static_cast<int>(shape)), 0.5f, 0.78f);
}

TrackMap::Image TrackMap::Draw(const Track& track) {
  // The extra 40 pixels leave space to the right of the strip, where the label of a tick at the
  // very end is written.
  Image image(X(track.length) + MARGIN + 40, Y(LATERAL_EXTENT) + RULER_BAND + MARGIN, BACKGROUND);
  int labelRow = 0;
  for (const TrackPiece* piece : track.allTrackPieces) {
    if (piece == nullptr) continue;
    DrawLanes(image, *piece, ShapeColour(piece->shape));
    // Names of neighbouring pieces take turns on two rows so short pieces stay readable.
    const float baseline = static_cast<float>(MARGIN + (labelRow % 2 == 0 ? 16 : 36));
    std::string name = TrackPiece::ShapeName(piece->shape);
    if (piece->trackPieceContent) name += " / " + piece->trackPieceContent->gameObject().name();
    // A stem in the piece's colour leads from the name down to the piece's start, so a name on the
    // upper row can still be matched to its piece.
    image.FillRect(X(piece->startTrackPosition), static_cast<int>(baseline) - 12,
                   X(piece->startTrackPosition) + 2, Y(-LATERAL_EXTENT), ShapeColour(piece->shape));
    image.Text(name, static_cast<float>(X(piece->startTrackPosition)) + 4, baseline, TEXT_SIZE,
               ShapeColour(piece->shape));
    ++labelRow;
  }
  // A second pass, because marks may reach over the edge of their piece and the lanes of the next
  // one would paint over them.
  for (const TrackPiece* piece : track.allTrackPieces)
    if (piece != nullptr) DrawContents(image, *piece);
  for (const Track::Spawn& spawn : track.spawns()) {
    const bool player = spawn.role == Track::SpawnRole::Player;
    if (spawn.role == Track::SpawnRole::HiddenOpponent) continue;
    // The track position holds the distance in z and the lateral offset in x.
    Arrow(image, X(spawn.trackPosition.z), Y(spawn.trackPosition.x), player ? PLAYER : OPPONENT);
  }
  DrawRuler(image, track.length);
  return image;
}

bool TrackMap::Write(const Image& image, const std::filesystem::path& file) {
  return image.WritePng(file);
}

}  // namespace zeno
