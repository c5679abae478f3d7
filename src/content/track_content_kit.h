#pragma once

#include <string>
#include <vector>

#include "registry/track_piece_content_record.h"
#include "registry/track_shape_type.h"

namespace zeno {

class ContentPack;
class TrackContentLayout;

// Every track piece content of the game: coin lines, obstacle fields, ramps, voids, big jumps,
// downhill, turn, spiral and loop contents, multi-piece stretches and the finish-line contents.
// The layouts are data (TrackContentLayout, read once from the assets folder); this kit turns
// each into a content template.
class TrackContentKit {
 public:
  struct Entry {
    std::string name;
    TrackPieceContentRecord record;
    // The piece shape the layout is drawn for.
    TrackShapeType shape = TrackShapeType::WidePipe;
  };

  // Registers the layouts of the assets folder.
  static void Register(ContentPack& pack);
  static void Register(ContentPack& pack, const std::vector<TrackContentLayout>& layouts);
  // Names and records of every content of the assets folder, in registration order.
  static const std::vector<Entry>& Entries();
};

}  // namespace zeno
