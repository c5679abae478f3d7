#include "racers/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_logic.h"
#include "core/the.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/pawn_geometry.h"
#include "racers/player.h"
#include "racers/race_hooks.h"
#include "track/prop.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"
#include "track/world.h"

namespace zeno {

namespace {

constexpr float SAMPLE_STEP = 5;
constexpr float BLOCKER_HALF_WIDTH = 4.5f;
constexpr float HOLE_COST = 1000;
constexpr float BLOCKER_COST = 200;
constexpr float TRAVEL_COST = 1.5f;
constexpr float HEIGHT_COST = 0.6f;
constexpr float SPEED_LANE_BONUS = 8;

// The unrolled lateral coordinate of a point of the cross-section given as plain (x, height).
float Unrolled(float x, float y) {
  const float s = x >= 0 ? 1.0f : -1.0f;
  const float beyond = std::fabs(x) - Pawn::SIDE_RAMP_START;
  if (beyond <= 0 && y < Pawn::SIDE_RAMP_RADIUS) return x;
  const float theta = std::atan2(std::max(0.0f, beyond), Pawn::SIDE_RAMP_RADIUS - y);
  return s * (Pawn::SIDE_RAMP_START + Pawn::SIDE_RAMP_RADIUS * theta);
}

// The solid props of the current track in track coordinates, worked out once per track.
class Blockers {
 public:
  struct Blocker {
    float z;
    float x;
    const Prop* prop;
  };

  const std::vector<Blocker>& For(Track* track) {
    if (track == track_.get() && (track != nullptr || blockers_.empty())) return blockers_;
    track_ = track;
    blockers_.clear();
    if (track == nullptr) return blockers_;
    for (const Prop* prop : track->props) {
      if (prop == nullptr) continue;
      const bool solid = prop->body == nullptr || prop->body->isKinematic() || prop->pawnBlocker;
      if (!solid) continue;
      const Track::PointOnTrack at = track->GetPointAtPosition(prop->position);
      const glm::vec3 local = glm::inverse(at.rotation) * (prop->transform().position() - at.position);
      blockers_.push_back({prop->position, Unrolled(local.x, local.y), prop});
    }
    std::sort(blockers_.begin(), blockers_.end(), [](const Blocker& a, const Blocker& b) { return a.z < b.z; });
    return blockers_;
  }

