/*
 * Builds the race's path out of instantiated pieces and puts the racers on it. Initialize stores a
 * Setup, makes the holder objects and the build context, and SetupTrackPieces does the rest: it
 * chooses a plan, joins the pieces end to end, gives the path nodes their distances, gathers
 * contents, thins power-ups, places pawns and reports RaceReady. The order matters, since pawns
 * are placed by distances that exist only after BuildPath. Later the path queries turn such
 * distances into world points, and the Hide methods hand pickups to the TrackPickups service.
 */
#include "track/track.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/content_set.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/seeded_random_scope.h"
#include "track/track_pickups.h"
#include "track/track_piece_content.h"
#include "track/track_piece_finish.h"
#include "track/track_piece_start.h"
#include "track/track_racers.h"
#include "track/world.h"

namespace zeno {

namespace {

// Guards the front() and back() calls made where two pieces are joined, which are undefined on an
// empty list.
bool HasNodes(const TrackPiece* piece) {
  return piece && !piece->pathNodes.empty();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Track::OnCreated() {
  OfferService<RaceTrack>(*this);
  OfferService<RaceRhythm>(*this);
}

// Gathers the registry, configuration and save values into one plain value, so the build can
// equally be run from a Setup filled in by hand. The resources pointer may be null here;
// SetupTrackPieces deals with that.
Track::Setup Track::Setup::Current(const Environment* environment,
                                   const Environment::EnvironmentVariation* variation,
                                   Transform* environmentObjectHolder) {
  Setup setup;
  setup.level = LevelPlan::Inputs::Current();
  setup.resources = The::resources.get();
  if (!setup.level.bonus && The::resources)
    setup.finishLineContentSet = The::resources->GetCurrentFinishLineContentSet();
  setup.environment = environment;
  setup.variation = variation;
  setup.environmentObjectHolder = environmentObjectHolder;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  setup.opponentSpawnGap = config.opponentSpawnGap;
  setup.opponentSpawnMinPadding = config.opponentSpawnMinPadding;
  setup.opponentSpawnMaxPadding = config.opponentSpawnMaxPadding;
  setup.powerUpSpawnGap = config.powerUpSpawnGap;
  const Var::GameSaveData& save = Var::gameSaveData;
  setup.bossRules.treasureBossStartsAfterLevel = config.treasureBossStartsAfterLevel;
  setup.bossRules.previousRaceWon = save.previousRaceWon;
  setup.bossRules.overallLevel = save.levelPack.overallLevel;
  setup.bossRules.bossEnabled = config.bossEnabled;
  setup.bossRules.bossLevel = config.bossLevel;
  setup.bossRules.environmentStageId = save.environmentStageId;
  return setup;
}

// Without a world the track is still built, only with no environment, variation or environment
// object holder.
void Track::Initialize() {
  const World* world = The::world.get();
  if (!world) {
    Initialize(Setup::Current(nullptr, nullptr, nullptr));
    return;
  }
  Initialize(Setup::Current(world->currentEnvironment.get(), world->currentVariation,
                            world->environmentObjectHolder));
}

void Track::Initialize(const Setup& setup) {
  setup_ = setup;
  // The holders come before the build context, which copies the content holder's pointer, and
  // before the pieces, which are instantiated under them.
  trackPieceHolder = CreateHolderTransform("TrackPieces");
  contentHolder = CreateHolderTransform("Track Piece Contents");
  pawnSpaceHolder = CreateHolderTransform("Pawn spaces");

  bool bonus = setup_.level.bonus;
  type = bonus ? TrackType::Bonus : TrackType::Normal;
  canSpawnOpponents_ = !bonus;
  finishLineContentSet_ = bonus ? nullptr : setup_.finishLineContentSet;

  allTrackPieces.clear();
  contentSet_ = setup_.level.contentSet;

  buildContext_ = TrackPiece::BuildContext{};
  buildContext_.contentHolder = contentHolder;
  buildContext_.environmentObjectHolder = setup_.environmentObjectHolder;
  if (const ResourceManager* resources = setup_.resources) {
    // The lambdas capture the bare registry pointer, so the registry has to live as long as
    // anything may still ask this context for a skin.
    buildContext_.geometrySkin = [resources](TrackShapeType shape) {
      return resources->GetTrackGeometrySkin(shape);
    };
    buildContext_.defaultGeometrySkin = [resources](TrackShapeType shape) {
      return resources->GetDefaultsTrackGeometrySkin(shape);
    };
  }
  if (const Environment::EnvironmentVariation* variation = setup_.variation) {
    buildContext_.palette = variation->palette;
    buildContext_.environmentProps = variation->environmentProps;
    buildContext_.environmentPropsPerSegment = variation->environmentPropsPerSegment;
    buildContext_.offsetFromStartPoint = variation->offsetFromStartPoint;
  }
  SetupTrackPieces();
}

Transform* Track::CreateHolderTransform(const std::string& holderName) {
  return &engine().CreateObject(holderName, &transform()).transform();
}

// ---------------------------------------------------------------- the build

void Track::SetupTrackPieces() {
  // The flag is static and would otherwise carry its value over from the previous build.
  TrackPiece::letterSpawned = false;
  // Cleared on each build and set again below only when the plan is the first tutorial, so a
  // normal race after it doesn't stay in tutorial mode.
  if (GameLogic* gameLogic = The::gameLogic.get()) gameLogic->tutorial = false;
  if (!setup_.resources) {
    log::Error("Track {}: no resource registry, nothing is built", gameObject().name());
    return;
  }

  // The kind has to be known before the random scope opens, because the seed is made from it.
  kind_ = LevelPlan::ChooseKind(setup_.level);
  // A level draws everything it builds, down to the opponents' places, from its own sequence, so
  // the same save gives the same race whatever else drew before.
  SeededRandomScope levelRandom(LevelPlan::SeedFor(setup_.level, kind_));

  LevelPlan plan = LevelPlan::Make(setup_.level, kind_);
  rhythmString = plan.rhythmString;
  if (plan.firstTutorial) {
    canSpawnOpponents_ = false;
    if (GameLogic* gameLogic = The::gameLogic.get()) gameLogic->tutorial = true;
  }
  BuildPieces(plan);

  // The place of this draw in the seeded sequence matters: moved behind another draw, it would
  // yield a different padding and different opponent places for the same seed.
  int padding = Random::Range(setup_.opponentSpawnMinPadding, setup_.opponentSpawnMaxPadding);
  // From here each step leans on earlier ones: the nodes need their distances before anyone can be
  // placed by them, and the start opponents are measured from the distance PlacePlayer returns.
  BuildPath();
  CollectContents();
  ThinPowerUps();
  float playerZ = PlacePlayer();
  if (canSpawnOpponents_) {
    PlaceHiddenOpponents(padding);
    PlaceStartOpponents(playerZ);
  }
  // Comes last, when the pawn count is final and each spawned pawn has been entered. The player
  // may be null if the registry has no template for it.
  Service<TrackRacers>().RaceReady(player_.get(), pawnCount_);
}

void Track::BuildPieces(const LevelPlan& plan) {
  CreateStartTrackPiece(plan.startShape);
  for (const LevelPlan::Piece& piece : plan.pieces) {
    const Template* pieceTemplate = setup_.resources->GetTrackPiece(piece.shape);
    if (!pieceTemplate) {
      log::Error("Track piece shape {} has no template; the piece is left out",
                 TrackPiece::ShapeName(piece.shape));
      // Leaving a piece out makes no hole in the track: the next one docks onto the last piece
      // that was really built.
      continue;
    }
    CreateNextTrackPiece(pieceTemplate, piece.content, piece.roof, piece.mirrored);
  }
  CreateFinishTrackPiece(plan.finishShape);
}

// Tries the wanted shape, then the fallback. The result can still be null, which InstantiatePiece
// passes on as a null piece.
const Template* Track::PieceTemplate(TrackShapeType shape, TrackShapeType fallback) const {
  if (const Template* found = setup_.resources->GetTrackPiece(shape)) return found;
  // When the wanted shape is the fallback itself, a second lookup would only miss again.
  if (shape == fallback) return nullptr;
  log::Error("Track piece shape {} has no template; using {}", TrackPiece::ShapeName(shape),
             TrackPiece::ShapeName(fallback));
  return setup_.resources->GetTrackPiece(fallback);
}

TrackPiece* Track::InstantiatePiece(const Template* trackPieceTemplate) {
  if (!trackPieceTemplate) return nullptr;
  GameObject& object = trackPieceTemplate->Instantiate(trackPieceHolder);
  TrackPiece* piece = object.GetComponent<TrackPiece>();
  if (!piece) {
    log::Error("Track piece template {} has no TrackPiece", trackPieceTemplate->name());
    // The object already hangs under the piece holder, so it is removed at once and no stray
    // geometry stays in the scene.
    engine().DestroyImmediate(object);
    return nullptr;
  }
  // Points at the track's own member and not at a copy, so the context must stay in place for as
  // long as the pieces use it. It is set before the skin call so that the piece has it from then
  // on.
  piece->build = &buildContext_;
  piece->SetTrackPieceSkin();
  return piece;
}

TrackPiece* Track::CreateStartTrackPiece(TrackShapeType shape) {
  TrackPiece* piece = InstantiatePiece(PieceTemplate(shape, TrackShapeType::Start));
  if (!piece) return nullptr;
  // Gives null if the template holds an ordinary piece; PlacePlayer then falls back to the first
  // path node.
  startPiece = dynamic_cast<StartTrackPiece*>(piece);
  // The start shows its plain floor from the first frame on; it is never culled before the race.
  piece->ClearLanes();
  previousTrackPiece_ = piece;
  allTrackPieces.push_back(piece);
  pieceInfos_.push_back(PieceInfo{});
  return piece;
}

// Links a new piece behind the last one, mirrors it if asked, docks it, and fills it with content.
// Content longer than one piece makes the method call itself for the continuations, and the return
// value is then the last of them, not the main piece.
TrackPiece* Track::CreateNextTrackPiece(const Template* trackPieceTemplate, const Template* content,
                                        bool enableRoof, bool flipGeometry) {
  TrackPiece* piece = InstantiatePiece(trackPieceTemplate);
  if (!piece) return nullptr;
  TrackPiece* previous = previousTrackPiece_;
  if (previous) previous->nextTrackPiece = piece;
  piece->previousTrackPiece = previous;
  piece->geometryFlipped = flipGeometry;
  if (flipGeometry) {
    glm::vec3 scale = piece->transform().localScale();
    // Mirrors left and right by negating the x scale: (1, 1, 1) becomes (-1, 1, 1). Length and
    // height are untouched, so the piece docks like an unmirrored one.
    piece->transform().SetLocalScale(glm::vec3(-scale.x, scale.y, scale.z));
  }
  // Joins just the seam between the two pieces, so the path already runs on while building
  // continues. BuildPath later links the complete list.
  if (HasNodes(previous) && HasNodes(piece)) previous->pathNodes.back()->nextNode = piece->pathNodes.front();
  previousTrackPiece_ = piece;
  piece->isFinish = dynamic_cast<FinishTrackPiece*>(piece) != nullptr;
  // The new piece takes over position and rotation from the end of the previous one, which is how
  // turns and slopes add up along the track. This happens before Initialize, so the content is set
  // up with the piece at its final place.
  if (previous && previous->endPoint)
    piece->transform().SetPositionAndRotation(previous->endPoint->position(), previous->endPoint->rotation());

  piece->ClearLanes();
  piece->ToggleNormalRoof(enableRoof);
  piece->Initialize(content);
  allTrackPieces.push_back(piece);
  pieceInfos_.push_back(PieceInfo{enableRoof});

  TrackPieceContent* shared = piece->trackPieceContent;
  if (!shared || shared->trackLength <= 1) return piece;
  TrackPiece* main = piece;
  // Starts at 1 because the main piece covers the first length: a trackLength of 3 adds two
  // continuations. They are created with null content and then given the main piece's instance, so
  // the content exists once.
  for (int i = 1; i < shared->trackLength; ++i) {
    TrackPiece* continuation = CreateNextTrackPiece(trackPieceTemplate, nullptr, enableRoof, flipGeometry);
    if (!continuation) break;
    continuation->trackPieceContent = shared;
    continuation->physics = main->physics;
    continuation->flipped = main->flipped;
    // Keeps this piece out of the content lists and the power-up count, where the shared content
    // would otherwise be handled once per piece.
    continuation->isMainPiece = false;
    // The shared instance carries the main piece's (possibly mirrored) layout.
    continuation->RefreshTrackpieceLanes(content);
    piece = continuation;
  }
  return piece;
}

// A bonus track has no finish content set, so its finish piece gets null content. Neither a roof
// nor mirroring is used here.
TrackPiece* Track::CreateFinishTrackPiece(TrackShapeType shape) {
  const Template* content =
      finishLineContentSet_
          ? finishLineContentSet_->GetRandomByType(TrackPieceContent::TrackPieceContentType::Obstacles)
          : nullptr;
  TrackPiece* piece =
      CreateNextTrackPiece(PieceTemplate(shape, TrackShapeType::Finish), content, false, false);
  if (!piece) return nullptr;
  finishPiece = dynamic_cast<FinishTrackPiece*>(piece);
  GatherFinishKeys();
  return piece;
}

// The list is emptied first, so each early return leaves it empty and never with keys of an
// earlier finish. The keys found are also marked, which lets the pickups service tell them from
// the others.
void Track::GatherFinishKeys() {
  finishKeys.clear();
  if (!finishPiece || !finishPiece->trackPieceContent || !finishPiece->trackPieceContent->keySpawners) return;
  TrackPickups& pickups = Service<TrackPickups>();
  // The finish content was hidden with its piece a moment ago, so the search includes hidden keys.
  finishKeys = pickups.KeysUnder(finishPiece->trackPieceContent->gameObject());
  for (KeyPickup* key : finishKeys)
    if (key) pickups.MarkFinishKey(*key);
}

// Puts the nodes of the pieces into one list and gives each its distance along the track. The
// first node keeps the position it came with; each later one adds the straight line from its
// predecessor. Gaps of 10, 0 and 15 after a start at 0 give 0, 10, 10 and 25, where the zero gap
// is a seam at which two pieces meet.
void Track::BuildPath() {
  pathNodes.clear();
  for (TrackPiece* piece : allTrackPieces)
    for (PathNode* node : piece->pathNodes) {
      // Read before the push, so the index equals the node's own place in the list.
      node->index = static_cast<int>(pathNodes.size());
      pathNodes.push_back(node);
    }
  for (size_t i = 1; i < pathNodes.size(); ++i) {
    PathNode* previous = pathNodes[i - 1];
    PathNode* node = pathNodes[i];
    node->position =
        previous->position + glm::distance(previous->transform().position(), node->transform().position());
    node->previousNode = previous;
    previous->nextNode = node;
  }
  length = pathNodes.empty() ? 0 : pathNodes.back()->position;
}

void Track::CollectContents() {
  obstacles.clear();
  props.clear();
  // Runs after BuildPath, so LateSetup finds the node distances in place. It is called for
  // continuations too, unlike the gathering of contents.
  for (TrackPiece* piece : allTrackPieces) {
    // Continuation pieces share their main piece's content: its parts are listed once.
    if (piece->trackPieceContent && piece->isMainPiece) {
      const TrackPieceContent& content = *piece->trackPieceContent;
      obstacles.insert(obstacles.end(), content.obstacles.begin(), content.obstacles.end());
      props.insert(props.end(), content.props.begin(), content.props.end());
    }
    piece->LateSetup();
  }
  // Without an environment this is null, and SetupSkin is left with the default set. Skins are
  // assigned after the loop, once the prop list is complete.
  const PropGraphics* environmentSkins = setup_.environment ? &setup_.environment->props : nullptr;
  const PropGraphics* defaults = setup_.resources->defaultPropGraphics.get();
  for (Prop* prop : props)
    if (prop) prop->SetupSkin(environmentSkins, defaults);
}

void Track::ThinPowerUps() {
  thinning_ = PowerUpThinning(setup_.powerUpSpawnGap);
  int number = 0;
  // Numbers start at 1 and count main pieces only, so a long content takes up one number however
  // many pieces it spans.
  for (TrackPiece* piece : allTrackPieces)
    if (piece->isMainPiece) CheckPowerUpSpawn(*piece, ++number);
}

void Track::CheckPowerUpSpawn(TrackPiece& trackPiece, int index) {
  std::vector<PowerupItem*> items;
  TrackPickups& pickups = Service<TrackPickups>();
  bool hasSpawned = trackPiece.spawnedContentTransform != nullptr;
  if (hasSpawned) items = pickups.PowerUpsUnder(trackPiece.spawnedContentTransform->gameObject());
  // Asked even for pieces without spawned content, with a count of 0, so the thinning sees the
  // numbers in a row with no gaps.
  bool hide = thinning_.Step(index, hasSpawned, static_cast<int>(items.size()));
  if (!hide) return;
  for (PowerupItem* item : items)
    if (item && !pickups.IsLetter(*item)) pickups.Hide(*item);
}

// ---------------------------------------------------------------- pawns

const Template* Track::FirstOpponentTemplate(const ResourceManager& resources, const BossRules& rules) {
  // The treasure boss goes before the boss, and the boss before a plain opponent. A negative
  // treasure level switches the treasure boss off; with 5, it needs a won previous race and an
  // overall level of 5 or more. A boss level of -1 fits any stage, otherwise it is one above the
  // stage id: 3 matches id 2.
  const auto& templates = resources.templates;
  if (rules.treasureBossStartsAfterLevel >= 0 && rules.previousRaceWon &&
      rules.overallLevel >= rules.treasureBossStartsAfterLevel)
    return templates.treasureBoss;
  if (rules.bossEnabled == 1 && (rules.bossLevel == -1 || rules.bossLevel == rules.environmentStageId + 1))
    return templates.boss;
  return templates.opponent;
}

// Reads z as distance along the path and x and y as offsets in the path's own frame there: (2, 0,
// 40) lies 40 along the track, moved 2 along the local x axis. Callers that don't need the
// rotation may pass null.
glm::vec3 Track::WorldPointOf(const glm::vec3& trackPosition, glm::quat* rotation) const {
  PointOnTrack point = GetPointAtPosition(trackPosition.z);
  if (rotation) *rotation = point.rotation;
  return point.position + point.rotation * glm::vec3(trackPosition.x, trackPosition.y, 0);
}

GameObject* Track::SpawnPawn(const Template* pawn, const glm::vec3& position, SpawnRole role) {
  // Leaves before anything is counted or recorded, so pawnCount_ covers only pawns that exist.
  if (!pawn) return nullptr;
  glm::quat rotation;
  glm::vec3 world = WorldPointOf(position, &rotation);
  GameObject& object = pawn->Instantiate(world, rotation);
  ++pawnCount_;
  spawnedPawns_.emplace_back(&object);
  spawns_.push_back(Spawn{role, pawn->name(), position});
  Service<TrackRacers>().EnterPawn(object, position, role == SpawnRole::Player);
  return &object;
}

// Returns the start distance even when no player could be placed, so the start opponents still get
// sensible places. With no path nodes it is 0.
float Track::PlacePlayer() {
  const auto& templates = setup_.resources->templates;
  float startZ = 0;
  if (startPiece && startPiece->startPathNode) {
    startZ = startPiece->startPathNode->position;
  } else if (!pathNodes.empty()) {
    log::Error("Track: the start piece has no start node; the player starts at the first node");
    startZ = pathNodes.front()->position;
  }
  if (!templates.player) {
    log::Warning("Track: the registry has no player template; no player is placed");
    return startZ;
  }
  player_.Reset(SpawnPawn(templates.player, glm::vec3(0, 0, startZ), SpawnRole::Player));
  return startZ;
}

void Track::PlaceHiddenOpponents(int padding) {
  const Template* opponent = setup_.resources->templates.opponent;
  int countdown = setup_.opponentSpawnGap;
  // Computed in int on purpose: a padding larger than the track gives a negative number and the
  // loop doesn't run, where an unsigned size would wrap around. With 20 pieces and a padding of 3,
  // the last three stay free.
  int usable = static_cast<int>(allTrackPieces.size()) - std::max(padding, 0);
  for (int i = 0; i < usable; ++i) {
    TrackPiece& piece = *allTrackPieces[static_cast<size_t>(i)];
    // With a gap of 2 the countdown reaches 0 at index 2, then again at 4, 6 and so on. If a spawn
    // fails the countdown isn't reset, so the next piece tries again.
    if (countdown < 1) {
      float x = Random::Range(-HIDDEN_OPPONENT_MAX_X, HIDDEN_OPPONENT_MAX_X);
      glm::vec3 at = piece.HiddenOpponentTrackPosition(glm::vec3(x, 0, HIDDEN_OPPONENT_Z));
      if (GameObject* hidden = SpawnPawn(opponent, at, SpawnRole::HiddenOpponent)) {
        Service<TrackRacers>().SetupHiddenOpponent(*hidden, piece);
        // Hidden only after it was entered and set up, so that both happen while the object is
        // still active.
        hidden->SetActive(false);
        hiddenOpponents_.emplace_back(hidden);
        countdown = setup_.opponentSpawnGap;
      }
    }
    --countdown;
  }
}

void Track::PlaceStartOpponents(float playerZ) {
  const auto& templates = setup_.resources->templates;
  float x = START_OPPONENT_X;
  float z = playerZ + START_OPPONENT_FIRST_Z;
  for (int i = 0; i < START_OPPONENT_COUNT; ++i) {
    // Only the first place can go to a boss. A missing template leaves its place empty, since side
    // and distance move on regardless: first x, then -x one step further, then x again.
    const Template* chosen =
        i == 0 ? FirstOpponentTemplate(*setup_.resources, setup_.bossRules) : templates.opponent;
    if (GameObject* opponent = SpawnPawn(chosen, glm::vec3(x, 0, z), SpawnRole::Opponent))
      Service<TrackRacers>().SetupStartOpponent(*opponent);
    x = -x;
    z += START_OPPONENT_Z_STEP;
  }
}

// Activates the opponent before waking it, and then drops it from the waiting list. References to
// objects destroyed in the meantime are cleared out in the same sweep.
void Track::ShowHiddenOpponent(GameObject& opponent) {
  opponent.SetActive(true);
  Service<TrackRacers>().WakeHiddenOpponent(opponent, player_.get());
  std::erase_if(hiddenOpponents_,
                [&opponent](const Ref<GameObject>& hidden) { return !hidden || hidden.get() == &opponent; });
}

// Covers just the shapes named here; a new turning shape counts as straight until it is added.
bool Track::CheckTurnShapeGeometry(TrackShapeType trackShape) {
  switch (trackShape) {
    case TrackShapeType::Turn:
    case TrackShapeType::DownhillTurn90:
    case TrackShapeType::UphillTurn:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- path queries and hiding

Track::PointOnTrack Track::GetPointAtPosition(float position) const {
  // Node distances never decrease along the path: the node sought is the last one before
  // `position`.
  auto after = std::lower_bound(pathNodes.begin(), pathNodes.end(), position,
                                [](const PathNode* node, float value) { return node->position < value; });
  // An empty path, or a position at or before the first node, gives a default PointOnTrack. This
  // also keeps the step back below from leaving the list.
  if (after == pathNodes.begin()) return PointOnTrack{};
  const PathNode* node = *(after - 1);
  const Transform& from = node->transform();
  // Beyond the last node the point stays at that node and isn't carried on past the end.
  if (!node->nextNode) return PointOnTrack{from.position(), from.rotation()};
  const Transform& to = node->nextNode->transform();
  // The chosen node lies strictly before the position and the next one at or after it, so the span
  // is never zero, even at seams. Between nodes at 10 and 25, position 17.5 gives t = 0.5.
  float t = math::InverseLerp(node->position, node->nextNode->position, position);
  return PointOnTrack{math::Lerp(from.position(), to.position(), t),
                      math::Slerp(from.rotation(), to.rotation(), t)};
}

// True means that a track is there, not that the position lies on it: positions off either end
// return true with the end values of the query above.
bool Track::GetPointAtPosition(float position, glm::vec3& point, glm::quat& rotation) {
  const PointOnTrack at = GetPointAtPosition(position);
  point = at.position;
  rotation = at.rotation;
  return true;
}

// Falls back to the origin, the same answer RaceTrack gives when there is no track.
glm::vec3 Track::FinishCenter() {
  if (!finishPiece || !finishPiece->centerPoint) return glm::vec3(0);
  return finishPiece->centerPoint->position();
}

void Track::HideAllKeys() {
  TrackPickups& pickups = Service<TrackPickups>();
  for (KeyPickup* key : keys)
    if (key) pickups.Disappear(*key);
}

// Works on the list made by GatherFinishKeys, so it does nothing when the finish had no key
// spawners.
void Track::HideFinishKeys() {
  TrackPickups& pickups = Service<TrackPickups>();
  for (KeyPickup* key : finishKeys)
    if (key) pickups.Disappear(*key);
}

void Track::HideAllLetters() {
  TrackPickups& pickups = Service<TrackPickups>();
  for (LetterItem* letter : letters)
    if (letter) pickups.Disappear(*letter);
}

// Which items are spared is decided by the pickups service; the exception is handed through as it
// is, null included.
void Track::HideAllPowerUps(const TrackPieceContent* exceptionContentPiece) {
  TrackPickups& pickups = Service<TrackPickups>();
  for (PowerupItem* item : powerUps)
    if (item) pickups.HideUnlessExcepted(*item, exceptionContentPiece);
}

}  // namespace zeno
