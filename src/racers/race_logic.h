#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "racers/race_opponents.h"
#include "session/game_state_listener.h"
#include "track/track_racers.h"

namespace zeno {

class Opponent;
class Pawn;
class Player;

// The race's pawns and their order. It enters every pawn the track builder spawns, hands out
// places ten times a second by race progress (a stable sort: equal progress keeps the previous
// order), and is how the game state object, the track and the player reach the opponents. One per
// race scene; it registers itself as The::raceLogic, with the track and the game state object, and
// offers the player the opponents while it lives.
class RaceLogic : public Component, public TrackRacers, public GameRace, public RaceOpponents {
 public:
  static constexpr float SORT_INTERVAL = 0.1f;

  // What the race looked like from the player's side, for the headless race lines.
  class Summary {
   public:
    // 1 for the leader; 0 when there is no player.
    int playerPlace = 0;
    int pawnCount = 0;
    // Opponents that raced against the player: the start grid plus every hidden one revealed.
    int opponentsMet = 0;
    int knockoutsByPlayer = 0;
    // Names in the order they crossed the finish line.
    std::vector<std::string> finishingOrder;
  };

  // Every pawn of the race, player included, sorted by race progress (leader first).
  std::vector<Pawn*> pawns;
  // Every opponent spawned, in spawn order.
  std::vector<Opponent*> opponents;
  // Opponents placed along the track and not yet revealed.
  std::vector<Opponent*> hiddenOpponents;
  // The display text of each place, index 0 for first.
  std::vector<std::string> placeStrings;

  ~RaceLogic() override;

  // Builds the place texts for the pawns entered so far.
  void Setup();
  // Sorts the pawns by race progress and hands out places 1 to n.
  void SortAndPlace();
  // The text of a place (1 for first), or empty when there is none.
  const std::string& PlaceString(int place) const;
  // The display text of place n: the number with its ordinal suffix in half size.
  static std::string MakePlaceString(int place);

  // Notes, from the race events, that the player knocked an opponent out and that a pawn finished.
  void RecordKnockoutByPlayer();
  void RecordFinish(const Pawn& pawn);
  // Pawns that finished since the last look are added to the finishing order first.
  Summary summary();

  // --- TrackRacers
  void EnterPawn(GameObject& pawn, const glm::vec3& trackPosition, bool isPlayer) override;
  void SetupStartOpponent(GameObject& opponent) override;
  void SetupHiddenOpponent(GameObject& opponent, TrackPiece& piece) override;
  void WakeHiddenOpponent(GameObject& opponent, GameObject* player) override;
  void RaceReady(GameObject* player, int pawnCount) override;

  // --- GameRace
  bool HasPlayer() const override;
  bool IsPlayer(const Pawn* pawn) const override;
  void StartPlayer() override;
  int OpponentCount() const override;
  void StartOpponent(int index, float delay) override;
  void StopSkiddingSounds() override;
  int PlayerPlace() const override;
  bool BossInRace() const override;
  int PlayerRaceCoins() const override;

  // --- RaceOpponents
  std::vector<Pawn*> HiddenOpponents() override;
  Pawn* NearestThrowTarget(const Player& player) override;
  void GrabThrowObject(Player& player, Pawn& target) override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  Task PawnUpdateLoop();
  void ForgetDestroyed();
  bool Entered(const Pawn* pawn) const;

  int startOpponents_ = 0;
  int revealedOpponents_ = 0;
  int knockoutsByPlayer_ = 0;
  std::vector<std::string> finishingOrder_;
  std::vector<const Pawn*> finishedPawns_;
  // Every pawn entered, watched so one destroyed during the race drops out of the lists.
  std::vector<Ref<Pawn>> entered_;
};

}  // namespace zeno
