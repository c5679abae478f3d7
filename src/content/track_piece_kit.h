#pragma once

#include <memory>
#include <string>

#include "registry/track_shape_type.h"

namespace zeno {

class ContentPack;
class GameObject;
class Material;
class Template;

// The piece templates of every shape (path nodes, end point, content point, start and finish
// specifics) and their default geometry skins (the swept pipe in lane strips).
class TrackPieceKit {
 public:
  // Registers the 18 piece templates and the default skins (the registry's defaultGeometrySkins).
  static void Register(ContentPack& pack);

  static std::string PieceName(TrackShapeType shape);
  static std::string SkinName(TrackShapeType shape);
  // Builders, usable on their own (tests, benchmarks).
  static void BuildPiece(GameObject& root, TrackShapeType shape);
  static void BuildSkin(GameObject& root, TrackShapeType shape);

  // Distances along the start and finish paths of their special nodes.
  static constexpr float START_NODE_DISTANCE = 10;
  static constexpr float FINISH_NODE_DISTANCE = 40;
  static constexpr float FINISH_CENTER_DISTANCE = 80;

  // The default materials of the lane strips (vertex colours carry the lane pattern).
  static const std::shared_ptr<Material>& LaneMaterial();
};

}  // namespace zeno
