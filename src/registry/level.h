#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/json_record.h"
#include "registry/track_shape_type.h"

namespace zeno {

class ContentSet;
class Template;

// A designer-made level: its pieces in track order. The first entry's shape selects the start
// piece and the last entry stands for the finish (a finish piece is always built in its place);
// the entries in between are the level's pieces.
class Level {
 public:
  class ManualTrackPiece {
   public:
    ManualTrackPiece() = default;
    ManualTrackPiece(TrackShapeType pieceShape, const Template* pieceContent = nullptr, bool roof = false);

    // Designer label: the shape's name, then " with " and the content's name when there is one.
    std::string Name;
    TrackShapeType shape = TrackShapeType::WidePipe;
    // Carried by the data; authored levels build without roofs.
    bool enableRoof = false;
    // A TrackPieceContent template, or null.
    const Template* content = nullptr;

    static std::string FormatName(TrackShapeType shape, const Template* content);
  };

  std::string name;
  std::vector<ManualTrackPiece> trackPieces;
};

// One level of the remote tutorial list, as the remote configuration writes it.
class RemoteLevel {
 public:
  class RemoteTrackPiece {
   public:
    TrackShapeType shape = TrackShapeType::Start;
    bool enableRoof = false;
    // The content's name in the registry's allContent; empty for none.
    std::string contentKey;

    template <class V>
    void VisitFields(V&& visit) {
      ZENO_FIELD(shape);
      ZENO_FIELD(enableRoof);
      ZENO_FIELD(contentKey);
    }
  };

  std::vector<RemoteTrackPiece> trackPieces;

  template <class V>
  void VisitFields(V&& visit) {
    ZENO_FIELD(trackPieces);
  }

  // The level these entries describe. A content name that allContent does not hold is logged and
  // the piece is kept without content; a shape value outside the known ones is kept as it is, so
  // the builder can log and skip it.
  std::shared_ptr<Level> ToLevel(const ContentSet& allContent, const std::string& levelName) const;
};

}  // namespace zeno
