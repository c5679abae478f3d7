#pragma once

#include <string>
#include <vector>

#include "registry/track_piece_content_record.h"
#include "registry/track_shape_type.h"

namespace zeno {

class ContentPack;

// Every track piece content of the game: coin lines, obstacle fields, ramps, voids, big jumps,
// downhill, turn, spiral and loop contents, multi-piece stretches and the finish-line contents.
class TrackContentKit {
 public:
  struct Entry {
    std::string name;
    TrackPieceContentRecord record;
    // The piece shape the layout is drawn for.
    TrackShapeType shape = TrackShapeType::WidePipe;
  };

  static void Register(ContentPack& pack);
  // Names and records of every content, in registration order.
  static const std::vector<Entry>& Entries();
};

}  // namespace zeno
