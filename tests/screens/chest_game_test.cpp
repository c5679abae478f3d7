#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_selectable.h"
#include "racers/inventory_item.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/chest_game_screen.h"
#include "screens/chest_prize_draw.h"
#include "screens/currency_ui.h"
#include "screens/menu_screen.h"
#include "screens/watch_ad_button.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;

// Where the main prize came out: the try and the chest of that try (1 to 3); 0 when never.
struct Found {
  int tryNumber = 0;
  int chest = 0;
  int gems = 0;
  int mainPrizes = 0;
  std::vector<int> gemTries;
};

Found PlayAllNine(std::uint32_t seed, const ChestPrizeDraw::Chances& chances, bool firstPlay,
                  bool& clearedFirstPlay) {
  RandomStream random(seed);
  ChestPrizeDraw draw;
  draw.BuildBag(false);
  draw.DrawTries(chances, firstPlay, random);
  Found found;
  clearedFirstPlay = false;
  for (int attempt = 1; attempt <= ChestPrizeDraw::TRIES; ++attempt) {
    draw.adsWatched = attempt - 1;
    for (int chest = 1; chest <= ChestPrizeDraw::KEYS_PER_TRY; ++chest) {
      const ChestPrizeDraw::Outcome outcome = draw.OpenChest(chest == ChestPrizeDraw::KEYS_PER_TRY, random);
      clearedFirstPlay = clearedFirstPlay || outcome.clearFirstPlay;
      if (outcome.prize == ChestPrizeType::Gems) {
        ++found.gems;
        found.gemTries.push_back(attempt);
      }
      if (outcome.mainPrize) {
        ++found.mainPrizes;
        found.tryNumber = attempt;
        found.chest = chest;
      }
    }
  }
  return found;
}

// The odds over many seeds: the main prize comes exactly once, never before its try, and for certain
// by the last chest of try 3; a first game has it in try 2; gems come only in their drawn tries.
TEST(ChestPrizeDrawTest, TheMainPrizeComesOnceInItsTryAndForCertainByTheLastChest) {
  struct Case {
    const char* name;
    ChestPrizeDraw::Chances chances;
    bool firstPlay;
    int earliestTry;
    int latestTry;
  };
  const std::vector<Case> cases = {
      {"first game, defaults", {0, 0.33f, 0.15f, 0.3f}, true, 2, 2},
      {"later game, no early try", {0, 0, 0.15f, 0.3f}, false, 3, 3},
      {"later game, always try 1", {1, 0, 0.15f, 0.3f}, false, 1, 1},
      {"later game, defaults", {0, 0.33f, 0.15f, 0.3f}, false, 2, 3},
      {"gems all in try 1", {0, 0, 1, 0}, false, 3, 3},
  };
  for (const Case& c : cases) {
    std::set<int> tries;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      bool cleared = false;
      const Found found = PlayAllNine(seed, c.chances, c.firstPlay, cleared);
      ASSERT_EQ(found.mainPrizes, 1) << c.name << ", seed " << seed;
      EXPECT_GE(found.tryNumber, c.earliestTry) << c.name << ", seed " << seed;
      EXPECT_LE(found.tryNumber, c.latestTry) << c.name << ", seed " << seed;
      EXPECT_LE(found.gems, 2) << c.name;
      EXPECT_EQ(cleared, found.tryNumber == 2) << c.name << ": the first-play flag goes with a try-2 prize";
      // Gems due in try 1 come in try 1; one left over comes out only once the coins run out.
      if (c.chances.gemsFirstTry >= 1) {
        for (int t : found.gemTries)
          EXPECT_NE(t, 2) << c.name << ", seed " << seed;
      }
      tries.insert(found.tryNumber * 10 + found.chest);
    }
    EXPECT_GT(tries.size(), 1u) << c.name << ": the prize always came out of the same chest";
  }
}

TEST(ChestPrizeDrawTest, CoinAndGemAmounts) {
  struct Coins {
    int amount, level;
    double expected;
  };
  for (const Coins& c : std::vector<Coins>{{100, 3, 130}, {100, 0, 100}, {35, 1, 38.5}, {20, 10, 40}})
    EXPECT_DOUBLE_EQ(ChestPrizeDraw::CoinAmount(c.amount, c.level), c.expected)
        << c.amount << " at " << c.level;

  struct Gems {
    int min, max;
    int lowest, highest;
    bool fives;
  };
  for (const Gems& g : std::vector<Gems>{{10, 50, 10, 50, true},
                                         {12, 48, 15, 45, true},
                                         {11, 14, 11, 14, false},
                                         {50, 10, 10, 50, true},
                                         {7, 7, 7, 7, false}}) {
    RandomStream random(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const int gems = ChestPrizeDraw::GemAmount(g.min, g.max, random);
      EXPECT_GE(gems, g.lowest) << g.min << ".." << g.max;
      EXPECT_LE(gems, g.highest) << g.min << ".." << g.max;
      if (g.fives) {
        EXPECT_EQ(gems % 5, 0) << g.min << ".." << g.max;
      }
      seen.insert(gems);
    }
    if (g.lowest != g.highest) {
      EXPECT_TRUE(seen.count(g.lowest)) << g.min << ".." << g.max;
      EXPECT_TRUE(seen.count(g.highest)) << g.min << ".." << g.max;
    }
  }
}

