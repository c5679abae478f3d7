/*
 * Keeps the pawns of a race sorted by progress and turns that order into places, place texts and
 * finish records. EnterPawn fills the lists while the track is built, RaceReady then builds the
 * texts, and from the first frame PawnUpdateLoop repeats SortAndPlace. The lists hold raw
 * pointers, while entered_ holds a Ref to each of the same pawns. ForgetDestroyed uses those Refs
 * to drop pawns that are gone, so it has to run before the sort and the summary follow the
 * pointers.
 */
#include "racers/race_logic.h"

#include <algorithm>

#include "localization/localization_manager.h"
#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "racers/game_camera.h"
#include "racers/opponent.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_race_events.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/track_piece_finish.h"
#include "track/world.h"

namespace zeno {

namespace {

// PlaceString returns a reference, so its answer for a missing place has to be an object that
// outlives the call.
const std::string NO_PLACE_STRING;

}  // namespace

RaceLogic::~RaceLogic() = default;

void RaceLogic::OnCreated() {
  The::raceLogic = this;
  OfferService<TrackRacers>(*this);
  OfferService<GameRace>(*this);
  OfferService<RaceOpponents>(*this);
}

void RaceLogic::OnFirstFrame() {
  // On a transition level the loop is not started, so no places are handed out on a timer there.
  if (Var::gameSaveData.transitionLevelActive) return;
  StartSequence(PawnUpdateLoop());
}

// ---------------------------------------------------------------- places

std::string RaceLogic::MakePlaceString(int place) {
  const std::string number = std::to_string(place);
  std::string suffix = OrvoLocalizedText::GetLocalizedValue("placeNr", number);
  suffix = LocalizationManager::ParseString(suffix, LocalizationArgs{number});
  // Only the suffix belongs in the size tag, so each copy of the number is cut out. If the text
  // for 2 comes back as "2nd", "nd" is left. The search resumes at the cut because the rest has
  // moved up to it.
  for (size_t at = suffix.find(number); at != std::string::npos; at = suffix.find(number, at))
    suffix.erase(at, number.size());
  return number + "<size=50>" + suffix + "</size>";
}

void RaceLogic::Setup() {
  placeStrings.clear();
  for (int n = 1; n <= static_cast<int>(pawns.size()); ++n)
    placeStrings.push_back(MakePlaceString(n));
}

const std::string& RaceLogic::PlaceString(int place) const {
  // Places count from 1 but the vector from 0. The 0 that PlayerPlace gives without a player ends
  // up here too.
  if (place < 1 || place > static_cast<int>(placeStrings.size())) return NO_PLACE_STRING;
  return placeStrings[static_cast<size_t>(place - 1)];
}

void RaceLogic::SortAndPlace() {
  // Must come first: the comparator below reads every pawn in the list.
  ForgetDestroyed();
  std::stable_sort(pawns.begin(), pawns.end(),
                   [](const Pawn* a, const Pawn* b) { return a->raceProgress > b->raceProgress; });
  // A finished pawn keeps the place it finished in (and any it won by a throw at the line).
  for (size_t i = 0; i < pawns.size(); ++i)
    if (!pawns[i]->raceFinished) pawns[i]->SetRacePosition(static_cast<int>(i) + 1, false);
  // Runs in sorted order, so pawns that finished since the last pass are recorded leader first.
  for (Pawn* pawn : pawns)
    if (pawn->raceFinished) RecordFinish(*pawn);
}

Task RaceLogic::PawnUpdateLoop() {
  for (;;) {
    SortAndPlace();
    co_await Wait::Seconds(SORT_INTERVAL);
  }
}

// Compares addresses and does not follow `pawn`, so it can be asked about a pointer whose object
// is gone.
bool RaceLogic::Entered(const Pawn* pawn) const {
  return std::any_of(entered_.begin(), entered_.end(),
                     [pawn](const Ref<Pawn>& ref) { return ref.get() == pawn; });
}

void RaceLogic::ForgetDestroyed() {
  // A pawn is never removed during a race; one destroyed anyway drops out of every list.
  auto gone = [this](const Pawn* pawn) { return !pawn || !Entered(pawn); };
  // A cleared Ref can match only a null pointer, and null already counts as gone, so stale entries
  // in entered_ cannot keep a pawn in these lists.
  std::erase_if(pawns, gone);
  std::erase_if(opponents, gone);
  std::erase_if(hiddenOpponents, gone);
  std::erase_if(entered_, [](const Ref<Pawn>& ref) { return !ref; });
}

// ---------------------------------------------------------------- what the race looked like

void RaceLogic::RecordKnockoutByPlayer() {
  ++knockoutsByPlayer_;
}

void RaceLogic::RecordFinish(const Pawn& pawn) {
  // SortAndPlace and summary offer the same finished pawns repeatedly; the first record fixes the
  // order.
  if (std::find(finishedPawns_.begin(), finishedPawns_.end(), &pawn) != finishedPawns_.end()) return;
  finishedPawns_.push_back(&pawn);
  // The name is copied, so the finishing order outlives the pawn. EnterPawn gives the player no
  // name, which is one case for the object's name.
  finishingOrder_.push_back(pawn.pawnName.empty() ? pawn.gameObject().name() : pawn.pawnName);
}

RaceLogic::Summary RaceLogic::summary() {
  ForgetDestroyed();
  std::vector<Pawn*> finished;
  for (Pawn* pawn : pawns)
    if (pawn->raceFinished) finished.push_back(pawn);
  // Further along means over the line earlier.
  std::stable_sort(finished.begin(), finished.end(),
                   [](const Pawn* a, const Pawn* b) { return a->position.z > b->position.z; });
  for (Pawn* pawn : finished)
    RecordFinish(*pawn);
  Summary result;
  result.pawnCount = static_cast<int>(pawns.size());
  result.playerPlace = PlayerPlace();
  // A hidden opponent counts only once woken: three on the grid and one of two hidden ones
  // revealed make 4, while pawnCount includes every entered pawn that still exists.
  result.opponentsMet = startOpponents_ + revealedOpponents_;
  result.knockoutsByPlayer = knockoutsByPlayer_;
  result.finishingOrder = finishingOrder_;
  return result;
}

// ---------------------------------------------------------------- the track builder

void RaceLogic::EnterPawn(GameObject& object, const glm::vec3& trackPosition, bool isPlayer) {
  Pawn* pawn = object.GetComponent<Pawn>();
  if (!pawn) {
    log::Error("RaceLogic: the spawned object \"{}\" is no pawn; it does not race", object.name());
    return;
  }
  pawn->SetPositionOnTrack(trackPosition);
  pawn->RefreshRaceProgress();
  pawns.push_back(pawn);
  // Without this entry the next ForgetDestroyed would treat the pawn as destroyed and drop it from
  // the race.
  entered_.emplace_back(pawn);
  if (isPlayer) {
    if (GameCamera* camera = The::camera.get()) camera->SnapTargetPosition(object.transform().position());
    return;
  }
  // A pawn of another type still races and gets a name, but StartOpponent cannot reach it.
  if (auto* opponent = dynamic_cast<Opponent*>(pawn)) opponents.push_back(opponent);
  pawn->SetPawnName(Opponent::GenerateRandomPawnName());
}

void RaceLogic::SetupStartOpponent(GameObject& object) {
  auto* opponent = object.GetComponent<Opponent>();
  if (!opponent) return;
  opponent->RefreshRaceProgress();
  opponent->SetZDamping(true);
  ++startOpponents_;
}

void RaceLogic::SetupHiddenOpponent(GameObject& object, TrackPiece& piece) {
  auto* opponent = object.GetComponent<Opponent>();
  if (!opponent) return;
  piece.hiddenOpponent.Reset(opponent);
  hiddenOpponents.push_back(opponent);
  opponent->RefreshRaceProgress();
  opponent->SetZDamping(false);
}

void RaceLogic::WakeHiddenOpponent(GameObject& object, GameObject* playerObject) {
  auto* opponent = object.GetComponent<Opponent>();
  if (!opponent) return;
  const auto hidden = std::find(hiddenOpponents.begin(), hiddenOpponents.end(), opponent);
  // Waking removes the opponent from the list, so a second call ends here and it is started and
  // counted once.
  if (hidden == hiddenOpponents.end()) return;
  hiddenOpponents.erase(hidden);
  ++revealedOpponents_;
  opponent->StartRacing(0.0f);
  if (const Pawn* player = playerObject ? playerObject->GetComponent<Pawn>() : nullptr) {
    // The opponent takes over the player's speed along the track, so it appears moving with the
    // player rather than from a standstill.
    opponent->addedDownhillMaxSpeed = player->addedDownhillMaxSpeed;
    opponent->velocity.z = player->velocity.z;
  }
  if (opponent->racePosition == 1) opponent->ToggleRewardObject(true);
}

void RaceLogic::RaceReady(GameObject* playerObject, int pawnCount) {
  if (Pawn* player = playerObject ? playerObject->GetComponent<Pawn>() : nullptr)
    player->SetRacePosition(PawnRaceEvents::ClampPlace(pawnCount, static_cast<int>(pawns.size())), false);
  // Builds one text for each pawn in the list, so it has to follow the EnterPawn calls.
  Setup();
}

// ---------------------------------------------------------------- the game state object's view

bool RaceLogic::HasPlayer() const {
  return The::player.get() != nullptr;
}

bool RaceLogic::IsPlayer(const Pawn* pawn) const {
  // Without a player the global pointer is null, and a null `pawn` would otherwise compare equal
  // to it.
  return pawn != nullptr && pawn == The::player.get();
}

void RaceLogic::StartPlayer() {
  if (Player* player = The::player.get()) player->StartGame();
}

int RaceLogic::OpponentCount() const {
  return static_cast<int>(opponents.size());
}

void RaceLogic::StartOpponent(int index, float delay) {
  // The index follows spawn order, but a destroyed opponent drops out and moves the later ones
  // down by one.
  if (index < 0 || index >= OpponentCount()) return;
  if (Opponent* opponent = opponents[static_cast<size_t>(index)]) opponent->StartRacing(delay);
}

void RaceLogic::StopSkiddingSounds() {
  for (Pawn* pawn : pawns)
    if (pawn && pawn->effects) pawn->effects->ToggleSkiddingSound(false);
}

int RaceLogic::PlayerPlace() const {
  const Player* player = The::player.get();
  return player ? player->racePosition : 0;
}

bool RaceLogic::BossInRace() const {
  return The::boss.get() != nullptr;
}

int RaceLogic::PlayerRaceCoins() const {
  const Player* player = The::player.get();
  return player ? static_cast<int>(player->coins) : 0;
}

// ---------------------------------------------------------------- the player's view

std::vector<Pawn*> RaceLogic::HiddenOpponents() {
  // A vector of Opponent pointers does not convert to one of Pawn pointers, so the caller gets a
  // copy and cannot change the list through it.
  return {hiddenOpponents.begin(), hiddenOpponents.end()};
}

Pawn* RaceLogic::NearestThrowTarget(const Player& player) {
  return PawnRaceEvents::NearestThrowTarget(player, opponents);
}

void RaceLogic::GrabThrowObject(Player& player, Pawn& target) {
  PawnRaceEvents::GrabThrowObject(player, target);
}

}  // namespace zeno
