#pragma once

#include <vector>

#include "platform/random/random.h"

namespace zeno {

// What one chest of the chest game holds.
enum class ChestPrizeType : int { Coins = 0, Skin = 1, BigCurrency = 2, Gems = 3 };

// The odds of one chest game: the bag of nine prizes, the try (three keys each) in which the main
// prize and the gems are due, and the draw of each opened chest. Kept apart from the screen so the
// odds can be played through by themselves.
class ChestPrizeDraw {
 public:
  static constexpr int BAG_SIZE = 9;
  static constexpr int KEYS_PER_TRY = 3;
  static constexpr int TRIES = 3;

  struct Chances {
    float rewardFirstTry = 0;
    float rewardSecondTry = 0.33f;
    float gemsFirstTry = 0.15f;
    float gemsSecondTry = 0.3f;
  };

  // What a draw came to.
  struct Outcome {
    ChestPrizeType prize = ChestPrizeType::Coins;
    // The main prize came out of this chest.
    bool mainPrize = false;
    // The main prize came in the second try of a player's first chest game.
    bool clearFirstPlay = false;
  };

  std::vector<ChestPrizeType> prizes;
  // The tries (1 to 3) in which a gem is due, ascending.
  std::vector<int> gemIterations;
  bool mainPrizeReceived = false;
  bool rewardInFirstTry = false;
  bool rewardInSecondTry = false;
  // Extra tries bought with adverts: the current try is adsWatched + 1.
  int adsWatched = 0;

  // The bag: the main prize (a skin when there is one to win, else the big coin pouch), two gems
  // and coins up to nine.
  void BuildBag(bool skinPrize);
  // Draws the gem tries and the main-prize try. A player's first game has it in try 2.
  void DrawTries(const Chances& chances, bool firstPlay, RandomStream& random);
  // The prize of a chest just opened; `lastOfTry` when it used the try's last key.
  Outcome OpenChest(bool lastOfTry, RandomStream& random);
  bool CheckForGemPrize(bool lastOfTry, RandomStream& random);
  int currentTry() const { return adsWatched + 1; }

  static bool IsMainPrize(ChestPrizeType prize) {
    return prize == ChestPrizeType::Skin || prize == ChestPrizeType::BigCurrency;
  }
  // Coins of a chest: the drawn amount raised by a tenth per coin-bonus level.
  static double CoinAmount(int amount, int flipRewardUpgradeLevel);
  // Gems of a chest: uniform in [min, max], rounded to the nearest multiple of 5 that lies inside
  // the bounds (the drawn value itself when no multiple of 5 does).
  static int GemAmount(int minGems, int maxGems, RandomStream& random);

 private:
  int TryFor(float v, float first, float second) const;
  bool TakeFirst(ChestPrizeType prize, ChestPrizeType& taken);
};

}  // namespace zeno
