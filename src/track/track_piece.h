#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "registry/track_geometry_skin.h"
#include "registry/track_piece_record.h"
#include "registry/track_shape_type.h"

namespace zeno {

class CurrencyItem;
class GameObject;
class Material;
class Opponent;
class PathNode;
class Pawn;
class RandomStream;
class Template;
class TrackPieceContent;
class TrackPieceSkin;
class Transform;

// One segment of the track: a piece template of a given shape with its path nodes, the point where
// the next piece attaches and the point where its content goes. The builder (Track) creates it,
// gives it a geometry skin and a content, and chains it to its neighbours.
//
// Mirroring: the builder mirrors a piece by negating the x of its local scale. Scale does not turn
// rotations, so the piece itself reflects the local rotations of its path nodes, end point and
// content point whenever its mirroring changes: their world rotations stay proper frames that
// follow the mirrored path, and a lane index always means the same side of the path for pawns,
// contents and the visible strips.
class TrackPiece : public Component {
 public:
  using TrackShapeType = zeno::TrackShapeType;
  static constexpr int TRACK_SHAPE_COUNT = 18;

  // Collision options of the piece, read by pawn collision detection.
  class TrackPiecePhysics {
   public:
    TrackPiecePhysics() = default;
    // Both flags false when clearValues, else both true.
    explicit TrackPiecePhysics(bool clearValues)
        : platformCollisionDetection(!clearValues), wallCollisionDetection(!clearValues) {}
    bool platformCollisionDetection = true;
    bool wallCollisionDetection = true;
  };

  // What a piece reads from the level being built. The track builder fills one and points every
  // piece's `build` at it before SetTrackPieceSkin and Initialize; a piece without one builds with
  // no skin, no roadside props and the shared random generator, under its own parent.
  struct BuildContext {
    // The level's own generator; the shared one when null.
    RandomStream* random = nullptr;
    // Parent of the contents ("Track Piece Contents").
    Transform* contentHolder = nullptr;
    // World.environmentObjectHolder: receives each skin's roadside holder.
    Transform* environmentObjectHolder = nullptr;
    // The registry's skin entry for a shape (ResourceManager::GetTrackGeometrySkin) and its
    // fallback (GetDefaultsTrackGeometrySkin), used when the entry has no skin template.
    std::function<const TrackGeometrySkin*(TrackShapeType)> geometrySkin;
    std::function<const TrackGeometrySkin*(TrackShapeType)> defaultGeometrySkin;
    // The current variation's palette (may be null) and roadside props.
    std::shared_ptr<Material> palette;
    std::vector<const Template*> environmentProps;
    int environmentPropsPerSegment = 3;
    glm::vec3 offsetFromStartPoint{10, 0, 0};
  };

  // A letter was already offered on the current track (cleared by the track builder).
  static bool letterSpawned;

  TrackShapeType shape = TrackShapeType::WidePipe;
  Transform* endPoint = nullptr;
  std::vector<PathNode*> pathNodes;
  Transform* obstacleSpawnPoint = nullptr;
  TrackPieceSkin* trackPieceSkin = nullptr;
  bool fixRotations = false;
  float startTrackPosition = 0;
  float endTrackPosition = 0;
  float length = 0;
  TrackPiece* previousTrackPiece = nullptr;
  TrackPiece* nextTrackPiece = nullptr;
  Ref<Opponent> hiddenOpponent;
  bool canRespawnOn = true;
  bool geometryFlipped = false;
  bool isFinish = false;
  bool flipped = false;
  bool isMainPiece = true;
  // Shared by continuation pieces of a multi-piece content.
  TrackPieceContent* trackPieceContent = nullptr;
  bool useCulling = true;
  Transform* spawnedContentTransform = nullptr;
  TrackPiecePhysics physics;
  std::vector<CurrencyItem*> currencyitems;
  std::vector<Pawn*> pawns;

  const BuildContext* build = nullptr;

  // --- overridable, in slot order
  // CreateContent, both sides' roadside props, then hidden.
  virtual void Initialize(const Template* contentTemplate);
  // After the whole path exists: node owners, track distances, content owners and elements.
  virtual void LateSetup();
  virtual void PathNodeTriggered(PathNode& /*node*/, Pawn& /*pawn*/) {}

  void SetTrackPieceSkin();
  // All normal floor lanes on; speed floor lanes and both kinds of roof lanes off.
  void ClearLanes();
  void ToggleNormalRoof(bool enableRoof);
  void CreateContent(const Template* contentTemplate);
  void CreateEnvironmentProps(bool leftSideProps);
  // Shows or hides the piece and its roadside holder; a shared content stays while any of its
  // pieces is shown.
  void SetActive(bool active);
  // Continuation pieces: the content's lane layout on this piece's lanes and skin lists.
  void RefreshTrackpieceLanes(const Template* contentTemplate);

  // Where a hidden opponent goes for a local offset on this piece: z counts from the piece's
  // first path node. Placing and parking the opponent is the track builder's.
  glm::vec3 HiddenOpponentTrackPosition(const glm::vec3& localOffset) const;

  bool IsMirrored() const;
  // Editing aid: turns every node to face the next one (the last keeps its rotation).
  void FixRotations();

  static const char* ShapeName(TrackShapeType shape);
  static bool IsShapeMirrorable(TrackShapeType shape);

 protected:
  void OnCreated() override;

  // Shows lane i of each list as the layout entry i of the path side it lies on.
  void ApplyLaneLayout(const TrackPieceContent& content);
  // Reflects the authored local frames when the piece's mirroring changed.
  void SyncMirroredFrames();
  float DrawValue();
  int DrawIndex(int count);

 private:
  bool framesMirrored_ = false;
};

}  // namespace zeno
