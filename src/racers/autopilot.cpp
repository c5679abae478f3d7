#include "racers/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "racers/autopilot_blockers.h"
#include "racers/pawn_geometry.h"
#include "racers/player.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/race_track.h"
#include "track/surface.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"
#include "track/world.h"

namespace zeno {

namespace {

constexpr float SAMPLE_STEP = 5;
constexpr float HOLE_COST = 1000;
constexpr float BLOCKER_COST = 200;
constexpr float TRAVEL_COST = 0.3f;
constexpr float HEIGHT_COST = 0.6f;
constexpr float SPEED_LANE_BONUS = 8;
// The lateral speed a drift across is costed at. Set from what the player really reaches from a
// straight run at full speed: costing a faster drift made a late lane change look safe, and the
// autopilot cut across side holes it could not clear in time.
constexpr float LATERAL_SPEED = 25;

// std::lround, without the call for the values a track has.
long Round(float value) {
  if (!(std::fabs(value) < 4'000'000.0f)) return std::lround(value);
  long whole = static_cast<long>(value);
  const float part = value - static_cast<float>(whole);
  if (part >= 0.5f) ++whole;
  if (part <= -0.5f) --whole;
  return whole;
}

// Which cells of hole strip (a sample of the grid by a whole lateral unit) a floor object lies over,
// as far as they have been looked at. Flat, open addressing: a race looks up a few cells a step and
// adds a few thousand a track.
class CoverCells {
 public:
  void Clear() {
    std::fill(cells_.begin(), cells_.end(), Cell{});
    used_ = 0;
  }

  // Whether the cell `key` is covered; `look` finds out for a cell not seen before, and its answer
  // stays the cell's for the rest of the track.
  template <class Look>
  bool Covered(std::int64_t key, Look&& look) {
    if (2 * (used_ + 1) > cells_.size()) Grow();
    size_t slot = SlotOf(key);
    for (; cells_[slot].state != State::Unseen; slot = (slot + 1) & (cells_.size() - 1))
      if (cells_[slot].key == key) return cells_[slot].state == State::Covered;
    const bool covered = look();
    cells_[slot] = Cell{key, covered ? State::Covered : State::Open};
    ++used_;
    return covered;
  }

 private:
  enum class State : std::uint8_t { Unseen, Open, Covered };
  struct Cell {
    std::int64_t key = 0;
    State state = State::Unseen;
  };

  size_t SlotOf(std::int64_t key) const {
    const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (cells_.size() - 1);
  }

  void Grow() {
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(std::max<size_t>(1024, 2 * old.size()), Cell{});
    for (const Cell& cell : old) {
      if (cell.state == State::Unseen) continue;
      size_t slot = SlotOf(cell.key);
      while (cells_[slot].state != State::Unseen)
        slot = (slot + 1) & (cells_.size() - 1);
      cells_[slot] = cell;
    }
  }

  std::vector<Cell> cells_;
  size_t used_ = 0;
};

// What the autopilot has seen of the current track: where its solid props stand in the way of each
// candidate line and which hole samples a floor object covers. Worked out once per track (weakly
// referenced, so the next scene's track is never mistaken for the old one).
class TrackView {
 public:
  void Refresh(Track* track) {
    if (track == track_.get() && (track != nullptr || blockers_.count() == 0)) return;
    track_ = track;
    blockers_.Clear();
    covers_.Clear();
    if (track != nullptr) blockers_.Build(*track);
  }

  const AutopilotBlockers& blockers() const { return blockers_; }

  // A floor object lies over the hole strip at this sample, as the pawn's own floor ray would find.
  // A cell is decided by the first line that asks about it, so lines must ask in the same order
  // from one build to the next for the race to play the same.
  bool Covered(float z, float line) {
    const std::int64_t key = (static_cast<std::int64_t>(Round(z / SAMPLE_STEP)) << 8) |
                             static_cast<std::int64_t>(Round(line) + 100);
    return covers_.Covered(key, [&] { return LookForFloor(z, line); });
  }