class ChestGameScreenTest : public ScreensScene {
 protected:
  ChestGameScreen& OpenChestGame() {
    Var::gameSaveData.keyCount = 3;
    auto* screen = MenuScreen::GetMenuScreen<ChestGameScreen>();
    EXPECT_NE(screen, nullptr);
    MenuScreen::Open(screen, true);
    return *screen;
  }
  // Runs frames until `done`, at most `seconds` of game time.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int frame = 0; frame < seconds * 120; ++frame) {
      if (done()) return true;
      Run(1);
    }
    return done();
  }
  bool OpenOne(ChestGameScreen& screen) {
    for (int i = 0; i < ChestPrizeDraw::BAG_SIZE; ++i)
      if (!screen.chestButtons[static_cast<std::size_t>(i)]->opened) {
        const std::string name = "Chest" + std::to_string(i);
        return canvas().Press(name);
      }
    return false;
  }
  void ClaimIfShown(ChestGameScreen& screen) {
    if (RunUntil([&] { return Shown("ClaimButton"); }, 1.5)) {
      ASSERT_TRUE(canvas().Press("ClaimButton"));
      ASSERT_TRUE(RunUntil([&] { return !screen.bigRewardShown(); }, 5));
    }
  }
  double Coins() { return Var::gameSaveData.GetCurrency(CurrencyType::Coins); }
  double Gems() { return Var::gameSaveData.GetCurrency(CurrencyType::Gems); }
};