 private:
  // A weak reference, so a new track of the next scene is never mistaken for the old one.
  Ref<Track> track_;
  std::vector<Blocker> blockers_;
};

Blockers blockers;

Track* SceneTrack() {
  World* world = The::world.get();
  return world ? world->track : nullptr;
}

const TrackPiece* PieceAt(const std::vector<TrackPiece*>& pieces, float z) {
  for (const TrackPiece* piece : pieces)
    if (piece && piece->startTrackPosition <= z && z <= piece->endTrackPosition) return piece;
  return nullptr;
}

}  // namespace

const std::vector<float>& Autopilot::CandidateLines() {
  static const std::vector<float> lines{0, -4, 4, -9, 9, -13, 13, -17, 17, -22, 22, -27, 27};
  return lines;
}

float Autopilot::LineCost(const Player& player, float line, float lookAhead) const {
  float cost = TRAVEL_COST * std::fabs(line - player.position.x) + HEIGHT_COST * std::fabs(line);
  const std::vector<TrackPiece*> pieces = RaceHooks::track().AllTrackPieces();
  const PawnGeometry::SidePoint side = PawnGeometry::SideAt(line);
  const float z0 = player.position.z;
  for (float z = z0; z <= z0 + lookAhead; z += SAMPLE_STEP) {
    const TrackPiece* piece = PieceAt(pieces, z);
    if (piece == nullptr || piece->trackPieceSkin == nullptr) continue;
    const TrackPieceSkin& skin = *piece->trackPieceSkin;
    const TrackPieceSegmentType segment =
        PawnGeometry::SegmentAt(skin.floorSegmentTypes, skin.roofSegmentTypes, line, side.t);
    // Nearer trouble matters more: there is less time to get away from it.
    const float nearness = 1 + (z0 + lookAhead - z) / lookAhead;
    if (segment == TrackPieceSegmentType::Hole) cost += HOLE_COST * nearness;
    if (segment == TrackPieceSegmentType::SpeedLane) cost -= SPEED_LANE_BONUS;
  }
  for (const Blockers::Blocker& blocker : blockers.For(SceneTrack())) {
    if (blocker.z < z0 - 2) continue;
    if (blocker.z > z0 + lookAhead) break;
    if (std::fabs(blocker.x - line) < BLOCKER_HALF_WIDTH) cost += BLOCKER_COST;
  }
  return cost;
}

float Autopilot::ChooseLine(const Player& player) const {
  const float lookAhead = std::max(LOOK_AHEAD_MIN, player.velocity.z * LOOK_AHEAD_TIME);
  float best = player.position.x;
  float bestCost = std::numeric_limits<float>::max();
  for (float line : CandidateLines()) {
    const float cost = LineCost(player, line, lookAhead);
    if (cost < bestCost) {
      bestCost = cost;
      best = line;
    }
  }
  return best;
}

float Autopilot::SteerTowards(const Player& player, float line) {
  // Grounded, the lateral push is 5 x the acceleration x sin(direction) against a damping of 6 x the
  // lateral speed: aim for a lateral speed that closes the gap and solve for the angle.
  const float wantedSpeed = math::Clamp(2.5f * (line - player.position.x), -45.0f, 45.0f);
  const float push = 6 * wantedSpeed + 4 * (wantedSpeed - player.velocity.x);
  const float sine = math::Clamp(push / (5 * Pawn::BASE_ACCELERATION), -0.95f, 0.95f);
  return math::Clamp(std::asin(sine) * math::RAD2DEG, -MAX_STEER, MAX_STEER);
}

void Autopilot::OnFrame() {
  if (input == nullptr) return;
  Player* player = The::player.get();
  const GameLogic* logic = The::gameLogic.get();
  const Input* frameInput = engine().Get<Input>();
  if (player == nullptr || logic == nullptr || frameInput == nullptr) return;
  const float width = static_cast<float>(std::max(1, frameInput->screenWidth()));
  const float height = static_cast<float>(std::max(1, frameInput->screenHeight()));

  const GameLogic::GameState state = logic->CurrentGameState();
  // In the menu the finger goes down on the start button and stays down into the race.
  if (state == GameLogic::GameState::MainMenu) {
    if (!fingerDown_) PressAt(0.5f * width, 0.3f * height);
    return;
  }
  const bool racing = state == GameLogic::GameState::Gameplay && !player->raceFinished;
  if (!racing) {
    if (fingerDown_) Lift();
    return;
  }
  if (!fingerDown_ || regrip_) {
    regrip_ = false;
    PressAt(0.5f * width, 0.3f * height);
    return;
  }
  Steer(*player, width);
}

void Autopilot::Steer(const Player& player, float screenWidth) {
  if (player.dead) return;
  targetLine_ = ChooseLine(player);
  const float wanted = SteerTowards(player, targetLine_);
  // Finger movement the player has not consumed yet still turns it at its next physics step.
  const float dt = Time::fixedDeltaTime();
  const float degreesPerWidth =
      Player::TOUCH_DELTA_SCALE * Player::SENSITIVITY * std::max(0.01f, player.steerSensitivity) * dt * dt;
  const float pending = (fingerX_ / screenWidth - player.oldTouchPos.x) * degreesPerWidth;
  const float move = (wanted - (player.directionTarget + pending)) / degreesPerWidth;
  if (std::fabs(move) < 1e-6f) return;
  const float next = fingerX_ + move * screenWidth;
  if (next < EDGE_MARGIN * screenWidth || next > (1 - EDGE_MARGIN) * screenWidth) {
    Lift();
    regrip_ = true;
    return;
  }
  fingerX_ = next;
  input->Push(InputEvent::FingerMove(FINGER, {fingerX_, fingerY_}));
}

void Autopilot::PressAt(float x, float y) {
  fingerX_ = x;
  fingerY_ = y;
  fingerDown_ = true;
  input->Push(InputEvent::FingerDown(FINGER, {x, y}));
}

void Autopilot::Lift() {
  fingerDown_ = false;
  input->Push(InputEvent::FingerUp(FINGER, {fingerX_, fingerY_}));
}

}  // namespace zeno
