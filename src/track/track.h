#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "registry/track_shape_type.h"
#include "session/race_rhythm.h"
#include "track/environment.h"
#include "track/level_plan.h"
#include "track/power_up_thinning.h"
#include "track/race_track.h"
#include "track/track_piece.h"

namespace zeno {

class ContentSet;
class FinishTrackPiece;
class GameObject;
class KeyPickup;
class LetterItem;
class Obstacle;
class PathNode;
class PowerupItem;
class Prop;
class ResourceManager;
class StartTrackPiece;
class Template;
class TrackPickups;
class TrackPieceContent;
class TrackRacers;
class Transform;

// Builds the whole race track in one go: every piece in order, chained end to start, their path
// nodes joined into one numbered path with running distances, the power-ups thinned out, the player
// and the opponents placed. During the race it turns track distances into world points, hides
// pickups and reveals the opponents that wait hidden along the track. It offers itself to the
// scene as the race's track.
class Track : public Component, public RaceTrack, public RaceRhythm {
 public:
  enum class TrackType { Normal = 0, Bonus = 1 };
  enum class SpawnRole { Player, Opponent, HiddenOpponent };

  // Whether the boss or the treasure boss leads the start line.
  class BossRules {
   public:
    int treasureBossStartsAfterLevel = 3;
    bool previousRaceWon = false;
    int overallLevel = 0;
    int bossEnabled = 1;
    int bossLevel = 3;
    int environmentStageId = 0;
  };

  // Everything the build reads. Current() takes it from the running game.
  class Setup {
   public:
    LevelPlan::Inputs level;
    // Piece templates, skins, pawn templates and prop skins; the build makes nothing without it.
    const ResourceManager* resources = nullptr;
    const ContentSet* finishLineContentSet = nullptr;
    const Environment* environment = nullptr;
    const Environment::EnvironmentVariation* variation = nullptr;
    // Receives the pieces' roadside holders; may be null.
    Transform* environmentObjectHolder = nullptr;
    int opponentSpawnGap = 2;
    int opponentSpawnMinPadding = 8;
    int opponentSpawnMaxPadding = 9;
    int powerUpSpawnGap = 4;
    BossRules bossRules;

    static Setup Current(const Environment* environment, const Environment::EnvironmentVariation* variation,
                         Transform* environmentObjectHolder);
  };

  // A world point of the track and the path's frame there.
  class PointOnTrack {
   public:
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
  };

  // What one created piece was built with.
  class PieceInfo {
   public:
    bool roof = false;
  };

  // Where a pawn was put at the start, in track coordinates.
  class Spawn {
   public:
    SpawnRole role = SpawnRole::Player;
    std::string templateName;
    glm::vec3 trackPosition{0};
  };

  static constexpr int START_OPPONENT_COUNT = 4;
  static constexpr float START_OPPONENT_X = -10;
  static constexpr float START_OPPONENT_FIRST_Z = 20;
  static constexpr float START_OPPONENT_Z_STEP = 10;
  static constexpr float HIDDEN_OPPONENT_MAX_X = 16;
  static constexpr float HIDDEN_OPPONENT_Z = 20;

  TrackType type = TrackType::Bonus;
  std::vector<Obstacle*> obstacles;
  std::vector<Prop*> props;
  std::vector<TrackPiece*> allTrackPieces;
  std::vector<PathNode*> pathNodes;
  std::vector<KeyPickup*> keys;
  std::vector<KeyPickup*> finishKeys;
  std::vector<PowerupItem*> powerUps;
  std::vector<LetterItem*> letters;
  StartTrackPiece* startPiece = nullptr;
  FinishTrackPiece* finishPiece = nullptr;
  float length = 0;
  Transform* trackPieceHolder = nullptr;
  Transform* contentHolder = nullptr;
  Transform* pawnSpaceHolder = nullptr;
  std::string rhythmString;

