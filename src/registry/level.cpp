/*
 * Builds level pieces with readable labels and turns a remote level's entries, in their order,
 * into a Level whose contents are looked up by name.
 */
#include "registry/level.h"

#include "platform/log/log.h"
#include "platform/scene/template.h"
#include "registry/content_set.h"
#include "registry/track_shape_type.h"

namespace zeno {

// The label is made from the parameters because Name is declared, and so built, before shape and
// content.
Level::ManualTrackPiece::ManualTrackPiece(TrackShapeType pieceShape, const Template* pieceContent, bool roof)
    : Name(FormatName(pieceShape, pieceContent)),
      shape(pieceShape),
      enableRoof(roof),
      content(pieceContent) {}

std::string Level::ManualTrackPiece::FormatName(TrackShapeType shape, const Template* content) {
  // A shape named WidePipe with a content named Ramp reads "WidePipe with Ramp"; without content
  // it is just "WidePipe".
  std::string contentPart = content ? " with " + content->name() : std::string();
  return fmt::format("{0}{1}", TrackShapeTypeName(shape), contentPart);
}

std::shared_ptr<Level> RemoteLevel::ToLevel(const ContentSet& allContent,
                                            const std::string& levelName) const {
  auto level = std::make_shared<Level>();
  level->name = levelName;
  for (const RemoteTrackPiece& remote : trackPieces) {
    const Template* content = nullptr;
    if (!remote.contentKey.empty()) {
      content = allContent.FindContent(remote.contentKey);
      if (!content) log::Error("Level {}: no track piece content named {}", levelName, remote.contentKey);
    }
    Level::ManualTrackPiece piece(remote.shape, content, remote.enableRoof);
    level->trackPieces.push_back(std::move(piece));
  }
  return level;
}

}  // namespace zeno