 private:
  bool LookForFloor(float z, float line) const {
    Track* track = track_.get();
    PhysicsWorld* physics = Engine::HasCurrent() ? Engine::Current().Get<PhysicsWorld>() : nullptr;
    const GameLogic* logic = The::gameLogic.get();
    if (track == nullptr || physics == nullptr || logic == nullptr) return false;
    const Track::PointOnTrack at = track->GetPointAtPosition(z);
    glm::vec2 surface(line, 0);
    if (std::fabs(line) > Pawn::SIDE_RAMP_START) surface = PawnGeometry::SideAt(line).point;
    const glm::vec3 up = at.rotation * math::UP;
    const glm::vec3 origin = at.position + at.rotation * glm::vec3(surface.x, surface.y + 4, 0);
    const auto hit = physics->Raycast(origin, -up, Pawn::GROUND_RAY_LENGTH, logic->groundLayers);
    if (!hit) return false;
    const Surface* floor = Pawn::GetSurfaceComponent(hit->collider);
    return floor != nullptr && floor->useAsFloor && floor->isGround;
  }

  Ref<Track> track_;
  AutopilotBlockers blockers_;
  CoverCells covers_;
};

TrackView trackView;
// Scratch for LookAhead, which runs at every physics step.
std::vector<TrackPiece*> lookAheadPieces;
Autopilot::Lookahead aheadScratch;

Track* SceneTrack() {
  World* world = The::world.get();
  return world ? world->track : nullptr;
}

// How far out the widest candidate line lies.
float MaxCandidateLine() {
  static const float widest = [] {
    float most = 0;
    for (const float line : Autopilot::CandidateLines())
      most = std::max(most, std::fabs(line));
    return most;
  }();
  return widest;
}

bool AnyLane(const TrackPieceSkin::SegmentLayout& lanes, TrackPieceSegmentType type) {
  return std::find(lanes.begin(), lanes.end(), type) != lanes.end();
}

// Whether a lane of `type` lies anywhere a line can pass on `skin`: the floor always, the roof's
// strips when the lines reach up there. Lines run from `x0` to a candidate line, so they stay
// between the two.
bool LaneInReach(const TrackPieceSkin& skin, TrackPieceSegmentType type, bool roofInReach) {
  return AnyLane(skin.floorSegmentTypes, type) || (roofInReach && AnyLane(skin.roofSegmentTypes, type));
}

const TrackPiece* PieceAt(const std::vector<TrackPiece*>& pieces, float z) {
  for (const TrackPiece* piece : pieces)
    if (piece && piece->startTrackPosition <= z && z <= piece->endTrackPosition) return piece;
  return nullptr;
}

// Whether every piece ends where or before the next begins.
bool InTrackOrder(const std::vector<TrackPiece*>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!(pieces[i]->startTrackPosition <= pieces[i]->endTrackPosition)) return false;
    if (i + 1 < pieces.size() && !(pieces[i]->endTrackPosition <= pieces[i + 1]->startTrackPosition))
      return false;
  }
  return true;
}

// PieceAt for pieces in track order and distances going up the track: every piece before `next`
// ends short of the distance before this one, so none of them holds this one either.
const TrackPiece* NextPieceAt(const std::vector<TrackPiece*>& pieces, float z, size_t& next) {
  while (next < pieces.size() && pieces[next]->endTrackPosition < z)
    ++next;
  return next < pieces.size() && pieces[next]->startTrackPosition <= z ? pieces[next] : nullptr;
}

}  // namespace

const std::vector<float>& Autopilot::CandidateLines() {
  static const std::vector<float> lines{0, -4, 4, -9, 9, -13, 13, -17, 17, -22, 22, -27, 27};
  return lines;
}