  // --- the build
  // Builds the track for the running game.
  void Initialize();
  void Initialize(const Setup& setup);
  Transform* CreateHolderTransform(const std::string& holderName);
  TrackPiece* CreateStartTrackPiece(TrackShapeType shape);
  // Returns the piece created last (the last continuation piece of a multi-piece content), or null
  // when the template is missing.
  TrackPiece* CreateNextTrackPiece(const Template* trackPieceTemplate, const Template* content,
                                   bool enableRoof, bool flipGeometry);
  TrackPiece* CreateFinishTrackPiece(TrackShapeType shape);
  void SetupTrackPieces();
  // One main piece of the power-up thinning, numbered from 1.
  void CheckPowerUpSpawn(TrackPiece& trackPiece, int index);
  // Creates a pawn from `pawn` at a track position and enters it in the race; null without a
  // template.
  GameObject* SpawnPawn(const Template* pawn, const glm::vec3& position, SpawnRole role);

  static bool CheckTurnShapeGeometry(TrackShapeType trackShape);
  static const Template* FirstOpponentTemplate(const ResourceManager& resources, const BossRules& rules);

  // --- during the race
  // The world point at a track distance: between the two nodes around it, or the origin at or
  // before the first node.
  PointOnTrack GetPointAtPosition(float position) const;
  void HideAllKeys();
  void HideFinishKeys();
  void HideAllLetters();
  void HideAllPowerUps(const TrackPieceContent* exceptionContentPiece);

  // --- RaceTrack
  std::vector<TrackPiece*> AllTrackPieces() override { return allTrackPieces; }
  bool GetPointAtPosition(float position, glm::vec3& point, glm::quat& rotation) override;
  void ShowHiddenOpponent(GameObject& opponent) override;
  bool IsBonusTrack() override { return type == TrackType::Bonus; }
  glm::vec3 FinishCenter() override;
  float Length() override { return length; }
  const std::vector<PathNode*>* PathNodes() override { return &pathNodes; }
  Transform* PawnSpaceHolder() override { return pawnSpaceHolder; }

  // --- RaceRhythm
  std::string_view Rhythm() const override { return rhythmString; }

  // --- what was built
  LevelPlan::Kind kind() const { return kind_; }
  const std::vector<PieceInfo>& pieceInfos() const { return pieceInfos_; }
  const std::vector<Spawn>& spawns() const { return spawns_; }
  GameObject* player() const { return player_.get(); }
  // Every pawn the build created; they race on this track only.
  const std::vector<Ref<GameObject>>& spawnedPawns() const { return spawnedPawns_; }
  const std::vector<Ref<GameObject>>& hiddenOpponents() const { return hiddenOpponents_; }
  bool canSpawnOpponents() const { return canSpawnOpponents_; }

 protected:
  void OnCreated() override;

 private:
  TrackPiece* InstantiatePiece(const Template* trackPieceTemplate);
  const Template* PieceTemplate(TrackShapeType shape, TrackShapeType fallback) const;
  void BuildPieces(const LevelPlan& plan);
  void BuildPath();
  void CollectContents();
  void ThinPowerUps();
  // Returns the track distance the player starts at.
  float PlacePlayer();
  void PlaceHiddenOpponents(int padding);
  void PlaceStartOpponents(float playerZ);
  void GatherFinishKeys();
  glm::vec3 WorldPointOf(const glm::vec3& trackPosition, glm::quat* rotation) const;

  Setup setup_;
  TrackPiece::BuildContext buildContext_;
  LevelPlan::Kind kind_ = LevelPlan::Kind::Generated;
  TrackPiece* previousTrackPiece_ = nullptr;
  const ContentSet* contentSet_ = nullptr;
  const ContentSet* finishLineContentSet_ = nullptr;
  bool canSpawnOpponents_ = true;
  PowerUpThinning thinning_{4};
  std::vector<PieceInfo> pieceInfos_;
  std::vector<Spawn> spawns_;
  Ref<GameObject> player_;
  std::vector<Ref<GameObject>> hiddenOpponents_;
  std::vector<Ref<GameObject>> spawnedPawns_;
  int pawnCount_ = 0;
};

}  // namespace zeno
