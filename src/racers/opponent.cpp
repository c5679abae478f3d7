/*
 * Turns the shared pawn simulation into a computer racer. Each physics step runs the base step
 * first, then compares the new track distance with the player's to choose cheap or full
 * simulation, lets DriverAI steer and accelerate, and applies drag last, so the resulting velocity
 * moves the pawn in the next step. Drag follows the race place: SetRacePosition redraws it through
 * SetZDamping, which can also ramp it up over several seconds. The label is refreshed per drawn
 * frame instead, from the place, the name and the camera's distance. Looks, label and effects are
 * optional, so their pointers are checked before use.
 */
#include "racers/opponent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "config/orvo_game_config.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/time/time.h"
#include "racers/game_camera.h"
#include "racers/opponent_label.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_race_events.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_track.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "track/obstacle.h"
#include "track/path_node.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/world.h"

namespace zeno {

namespace {

constexpr const char* NAME_WITHOUT_REGISTRY = "Big Chungus";
constexpr float NAME_NUMBER_CHANCE = 0.7f;
constexpr int NAME_NUMBER_MIN = 16;
constexpr int NAME_NUMBER_MAX = 665;
constexpr float LEADER_LABEL_HEIGHT = 1.3f;
constexpr float LABEL_HEIGHT = 0.7f;

// A null killer, as passed for a fall through a hole, counts as not the player.
bool IsPlayerPawn(const Pawn* pawn) {
  return pawn && dynamic_cast<const Player*>(pawn) != nullptr;
}

// Zero stands for a track without nodes; BaseAcceleration then leaves out the fall-off instead of
// dividing by it.
float LastNodePosition(const Pawn& pawn) {
  const PawnTrack track = PawnTrack::Of(pawn);
  return track.hasNodes() ? track.pathNodes->back()->position : 0.0f;
}

// Each obstacle that applies overwrites directionTarget, so the last one in the list decides the
// swerve.
void AvoidContentObstacles(Opponent& opponent, const TrackPiece* piece) {
  if (!piece || !piece->trackPieceContent) return;
  for (Obstacle* obstacle : piece->trackPieceContent->obstacles)
    if (obstacle) opponent.AvoidObstacle(*obstacle);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Opponent::OnCreated() {
  Pawn::OnCreated();
  // A label that is already assigned is kept, and with displayText off none is made, which is why
  // the other methods test both before writing to it.
  if (racePlaceCanvas || !displayText) return;
  // Our pawn templates carry no label of their own: every opponent gets a plain one.
  GameObject& label = engine().CreateObject("RacePlaceCanvas", &transform());
  racePlaceCanvas = &label.AddComponent<OpponentLabel>();
  // Starts hidden; UpdateLabel shows it once the camera is near enough and the game state allows
  // it.
  label.SetActive(false);
}

void Opponent::OnFirstFrame() {
  Pawn::OnFirstFrame();
  SetSkinGraphics();
  if (displayText && racePlaceCanvas) {
    if (World* world = The::world.get(); world && world->currentVariation)
      racePlaceCanvas->color = world->currentVariation->pawnInfoColor;
  }
  // Copied once here, so a later change of this config value does not reach a pawn already racing,
  // unlike minSpeedDistanceModifier, which is read at each call.
  accelerationSpeed = OrvoGameConfig::Current().opponentAccelerationSpeed;
}

void Opponent::OnPhysicsStep() {
  if (isStatic) return;
  const float dt = Time::fixedDeltaTime();
  // Cleared before the base step because PawnPhysics adds its slope pull only while this is false,
  // and before LimitVelocity, which picks the forward drag by it.
  accelerating = false;
  Pawn::OnPhysicsStep();
  if (!dead) {
    if (Player* player = The::player.get())
      ToggleCheapMode(ShouldRunCheap(position.z, player->position.z, raceFinished));
    if (driving) DriverAI(dt);
    // Runs in cheap mode too: the base step still moves a cheap pawn by its velocity, so its speed
    // needs the same drag.
    LimitVelocity(dt);
    if (cheapMode) return;
    // Over a hole it steers along its sideways drift.
    if (!grounded && physicsMode == PhysicsMode::HalfPipe)
      directionTarget = math::Clamp(velocity.x, -MAX_TURN_ANGLE, MAX_TURN_ANGLE);
  }
}

void Opponent::OnFrame() {
  Pawn::OnFrame();
  if (isStatic) return;
  // Nobody reads the label but the eye: where no frame is drawn it stays hidden.
  if (cheapMode || !displayText || !framesDrawn()) {
    // A label left up would float where the pawn was when it went cheap.
    if (racePlaceCanvas && racePlaceCanvas->gameObject().activeSelf())
      racePlaceCanvas->gameObject().SetActive(false);
    return;
  }
  UpdateLabel();
}

void Opponent::OnPawnCollisionStay(Pawn& other) {
  if (isStatic) return;
  Pawn::OnPawnCollisionStay(other);
}

// ---------------------------------------------------------------- driving

bool Opponent::ShouldRunCheap(float z, float playerZ, bool finished) {
  // With the player at 100, an opponent runs cheap below 80 or above 400, while exactly 80 or 400
  // still gets the full simulation. A finished opponent is exempt behind the player but not ahead
  // of it.
  return (z < playerZ - CHEAP_BEHIND && !finished) || z > playerZ + CHEAP_AHEAD;
}

// A cheap pawn skips the obstacle search: AvoidObstacle measures from the transform, which the
// base step does not refresh in cheap mode.
void Opponent::DriverAI(float dt) {
  if (cheapMode) {
    Accelerate(dt, 1, false);
    directionTarget = 0;
    return;
  }
  AvoidObstacles();
  Accelerate(dt, 1, false);
}

// The new lane angle is drawn on each call, even when the base keeps the last segment because no
// node follows.
void Opponent::GotoNextPathNode() {
  Pawn::GotoNextPathNode();
  randomDirection = Random::Range(-LANE_ANGLE, LANE_ANGLE);
}

// At x = 25 the result is minus half of MAX_TURN_ANGLE, at x = -25 plus half of it. At exactly 20
// the lane direction still holds.
float Opponent::FreeDirection(float x, float laneDirection) {
  if (std::fabs(x) > CENTER_STEER_X) return math::Sign(-x) * 0.5f * MAX_TURN_ANGLE;
  return laneDirection;
}

void Opponent::AvoidObstacles() {
  // The flag lives for one pass: AvoidObstacle sets it when a swerve applies, and only if it stays
  // false does the lane heading replace directionTarget. The next piece is searched second, so its
  // obstacles override those of the current one.
  obstacleInTheWay = false;
  AvoidContentObstacles(*this, currentTrackPiece);
  AvoidContentObstacles(*this, nextTrackPiece);
  if (!obstacleInTheWay) directionTarget = FreeDirection(position.x, randomDirection);
}

// Reacts inside a sphere around the avoidance centre and steers away from the side on which the
// aim point lies.
void Opponent::AvoidObstacle(Obstacle& obstacle) {
  if (!obstacle.gameObject().activeInHierarchy()) return;
  const Transform& node = obstacle.transform();
  const glm::vec3 center = node.TransformPoint(obstacle.avoidanceCenter);
  const glm::vec3 from = transform().position();
  if (glm::distance(from, center) > obstacle.avoidanceRadius) return;
  // Subtracting the preferred direction moves the aim point to the opposite side, so steering away
  // from it leads the preferred way. If an obstacle straight ahead prefers the right, the aim lies
  // to the left, the dot product with right is negative and the target becomes +60.
  const glm::vec3 aim = center - node.TransformVector(obstacle.preferredAvoidanceDirection);
  const glm::vec3 toAim = aim - from;
  // A zero vector cannot be normalised; it would fill the heading with NaN.
  if (glm::length(toAim) <= 0) return;
  const glm::vec3 n = glm::normalize(toAim);
  // An aim point beside or behind the pawn needs no swerve.
  if (glm::dot(n, transform().forward()) <= 0) return;
  obstacleInTheWay = true;
  directionTarget = SWERVE_ANGLE * math::Sign(-glm::dot(transform().right(), n));
}

// ---------------------------------------------------------------- pace

float Opponent::BaseAcceleration(float playerSkill, float minSpeedDistanceModifier, float z, float last) {
  // Blends linearly from the full value at the start to the modifier's share at the last node:
  // with a modifier of 0.8, halfway along gives a factor of 0.9.
  const float along = last > 0 ? math::Clamp01(z / last) : 0.0f;
  return playerSkill * BASE_ACCELERATION * (1 + (minSpeedDistanceModifier - 1) * along);
}

float Opponent::GetBaseAcceleration() {
  return BaseAcceleration(Var::gameSaveData.playerSkill, OrvoGameConfig::Current().minSpeedDistanceModifier,
                          position.z, LastNodePosition(*this));
}

void Opponent::LimitVelocity(float dt) {
  Pawn::LimitVelocity(dt);
  // After the finish the sideways speed dies away, so the pawn stops weaving as it runs out.
  if (raceFinished) velocity.x -= velocity.x * 2 * dt;
  // Drag is proportional to speed: at 40 with zDamping 0.5 and a 0.02 s step it takes away 0.4. A
  // pawn that is not accelerating brakes at a fixed rate instead, unless it is airborne, on a
  // slope or cheap.
  if (accelerating)
    velocity.z -= velocity.z * zDamping * dt;
  else if (grounded && !movingDownhill && !cheapMode)
    velocity.z -= velocity.z * 2 * dt;
}

void Opponent::SetZDamping(bool setWithLerp) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float target = racePosition == 1 ? config.opponentMinDrag
                                         : Random::Range(config.opponentMinDrag, config.opponentMaxDrag);
  // A new drag replaces a ramp still running from the start grid.
  if (dampingSequence_ != 0) StopSequence(dampingSequence_);
  // Cleared before the direct path below returns, so dampingRamping() reports false when the drag
  // is set at once.
  dampingSequence_ = 0;
  if (!setWithLerp || !gameObject().activeInHierarchy()) {
    zDamping = target;
    return;
  }
  dampingSequence_ = StartSequence(DampingSequence(target));
}

Task Opponent::DampingSequence(float target) {
  // Begins without drag and raises it in proportion to t, so a target of 0.6 stands at 0.3 when t
  // is 0.5.
  zDamping = 0;
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    t = PawnRaceEvents::Advance(t, Time::deltaTime(), DAMPING_RAMP_TIME);
    zDamping = t * target;
  }
  // Forgetting the id keeps a later SetZDamping from stopping a sequence that has already ended.
  dampingSequence_ = 0;
}

// ---------------------------------------------------------------- places, names, looks

void Opponent::SetRacePosition(int newPos, bool /*force*/) {
  // The place is frozen at the finish.
  if (raceFinished) return;
  // Read before the helper writes racePosition, since the comparison below needs the former place.
  const int oldPos = racePosition;
  PawnRaceEvents::SetRacePosition(*this, newPos, false);
  if (displayText && racePlaceCanvas)
    if (RaceLogic* race = The::raceLogic.get()) racePlaceCanvas->placeText = race->PlaceString(racePosition);
  // The first place handed out is no change of place: the start grid keeps its drag ramp.
  if (oldPos != 0 && oldPos != racePosition) SetZDamping(false);
}

// The label and the path space take the name only if they exist by now, so a pawn should be named
// after OnCreated.
void Opponent::SetPawnName(const std::string& newName) {
  pawnName = newName;
  if (displayText && racePlaceCanvas) racePlaceCanvas->nameText = newName;
  gameObject().SetName("Opponent " + newName);
  if (pathSpace) pathSpace->gameObject().SetName(newName + " space");
}

std::string Opponent::GenerateRandomPawnName() {
  ResourceManager* resources = The::resources.get();
  if (!resources) return NAME_WITHOUT_REGISTRY;
  if (resources->userNames.empty()) return NAME_WITHOUT_REGISTRY;
  // Relies on the integer Range leaving out its upper bound; an index equal to the size would be
  // out of bounds.
  const int index = Random::Range(0, static_cast<int>(resources->userNames.size()));
  std::string name = resources->userNames[static_cast<size_t>(index)];
  // The roll must exceed the threshold, so a uniform value between 0 and 1 adds a number to about
  // three names in ten.
  if (Random::value() > NAME_NUMBER_CHANCE)
    name += std::to_string(Random::Range(NAME_NUMBER_MIN, NAME_NUMBER_MAX));
  return name;
}

const Template* Opponent::RandomOpponentTeamSkin() {
  ResourceManager* resources = The::resources.get();
  if (!resources) return nullptr;
  // Away from the colour the player wears, which is the first one when the saved name is unknown.
  const Template* worn = Var::GetTeamSkinByName(Var::gameSaveData.teamSkin);
  std::vector<const Template*> others;
  for (const Template* skin : resources->teamSkins)
    if (skin && skin != worn) others.push_back(skin);
  // Also the result when the one registered colour is the player's own.
  if (others.empty()) return nullptr;
  return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

void Opponent::SetSkinGraphics() {
  SetTeamSkin(RandomOpponentTeamSkin());
  // Without vehicles for opponents in the registry the template's own vehicle stays.
  if (const Template* vehicle = PawnSkin::GetRandomPawnSkin()) SetSkin(vehicle);
  // Opponents wear the riders of the catalogue too, not only the first one.
  if (const Template* rider = CharSkin::GetRandomCharSkin()) SetCharSkin(rider);
}

// ---------------------------------------------------------------- deaths and the finish

void Opponent::Death(glm::vec3 ragdollVelocity, DeathType kind, Pawn* killerPawn) {
  // Sampled before the helper runs, because the death itself changes the state being tested.
  const bool couldDie = !dead && !cheapMode;
  PawnRaceEvents::Death(*this, ragdollVelocity, kind, killerPawn);
  // A hit on a pawn that was already down is no knock-out.
  if (!couldDie || !IsPlayerPawn(killerPawn)) return;
  if (RaceLogic* race = The::raceLogic.get()) race->RecordKnockoutByPlayer();
  // The knock-out above counts each time, while killedByPlayer limits the reward to the first.
  if (!killedByPlayer) DeathByPlayer();
}

// Reads deathType and racePosition, so the death must be recorded first. The flag is set before
// the player is looked up, so a missing player means no reward later either.
void Opponent::DeathByPlayer() {
  if (killedByPlayer) return;
  killedByPlayer = true;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const float reward = static_cast<float>(racePosition == 1 ? config.currencyForKillingOpponentLeader
                                                            : config.currencyForKillingOpponent);
  Player* player = The::player.get();
  if (!player) return;
  if (deathType == DeathType::BruhGrab)
    player->AddCurrencyAfterTime(CurrencyType::Gems, reward, BRUH_GRAB_REWARD_DELAY);
  else
    player->AddCurrency(CurrencyType::Gems, reward);
}

void Opponent::LandingFeedback(const glm::vec3& point, const glm::quat& rotation, bool /*useAnimation*/) {
  if (!PawnRaceEvents::InState(static_cast<int>(GameLogic::GameState::Gameplay))) return;
  Pawn::LandingFeedback(point, rotation, false);
}

// The effects object is switched off only when it is separate from the pawn's own object;
// otherwise the pawn would be switched off with it.
void Opponent::CrossFinishline() {
  if (raceFinished) return;
  PawnRaceEvents::CrossFinishline(*this);
  // Its sounds and particles end with the race; the pawn itself runs out.
  if (effects && &effects->gameObject() != &gameObject()) effects->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the label

float Opponent::LabelAlpha(float cameraDistance) {
  // At a distance of 48 the opacity is (64 - 48) / 32 = 0.5.
  return math::Clamp01((MAX_CANVAS_DISTANCE - cameraDistance) / (MAX_CANVAS_DISTANCE - MIN_CANVAS_DISTANCE));
}

void Opponent::UpdateLabel() {
  if (!racePlaceCanvas) return;
  GameObject& label = racePlaceCanvas->gameObject();
  GameCamera* camera = The::camera.get();
  // A missing camera counts as the maximum distance, which hides the label and returns, so the
  // camera can be used unchecked further down.
  const float d = camera ? glm::distance(label.transform().position(), camera->transform().position())
                         : MAX_CANVAS_DISTANCE;
  if (d >= MAX_CANVAS_DISTANCE || dead) {
    if (label.activeSelf()) label.SetActive(false);
    return;
  }
  // The game state matters only for switching the label on; one already showing stays until
  // distance or death hides it.
  const bool showable = PawnRaceEvents::InState(static_cast<int>(GameLogic::GameState::Gameplay)) ||
                        PawnRaceEvents::InState(static_cast<int>(GameLogic::GameState::MainMenu));
  if (!label.activeSelf() && showable) label.SetActive(true);
  racePlaceCanvas->alpha = LabelAlpha(d);
  const Transform& anchor = infoPoint ? *infoPoint : transform();
  const float height = racePosition == 1 ? LEADER_LABEL_HEIGHT : LABEL_HEIGHT;
  // The height offset turns with the pawn, keeping the label over its head on the pipe's wall,
  // while the rotation is the camera's so that the text faces the viewer.
  label.transform().SetPositionAndRotation(
      anchor.position() + transform().rotation() * glm::vec3(0, height, 0), camera->transform().rotation());
}

}  // namespace zeno