void Autopilot::LookAhead(const Player& player, const std::vector<TrackPiece*>& pieces, float lookAhead,
                          Lookahead& ahead, bool everySample) {
  ahead.samples.clear();
  ahead.z0 = player.position.z;
  ahead.x0 = player.position.x;
  // The player drifts over at about this lateral speed, so the strips on the way count too.
  ahead.forward = std::max(10.0f, player.velocity.z);
  const float z0 = ahead.z0;
  // Samples on a fixed grid of distances, so a sample means the same spot from one step to the next.
  const float first = std::ceil(z0 / SAMPLE_STEP) * SAMPLE_STEP;
  if (!(first <= z0 + lookAhead)) return;
  float last = first;
  for (float z = first; z <= z0 + lookAhead; z += SAMPLE_STEP)
    last = z;
  // Only the pieces that reach into the stretch sampled can hold a sample; in track order, the
  // first of them to hold one is the first of all the pieces.
  std::vector<TrackPiece*>& near = lookAheadPieces;
  near.clear();
  for (TrackPiece* piece : pieces)
    if (piece && piece->startTrackPosition <= last && first <= piece->endTrackPosition) near.push_back(piece);
  // Every line lies between the player and a candidate line; the roof's strips begin above
  // mid-height, which no candidate line reaches (a metre to spare for rounding; a player position
  // that is not a number reaches everywhere).
  const float reach = std::max(std::fabs(ahead.x0), MaxCandidateLine());
  const bool roofInReach =
      !(reach < PawnGeometry::FLAT_HALF_WIDTH +
                    0.5f * (PawnGeometry::START_TO_TOP - PawnGeometry::FLAT_HALF_WIDTH) - 1);
  const AutopilotBlockers& blockers = trackView.blockers();
  size_t firstBlocker = blockers.FirstReaching(first - SAMPLE_STEP);
  const TrackPieceSkin* lanesOf = nullptr;
  bool holes = false;
  bool speedLanes = false;
  const bool inOrder = InTrackOrder(near);
  size_t nextPiece = 0;
  for (float z = first; z <= z0 + lookAhead; z += SAMPLE_STEP) {
    const TrackPiece* piece = inOrder ? NextPieceAt(near, z, nextPiece) : PieceAt(near, z);
    if (piece == nullptr || piece->trackPieceSkin == nullptr) continue;
    Lookahead::Sample sample;
    sample.z = z;
    sample.skin = piece->trackPieceSkin;
    // Nearer trouble matters more: there is less time to get away from it.
    sample.nearness = 1 + (z0 + lookAhead - z) / lookAhead;
    // The samples go up the track, so the first blocker reaching each is never before the last one's.
    firstBlocker = blockers.FirstReaching(z - SAMPLE_STEP, firstBlocker);
    sample.firstBlocker = firstBlocker;
    sample.mayBlock = blockers.AnyStartsBy(sample.firstBlocker, z + SAMPLE_STEP);
    if (sample.skin != lanesOf) {
      lanesOf = sample.skin;
      holes = LaneInReach(*lanesOf, TrackPieceSegmentType::Hole, roofInReach);
      speedLanes = LaneInReach(*lanesOf, TrackPieceSegmentType::SpeedLane, roofInReach);
    }
    sample.holeInReach = holes;
    sample.speedLaneInReach = speedLanes;
    if (everySample || sample.Matters()) ahead.samples.push_back(sample);
  }
}

float Autopilot::LineCost(const Lookahead& ahead, int lineIndex) const {
  return CostOf(ahead, CandidateLines()[static_cast<size_t>(lineIndex)]);
}

