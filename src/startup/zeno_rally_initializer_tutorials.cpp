/*
 * Reads the remote tutorial list into tutorialLevels, resolving pieces against the registry before
 * a level is built. Each element passes through ResolveLevel, which returns a full list of pieces
 * or nothing, and then MakeLevel, so no half-read level is stored. A broken element ends the
 * reading while earlier levels stay; one that is merely too short is skipped. Levels are appended,
 * so the lists must be cleared before the same text is read again.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/template.h"
#include "platform/storage/json_record.h"
#include "registry/level.h"
#include "registry/resource_manager.h"
#include "registry/track_shape_type.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {

namespace {

constexpr std::string_view TUTORIAL_PARSE_ERROR = "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE";

using RemoteTrackPiece = RemoteLevel::RemoteTrackPiece;

// A piece as resolved against the registry.
class ResolvedPiece {
 public:
  TrackShapeType shape = TrackShapeType::WidePipe;
  bool enableRoof = false;
  // Null when the key is empty or not found, or when there is no registry; the piece itself is
  // still kept.
  const Template* content = nullptr;
};

// The shape comes from remote data and may hold a number outside the enum. The test is a plain
// range, so a shape added before Start or after UphillTurn is refused until the bounds move.
bool KnownShape(TrackShapeType shape) {
  auto value = static_cast<int>(shape);
  return value >= static_cast<int>(TrackShapeType::Start) &&
         value <= static_cast<int>(TrackShapeType::UphillTurn);
}

// Finish pieces take their content only from the finish-line sets; others from every content.
const Template* ResolveContent(const ResourceManager* resources, TrackShapeType shape,
                               const std::string& key) {
  if (key.empty() || !resources) return nullptr;
  if (shape != TrackShapeType::Finish) return resources->allContent.FindContent(key);
  // The sets are searched in order and the first match wins.
  for (const ContentSet& set : resources->finishLineContentSets)
    if (const Template* content = set.FindContent(key)) return content;
  return nullptr;
}

// The pieces of one remote level, or nothing when it is broken.
std::optional<std::vector<ResolvedPiece>> ResolveLevel(const json::Json& element, std::size_t index,
                                                       const ResourceManager* resources) {
  if (!element.is_object()) return std::nullopt;
  auto pieces = element.find("trackPieces");
  // A missing list is not a fault: the empty result makes the caller skip this level and go on
  // with the next.
  if (pieces == element.end()) return std::vector<ResolvedPiece>{};
  if (!pieces->is_array()) return std::nullopt;
  std::vector<ResolvedPiece> resolved;
  for (std::size_t p = 0; p < pieces->size(); ++p) {
    RemoteTrackPiece remote;
    if (!json::ReadRecord((*pieces)[p], remote, fmt::format("tutorialList[{}].trackPieces[{}]", index, p)))
      return std::nullopt;
    // A shape the game has no piece for cannot be built.
    if (!KnownShape(remote.shape)) return std::nullopt;
    resolved.push_back(
        {remote.shape, remote.enableRoof, ResolveContent(resources, remote.shape, remote.contentKey)});
  }
  return resolved;
}

std::shared_ptr<const Level> MakeLevel(const std::vector<ResolvedPiece>& pieces, std::size_t index) {
  auto level = std::make_shared<Level>();
  level->name = fmt::format("Tutorial {}", index);
  for (const ResolvedPiece& piece : pieces)
    level->trackPieces.emplace_back(piece.shape, piece.content, piece.enableRoof);
  return level;
}

}  // namespace

void ZenoRallyInitializer::GatherAllTutorialLevels(std::string_view tutorialList,
                                                   const ResourceManager* resources) {
  if (tutorialList.empty()) {
    log::Error("TUTORIAL LEVEL LIST FROM REMOTE IS EMPTY");
    return;
  }
  json::Json document = json::Parse(tutorialList, "Tutorial level list");
  auto items = document.is_object() ? document.find("Items") : document.end();
  if (document.is_discarded() || !document.is_object() || items == document.end() || !items->is_array()) {
    log::Error("{}", TUTORIAL_PARSE_ERROR);
    return;
  }
  for (std::size_t index = 0; index < items->size(); ++index) {
    auto pieces = ResolveLevel((*items)[index], index, resources);
    if (!pieces) {
      log::Error("{}", TUTORIAL_PARSE_ERROR);
      return;
    }
    // A level needs at least a start and a finish.
    if (pieces->size() <= 1) continue;
    // The position counts kept levels while the name keeps the remote index: if element 1 has a
    // single piece, element 2 lands at position 1 as "Tutorial 2".
    tutorialLevels.push_back(MakeLevel(*pieces, index));
  }
}

}  // namespace zeno
