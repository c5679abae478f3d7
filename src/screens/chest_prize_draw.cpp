/*
 * Decides what the chests of one game give out. BuildBag fills the bag and DrawTries fixes the
 * tries in which gems and the main prize fall due; both have to run before OpenChest, which takes
 * one prize out of the bag per call. The current try comes from adsWatched, and mainPrizeReceived
 * keeps the main prize from being drawn twice.
 */
#include "screens/chest_prize_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/log.h"

namespace zeno {

void ChestPrizeDraw::BuildBag(bool skinPrize) {
  prizes.clear();
  prizes.push_back(skinPrize ? ChestPrizeType::Skin : ChestPrizeType::BigCurrency);
  prizes.push_back(ChestPrizeType::Gems);
  prizes.push_back(ChestPrizeType::Gems);
  while (static_cast<int>(prizes.size()) < BAG_SIZE)
    prizes.push_back(ChestPrizeType::Coins);
}

// The chances lie end to end on one scale: with 0.15 and 0.3, a v of 0.10 gives try 1, 0.40 gives
// try 2 and 0.60 gives try 3.
int ChestPrizeDraw::TryFor(float v, float first, float second) const {
  if (v < first) return 1;
  if (v < first + second) return 2;
  return 3;
}

void ChestPrizeDraw::DrawTries(const Chances& chances, bool firstPlay, RandomStream& random) {
  gemIterations.clear();
  for (int i = 0; i < 2; ++i)
    gemIterations.push_back(TryFor(random.value(), chances.gemsFirstTry, chances.gemsSecondTry));
  // CheckForGemPrize looks at the front alone, so the earliest try has to come first.
  std::sort(gemIterations.begin(), gemIterations.end());
  rewardInFirstTry = false;
  rewardInSecondTry = false;
  if (firstPlay) {
    rewardInSecondTry = true;
    return;
  }
  // If neither flag gets set, OpenChest counts the main prize as due in try 3.
  const float v = random.value();
  if (v < chances.rewardFirstTry)
    rewardInFirstTry = true;
  else if (v < chances.rewardFirstTry + chances.rewardSecondTry)
    rewardInSecondTry = true;
}

bool ChestPrizeDraw::TakeFirst(ChestPrizeType prize, ChestPrizeType& taken) {
  auto it = std::find(prizes.begin(), prizes.end(), prize);
  if (it == prizes.end()) return false;
  taken = *it;
  prizes.erase(it);
  return true;
}

bool ChestPrizeDraw::CheckForGemPrize(bool lastOfTry, RandomStream& random) {
  if (gemIterations.empty()) return false;
  // The random value is drawn even on the last key, unlike in the main prize check of OpenChest;
  // swapping the operands would shift later draws of the stream.
  const bool qualifies = random.value() < 0.5f || lastOfTry;
  if (!qualifies || gemIterations.front() != currentTry()) return false;
  gemIterations.erase(gemIterations.begin());
  return true;
}

ChestPrizeDraw::Outcome ChestPrizeDraw::OpenChest(bool lastOfTry, RandomStream& random) {
  Outcome outcome;
  if (!mainPrizeReceived) {
    const bool qualifies = lastOfTry || random.value() < 0.5f;
    bool due = false;
    if (qualifies) {
      switch (currentTry()) {
        case 1:
          due = rewardInFirstTry;
          break;
        case 2:
          due = rewardInSecondTry;
          // True for a main prize due in any second try, since firstPlay is not remembered here.
          outcome.clearFirstPlay = due;
          break;
        default:
          due = true;
          break;
      }
    }
    ChestPrizeType taken = ChestPrizeType::Coins;
    if (due && (TakeFirst(ChestPrizeType::BigCurrency, taken) || TakeFirst(ChestPrizeType::Skin, taken))) {
      mainPrizeReceived = true;
      outcome.prize = taken;
      outcome.mainPrize = true;
      return outcome;
    }
    // Undoes the flag when the prize was due but the bag held none.
    outcome.clearFirstPlay = false;
  }
  if (prizes.empty()) return outcome;
  const ChestPrizeType wanted =
      CheckForGemPrize(lastOfTry, random) ? ChestPrizeType::Gems : ChestPrizeType::Coins;
  ChestPrizeType taken = prizes.front();
  // If the wanted kind has run out, the front of the bag goes instead, and taken already holds it.
  if (!TakeFirst(wanted, taken)) prizes.erase(prizes.begin());
  outcome.prize = taken;
  if (IsMainPrize(taken)) {
    // Out of the bag by the ordinary draw: it is found all the same, and only once.
    mainPrizeReceived = true;
    outcome.mainPrize = true;
  }
  return outcome;
}

double ChestPrizeDraw::CoinAmount(int amount, int flipRewardUpgradeLevel) {
  return static_cast<double>(amount) * (1.0 + static_cast<double>(flipRewardUpgradeLevel) / 10.0);
}

int ChestPrizeDraw::GemAmount(int minGems, int maxGems, RandomStream& random) {
  if (minGems > maxGems) {
    log::Error("chest game gems: the minimum {} is above the maximum {}; swapping them", minGems, maxGems);
    std::swap(minGems, maxGems);
  }
  // Range's upper bound is exclusive; a maximum at the integer limit keeps its own value out.
  const int drawn = maxGems == std::numeric_limits<int>::max() ? random.Range(minGems, maxGems)
                                                               : random.Range(minGems, maxGems + 1);
  const auto nearest = static_cast<long long>(std::llround(static_cast<double>(drawn) / 5.0)) * 5;
  const long long lowest = static_cast<long long>(std::ceil(static_cast<double>(minGems) / 5.0)) * 5;
  const long long highest = static_cast<long long>(std::floor(static_cast<double>(maxGems) / 5.0)) * 5;
  // Bounds 7 to 23 allow 10 to 20, so a drawn 7 rounds to 5 and is lifted to 10. Bounds 11 to 14
  // give lowest 15 and highest 10, which std::clamp does not accept.
  if (lowest > highest) return drawn;
  return static_cast<int>(std::clamp(nearest, lowest, highest));
}

}  // namespace zeno
