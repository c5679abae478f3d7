#pragma once

#include <filesystem>

#include "host/picture.h"
#include "registry/track_shape_type.h"

namespace zeno {

class Track;

// The level seen from above, unrolled into a strip for the people who tune the game: distance runs
// left to right, the pipe's cross-section top to bottom. Each piece is filled in its shape's colour
// with its name above it; holes, speed lanes, ramps, liquids, props, pickups and the start places
// are marked on it, with a ruler of the distance below.
class TrackMap {
 public:
  using Colour = Picture::Colour;
  using Image = Picture;

  static constexpr float PIXELS_PER_METRE = 2;
  // The unrolled cross-section drawn: up the sides of the pipe to this far from the centre line.
  static constexpr float LATERAL_EXTENT = 30;
  static constexpr int MARGIN = 12;
  static constexpr int LABEL_BAND = 44;
  static constexpr int RULER_BAND = 30;

  static constexpr Colour BACKGROUND{24, 26, 34};
  static constexpr Colour HOLE{8, 8, 12};
  static constexpr Colour SPEED_LANE{80, 235, 255};
  static constexpr Colour RAMP{255, 140, 30};
  static constexpr Colour LIQUID{40, 110, 255};
  static constexpr Colour PROP{150, 150, 160};
  static constexpr Colour PICKUP{255, 220, 40};
  static constexpr Colour PLAYER{60, 230, 90};
  static constexpr Colour OPPONENT{240, 50, 60};
  static constexpr Colour TEXT{235, 235, 240};

  static Image Draw(const Track& track);
  // Writes a PNG; false (and a logged error) when it cannot.
  static bool Write(const Image& image, const std::filesystem::path& file);

  // Where a track distance and an unrolled lateral position land on the picture.
  static int X(float distance);
  static int Y(float lateral);
  static Colour ShapeColour(TrackShapeType shape);
};

}  // namespace zeno
