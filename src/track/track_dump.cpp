/*
 * Turns a built track into one JSON text. A World is first reduced to its track and two names;
 * then each piece becomes an object with its pickups nested inside, and the recorded spawns are
 * sorted by role into the player, the opponents and the hidden opponents. The scene is only read,
 * so the track has to be built before the call. Keys come out in the order they are assigned,
 * because the JSON type is the ordered one, so moving an assignment changes the text.
 */
#include "track/track_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/game_object.h"
#include "track/path_node.h"
#include "track/track.h"
#include "track/track_piece_content.h"
#include "track/world.h"

namespace zeno {

namespace {

using Json = nlohmann::ordered_json;

// Millimetres are plenty and keep the text free of float noise.
double Rounded(float value) {
  // 12.34567 becomes 12345.67, then 12346, then 12.346; dividing as a double keeps the printed
  // number short.
  return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

Json Position(const glm::vec3& position) {
  return Json::array({Rounded(position.x), Rounded(position.y), Rounded(position.z)});
}

// Where a pickup lies in the race's own terms: the track distance and the offset to the right of
// the centre line at the nearest path node of its piece.
Json PickupEntry(const TrackPiece& piece, const GameObject& pickup) {
  const glm::vec3 at = pickup.transform().position();
  const PathNode* nearest = nullptr;
  float best = 0;
  for (const PathNode* node : piece.pathNodes) {
    const float d = glm::distance(node->transform().position(), at);
    // On a tie the earlier node wins, which keeps the result stable.
    if (!nearest || d < best) {
      nearest = node;
      best = d;
    }
  }
  Json entry{{"type", pickup.name()}};
  // Without path nodes there is nothing to measure from, so the entry holds the type alone.
  if (!nearest) return entry;
  // The offset is split along the node's own axes: 3 ahead of and 2 to the left of a node at
  // distance 40 gives distance 43 and lateral -2.
  const glm::vec3 offset = at - nearest->transform().position();
  entry["lateral"] = Rounded(glm::dot(offset, nearest->transform().right()));
  entry["distance"] = Rounded(nearest->position + glm::dot(offset, nearest->transform().forward()));
  return entry;
}

// The pickups the piece's spawners created (keys included), in creation order.
Json Pickups(const TrackPiece& piece) {
  Json list = Json::array();
  if (piece.spawnedContentTransform)
    for (const Transform* child : piece.spawnedContentTransform->children())
      list.push_back(PickupEntry(piece, child->gameObject()));
  return list;
}

Json Piece(const TrackPiece& piece, const Track::PieceInfo& info) {
  Json entry;
  entry["shape"] = TrackPiece::ShapeName(piece.shape);
  entry["mirrored"] = piece.geometryFlipped;
  entry["roof"] = info.roof;
  const TrackPieceContent* content = piece.trackPieceContent;
  // A piece without content gets null for the name and type but a plain false for contentMirrored.
  entry["content"] = content ? Json(content->gameObject().name()) : Json(nullptr);
  entry["contentType"] = content ? Json(TrackPieceContent::TypeName(content->type)) : Json(nullptr);
  entry["contentMirrored"] = content && piece.flipped;
  entry["main"] = piece.isMainPiece;
  entry["pickups"] = Pickups(piece);
  return entry;
}

}  // namespace

std::string DumpTrackJson(const Track& track, const std::string& environmentName,
                          const std::string& variationName) {
  Json dump;
  dump["kind"] = LevelPlan::KindName(track.kind());
  dump["rhythm"] = track.rhythmString;
  dump["environment"] = environmentName;
  dump["variation"] = variationName;
  dump["length"] = Rounded(track.length);
  Json pieces = Json::array();
  const auto& infos = track.pieceInfos();
  for (size_t i = 0; i < track.allTrackPieces.size(); ++i)
    pieces.push_back(Piece(*track.allTrackPieces[i], i < infos.size() ? infos[i] : Track::PieceInfo{}));
  dump["pieces"] = std::move(pieces);

  // Stays null when no player spawn was recorded.
  Json player = nullptr;
  Json opponents = Json::array();
  Json hidden = Json::array();
  for (const Track::Spawn& spawn : track.spawns()) {
    switch (spawn.role) {
      case Track::SpawnRole::Player:
        player = Position(spawn.trackPosition);
        break;
      case Track::SpawnRole::Opponent:
        opponents.push_back(
            Json{{"template", spawn.templateName}, {"position", Position(spawn.trackPosition)}});
        break;
      case Track::SpawnRole::HiddenOpponent:
        hidden.push_back(Json{{"template", spawn.templateName}, {"position", Position(spawn.trackPosition)}});
        break;
    }
  }
  // Which template races from the first start slot: a boss, the treasure boss or an opponent.
  dump["firstSlot"] = opponents.empty() ? Json(nullptr) : opponents.front()["template"];
  dump["player"] = std::move(player);
  // Moved only after firstSlot has read the front opponent; an earlier move would leave that null.
  dump["opponents"] = std::move(opponents);
  dump["hiddenOpponents"] = std::move(hidden);
  return dump.dump();
}

std::string DumpTrackJson(const World& world) {
  std::string environment = world.currentEnvironment ? world.currentEnvironment->name : std::string();
  std::string variation = world.currentVariation ? world.currentVariation->Name : std::string();
  // A default Track stands in, so the same keys appear with length 0, no pieces and a null player.
  if (!world.track) return DumpTrackJson(Track(), environment, variation);
  return DumpTrackJson(*world.track, environment, variation);
}

}  // namespace zeno