// The whole game as a player plays it, by pressing what they see: the intro, three chests, a tap
// without a key, two extra tries by advert, the main prize, and on to the next race.
TEST_F(ChestGameScreenTest, ThreeTriesOpenEveryChestAndPayEveryPrize) {
  Load();
  host->offlineServices()->SetAdSeconds(0.5);
  const double coinsBefore = Coins();
  const double gemsBefore = Gems();
  ChestGameScreen& screen = OpenChestGame();
  EXPECT_EQ(Var::gameSaveData.keyCount, 0) << "the keys are spent as the game opens";
  EXPECT_EQ(Var::gameSaveData.chestGamesPlayed, 1);
  EXPECT_FALSE(Shown("Keys")) << "the race's keys widget shows over the chest game";
  ASSERT_TRUE(RunUntil([&] { return Shown("GetRewardButton"); }, 3));
  EXPECT_FALSE(canvas().Press("Chest0")) << "a chest answered under the intro";
  ASSERT_TRUE(canvas().Press("GetRewardButton"));
  ASSERT_TRUE(RunUntil([&] { return screen.canOpenChests; }, 5));

  for (int attempt = 1; attempt <= ChestPrizeDraw::TRIES; ++attempt) {
    for (int key = 0; key < ChestPrizeDraw::KEYS_PER_TRY; ++key) {
      ASSERT_TRUE(RunUntil([&] { return screen.canOpenChests; }, 3));
      ASSERT_TRUE(OpenOne(screen)) << "try " << attempt;
      Run(12);
      ClaimIfShown(screen);
    }
    EXPECT_EQ(screen.keyCount, 0);
    if (attempt == ChestPrizeDraw::TRIES) break;
    // Without a key a chest resists and stays shut.
    ASSERT_TRUE(RunUntil([&] { return screen.canOpenChests; }, 3));
    const int opened = screen.OpenedChests();
    ASSERT_TRUE(OpenOne(screen));
    Run(60);
    EXPECT_EQ(screen.OpenedChests(), opened) << "a chest opened without a key";

    ASSERT_TRUE(RunUntil([&] { return Shown("MoreKeysButton") && screen.moreKeysButton->interactable; }, 5));
    EXPECT_FALSE(Shown("ContinueButton"));
    ASSERT_TRUE(canvas().Press("MoreKeysButton"));
    ASSERT_TRUE(RunUntil([&] { return screen.keyCount == 3; }, 3)) << "the advert gave no keys";
  }
  EXPECT_EQ(screen.OpenedChests(), ChestPrizeDraw::BAG_SIZE);
  EXPECT_FALSE(screen.mainPrizeWon.empty()) << "nine chests without the main prize";
  EXPECT_EQ(Var::gameSaveData.chestGamesPlayed, 0) << "the main prize resets the count";
  EXPECT_FALSE(Var::gameSaveData.chestGameFirstPlay && screen.mainPrizeWon.empty());

  ASSERT_TRUE(RunUntil([&] { return Shown("ContinueButton"); }, 6));
  EXPECT_FALSE(Shown("MoreKeysButton")) << "more keys offered with every chest open";
  Run(600);  // every flight lands
  // Balances read whole; the fractions of raised coin amounts are in the ledger too.
  EXPECT_EQ(Coins(), std::floor(coinsBefore + screen.coinsWon + 1e-9));
  EXPECT_EQ(Gems() - gemsBefore, screen.gemsWon);
  // Held by reference, not by address: the next scene's game state may be made where the old one was.
  const Ref<GameLogic> before = The::gameLogic;
  ASSERT_TRUE(canvas().Press("ContinueButton"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_FALSE(before) << "no next race";
  EXPECT_TRUE(The::gameLogic);

  // What was won is in the file, not only in memory.
  const double coinsWon = Coins();
  Var::gameSaveData.Load();
  EXPECT_NEAR(Var::gameSaveData.GetCurrency(CurrencyType::Coins), coinsWon, 1e-6);
  EXPECT_EQ(Var::gameSaveData.keyCount, 0);
}

// An advert that is not watched to the end gives no keys, and leaving without the prize still
// credits the chests that were opened.
TEST_F(ChestGameScreenTest, ASkippedAdvertGivesNoKeysAndNoThanksLeaves) {
  Load();
  host->offlineServices()->SetAdSeconds(0.2);
  host->offlineServices()->SetAdOutcome(GameServices::AdOutcome::Skipped);
  ChestGameScreen& screen = OpenChestGame();
  ASSERT_TRUE(RunUntil([&] { return Shown("GetRewardButton"); }, 3));
  ASSERT_TRUE(canvas().Press("GetRewardButton"));
  for (int key = 0; key < ChestPrizeDraw::KEYS_PER_TRY; ++key) {
    ASSERT_TRUE(RunUntil([&] { return screen.canOpenChests; }, 5));
    ASSERT_TRUE(OpenOne(screen));
    Run(12);
    ClaimIfShown(screen);
  }
  ASSERT_TRUE(RunUntil([&] { return Shown("MoreKeysButton") && screen.moreKeysButton->interactable; }, 5));
  ASSERT_TRUE(canvas().Press("MoreKeysButton"));
  Run(120);
  EXPECT_EQ(screen.keyCount, 0) << "a skipped advert gave keys";
  EXPECT_TRUE(Shown("MoreKeysButton"));
  ASSERT_TRUE(RunUntil([&] { return Shown("NoThanksButton"); }, 4));
  const double coins = Coins() + CurrencyUI::PendingPayout(CurrencyType::Coins);
  ASSERT_TRUE(canvas().Press("NoThanksButton"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_GE(Coins() + 1e-6, coins) << "coins in flight were lost with the scene";
}

// A skin not yet owned is the main prize: won, it is owned and worn at once, and the next game offers
// the next one.
TEST_F(ChestGameScreenTest, TheMainPrizeSkinIsUnlockedAndWorn) {
  Load();
  InventoryItem boardItem;
  boardItem.name = "GoldBoard";
  boardItem.kind = InventoryItem::Kind::PawnSkin;
  InventoryItem riderItem;
  riderItem.name = "Astronaut";
  riderItem.kind = InventoryItem::Kind::CharSkin;
  Template board{"GoldBoard", [](GameObject&) {}, boardItem};
  Template rider{"Astronaut", [](GameObject&) {}, riderItem};
  ResourceManager& resources = *The::resources.get();
  resources.chestGamePrizes = {&board, &rider};
  resources.allSkins.push_back(&board);
  nlohmann::json config = host->offlineServices()->RemoteConfig();
  config["chestRewardChanceFirstTry"] = 1;
  host->offlineServices()->SetRemoteConfig(config);
  Var::gameSaveData.chestGameFirstPlay = false;
  ChestGameScreen& screen = OpenChestGame();
  EXPECT_EQ(screen.skinToWin, &board);
  ASSERT_TRUE(RunUntil([&] { return Shown("GetRewardButton"); }, 3));
  ASSERT_TRUE(canvas().Press("GetRewardButton"));
  for (int key = 0; key < ChestPrizeDraw::KEYS_PER_TRY && screen.mainPrizeWon.empty(); ++key) {
    ASSERT_TRUE(RunUntil([&] { return screen.canOpenChests; }, 5));
    ASSERT_TRUE(OpenOne(screen));
    Run(120);
  }
  EXPECT_EQ(screen.mainPrizeWon, "GoldBoard");
  const Var::GameSaveData& save = Var::gameSaveData;
  EXPECT_NE(std::find(save.unlockedVehicles.begin(), save.unlockedVehicles.end(), "GoldBoard"),
            save.unlockedVehicles.end());
  EXPECT_EQ(save.currentSkinName, "GoldBoard");
  EXPECT_EQ(save.currentCharSkinName, "Stickman") << "a vehicle prize changed the rider";
  ASSERT_TRUE(RunUntil([&] { return Shown("ClaimButton"); }, 3));
  ASSERT_TRUE(canvas().Press("ClaimButton"));
  Run(60);
  MenuScreen::Close(&screen, false, false);
  Run(30);
  OpenChestGame();
  EXPECT_EQ(screen.skinToWin, &rider) << "an owned skin was offered again";
  resources.chestGamePrizes.clear();
  resources.allSkins.pop_back();
}

}  // namespace
}  // namespace zeno