float Autopilot::CostOf(const Lookahead& ahead, float line) {
  float cost = TRAVEL_COST * std::fabs(line - ahead.x0) + HEIGHT_COST * std::fabs(line);
  const float travel = std::max(1.0f, ahead.forward * std::fabs(line - ahead.x0) / LATERAL_SPEED);
  bool blocked = false;
  for (const Lookahead::Sample& sample : ahead.samples) {
    const float z = sample.z;
    const float lateral = math::Lerp(ahead.x0, line, (z - ahead.z0) / travel);
    const TrackPieceSkin& skin = *sample.skin;
    const TrackPieceSegmentType segment = PawnGeometry::SegmentAt(
        skin.floorSegmentTypes, skin.roofSegmentTypes, lateral, PawnGeometry::SideT(lateral));
    if (segment == TrackPieceSegmentType::Hole && !trackView.Covered(z, lateral))
      cost += HOLE_COST * sample.nearness;
    if (segment == TrackPieceSegmentType::SpeedLane) cost -= SPEED_LANE_BONUS;
    blocked = blocked ||
              (sample.mayBlock &&
               trackView.blockers().Blocked(lateral, z - SAMPLE_STEP, z + SAMPLE_STEP, sample.firstBlocker));
  }
  // A prop in the way on the drift over or on the line itself: the wall rays would stop the pawn.
  if (blocked) cost += BLOCKER_COST;
  return cost;
}

const Autopilot::Lookahead& Autopilot::LookAheadOf(const Player& player, bool everySample) const {
  const float speed = std::max(player.velocity.z, player.baseMaxSpeed);
  const float distance = std::max(LOOK_AHEAD_MIN, speed * LOOK_AHEAD_TIME);
  trackView.Refresh(SceneTrack());
  LookAhead(player, Service<RaceTrack>().AllTrackPieces(), distance, aheadScratch, everySample);
  return aheadScratch;
}

float Autopilot::Cheapest(const Player& player, std::optional<float> holding, bool everySample) const {
  // What lies ahead is the same for every line: it is looked up once. A sample where nothing can
  // change a cost adds nothing to any line, so leaving it out costs every line the same to the last
  // bit. The lines are costed in their order at every sample where a hole may lie, so the hole cells
  // are decided by the same lines as when every sample is costed.
  const Lookahead& ahead = LookAheadOf(player, everySample);
  const std::vector<float>& lines = CandidateLines();
  float best = player.position.x;
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    float cost = CostOf(ahead, lines[static_cast<size_t>(i)]);
    if (holding && *holding == lines[static_cast<size_t>(i)]) cost -= COMMIT_MARGIN;
    if (cost < bestCost) {
      bestCost = cost;
      best = lines[static_cast<size_t>(i)];
    }
  }
  return best;
}

float Autopilot::ChooseLine(const Player& player, std::optional<float> holding) const {
  return Cheapest(player, holding, false);
}

float Autopilot::ChooseLineCostingEverySample(const Player& player, std::optional<float> holding) const {
  return Cheapest(player, holding, true);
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
  if (slips_ && !FingerOnThisStep(*player)) {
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
  // The pawn only moves on physics steps, so frames between two steps would choose the same line.
  if (Time::physicsTick() != lineChosenAtTick_) {
    chosenLine_ = ChooseLine(player, chosenLine_);
    targetLine_ = *chosenLine_;
    if (slips_) targetLine_ = slips_->HeldLine(targetLine_);
    lineChosenAtTick_ = Time::physicsTick();
  }
  float wanted = SteerTowards(player, targetLine_);
  if (slips_) wanted = math::Clamp(slips_->Steering(targetLine_, wanted), -MAX_STEER, MAX_STEER);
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

void Autopilot::SetSkill(const AutopilotSkill& skill, std::uint32_t seed) {
  skill_ = skill;
  slips_.reset();
  if (skill.level != AutopilotSkill::Level::Expert) slips_.emplace(skill, seed);
}

bool Autopilot::FingerOnThisStep(const Player& player) {
  if (Time::physicsTick() != fingerCheckedAtTick_) {
    fingerCheckedAtTick_ = Time::physicsTick();
    fingerOn_ = slips_->FingerOn(player.grounded);
  }
  return fingerOn_;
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
