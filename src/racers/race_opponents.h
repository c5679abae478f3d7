#pragma once

#include <vector>

namespace zeno {

class Pawn;
class Player;

// The opponents and the race order, as the player reaches them. Offered by the race's order
// object; without it there are no opponents.
class RaceOpponents {
 public:
  virtual ~RaceOpponents() = default;
  // Opponents placed along the track and not yet shown.
  virtual std::vector<Pawn*> HiddenOpponents() { return {}; }
  virtual Pawn* NearestThrowTarget(const Player& /*player*/) { return nullptr; }
  // Starts the grab-and-throw of `target`.
  virtual void GrabThrowObject(Player& /*player*/, Pawn& /*target*/) {}
};

}  // namespace zeno
