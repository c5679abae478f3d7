#pragma once

namespace zeno {

class GameObject;
class Player;

// The pickups on the track, as the player reaches them. Without them nothing is collected.
class RacePickups {
 public:
  virtual ~RacePickups() = default;
  // Collects the item carried by `object` for the player, if it carries one not yet collected.
  virtual void Collect(GameObject& /*object*/, Player& /*player*/) {}

  // What the player collected in this race beyond the coins and gems of the ledger.
  class Tally {
   public:
    // Coin and gem pickups taken (the ledger's coins also count flips).
    int coinPickups = 0;
    int gemPickups = 0;
    int keys = 0;
    int letters = 0;
    // Power-up pickups by kind, letters included.
    int magnets = 0;
    int weapons = 0;
    int lightnings = 0;
    // Coins the magnet pulled in.
    int magnetCoins = 0;
    // Rivals the player's swords knocked out.
    int swordKills = 0;
  };
  virtual Tally RaceTally() const { return {}; }
};

}  // namespace zeno
