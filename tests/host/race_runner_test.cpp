#include "host/race_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "host/game_host.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/engine.h"
#include "platform/storage/storage.h"
#include "racers/pawn.h"
#include "racers/pawn_state_hash.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

// Hashes every pawn's state at the end of every physics step, in the fixed stepping order.
class StepHasher : public Component {
 public:
  static inline std::vector<std::uint64_t>* hashes = nullptr;

 protected:
  void OnPhysicsStep() override {
    if (hashes) hashes->push_back(PawnStateHash::OfAll(Pawn::AllInStepOrder()));
  }
};

// A whole headless run of the game on the built-in content: a fresh install, the virtual clock.
class RaceRunnerTest : public testing::Test {
 protected:
  void SetUp() override { ZenoRallyInitializer::ResetStaticData(); }
  void TearDown() override { ZenoRallyInitializer::ResetStaticData(); }

  struct Run {
    std::vector<RaceRunner::RaceResult> results;
    std::string lines;
    // The progress file and the analytics events as the run left them.
    nlohmann::json saved;
    std::vector<std::string> events;
  };

  Run Races(const RaceRunner::Options& options, std::uint32_t seed, bool autopilot, bool scripted = false) {
    testing_support::FreshSaveFolder folder("zeno-race-runner");
    GameHost::Options boot;
    boot.seed = seed;
    boot.servicesStartSeconds = 0;
    boot.autopilot = autopilot;
    GameHost host(boot);
    EXPECT_TRUE(host.Boot());
    if (scripted) {
      // A person who holds the finger from the menu on and sways it from side to side.
      host.script().AtFrame(1, InputEvent::FingerDown(0, {270, 400}));
      for (int i = 0; i < 40; ++i) {
        const float x = (i % 2 == 0) ? 250.0f : 290.0f;
        host.script().AtFrame(200 + 60 * i, InputEvent::FingerMove(0, {x, 400}));
      }
      host.engine().CreateObject("StepHasher").AddComponent<StepHasher>();
      host.engine().DontDestroyOnLoad(*host.engine().Find("StepHasher"));
    }
    Run run;
    std::ostringstream out;
    run.results = RaceRunner::Run(host, options, out);
    run.lines = out.str();
    run.saved = nlohmann::json::parse(storage::ReadFile(folder.path() / "SaveData.json").value_or("{}"));
    std::istringstream analytics(storage::ReadFile(folder.path() / "analytics.jsonl").value_or(""));
    for (std::string line; std::getline(analytics, line);)
      run.events.push_back(nlohmann::json::parse(line).value("event", ""));
    return run;
  }
};

// A fresh install plays the tutorials, the first bonus level and then generated levels; the
// autopilot finishes every one of them, flipping off the ramps on the way.
TEST_F(RaceRunnerTest, AutopilotFinishesEveryRaceFromAFreshStart) {
  RaceRunner::Options options;
  options.races = 5;
  const Run run = Races(options, 7, true);
  ASSERT_EQ(run.results.size(), 5u) << run.lines;
  int flips = 0;
  for (const RaceRunner::RaceResult& race : run.results) {
    EXPECT_TRUE(race.finished) << run.lines;
    EXPECT_GT(race.raceSeconds, 5);
    EXPECT_GE(race.place, 1);
    EXPECT_LE(race.place, race.pawns);
    EXPECT_LE(race.opponentsMet, race.pawns - 1) << run.lines;
    EXPECT_LE(race.knockouts, race.opponentsMet) << run.lines;
    // The line is written as the player crosses: everyone over it so far, the player last.
    ASSERT_FALSE(race.finishingOrder.empty()) << run.lines;
    EXPECT_LE(static_cast<int>(race.finishingOrder.size()), race.pawns) << run.lines;
    flips += race.flips;
  }
  EXPECT_EQ(run.results.back().levelKind, "generated") << run.lines;
  EXPECT_GT(flips, 0);
}

// The autopilot rides through the coin lines and over power-ups: past the tutorials every race
// brings in pickups, and the magnet pulls coins in.
TEST_F(RaceRunnerTest, RacesCollectPickupsAsThePlayerRidesThroughThem) {
  RaceRunner::Options options;
  options.races = 10;
  const Run run = Races(options, 3, true);
  ASSERT_EQ(run.results.size(), 10u) << run.lines;
  int powerUps = 0;
  int magnetCoins = 0;
  for (const RaceRunner::RaceResult& race : run.results) {
    const RacePickups::Tally& taken = race.pickups;
    powerUps += taken.magnets + taken.weapons + taken.lightnings + taken.letters;
    magnetCoins += taken.magnetCoins;
    if (race.levelKind != "tutorial") {
      EXPECT_GT(taken.coinPickups, 0) << run.lines;
    }
  }
  EXPECT_GT(powerUps, 0) << run.lines;
  EXPECT_GT(magnetCoins, 0) << run.lines;
}

// Past the tutorials a boss takes the first start slot; beating it raises the boss tier.
TEST_F(RaceRunnerTest, ABossRacesFromTheFirstSlotAndItsResultMovesTheTier) {
  RaceRunner::Options options;
  options.races = 7;
  const Run run = Races(options, 3, true);
  int bossRaces = 0;
  for (const RaceRunner::RaceResult& race : run.results) {
    if (race.boss == "none") continue;
    ++bossRaces;
    EXPECT_GE(race.bossPlace, 1) << run.lines;
    EXPECT_LE(race.bossPlace, race.pawns) << run.lines;
  }
  EXPECT_GT(bossRaces, 0) << run.lines;
  EXPECT_GT(Var::gameSaveData.bossTier, 1) << run.lines;
}

// Every race of a run is saved as the window saves it, the last one too, and reported once.
TEST_F(RaceRunnerTest, EveryRaceIsSavedAndReportedOnce) {
  RaceRunner::Options options;
  for (int races : {1, 2}) {
    SCOPED_TRACE(races);
    options.races = races;
    const Run run = Races(options, 5, true);
    ASSERT_EQ(run.results.size(), static_cast<std::size_t>(races)) << run.lines;
    int won = 0;
    double raceCoins = 0;
    for (const RaceRunner::RaceResult& race : run.results) {
      ASSERT_TRUE(race.finished) << run.lines;
      won += race.place == 1 ? 1 : 0;
      raceCoins += race.coins;
    }
    EXPECT_EQ(run.saved["levelPack"]["overallLevel"], won) << run.saved.dump();
    double savedCoins = 0;
    for (const auto& currency : run.saved["currency"])
      if (currency["currencyType"] == 0) savedCoins = currency["amount"].get<double>();
    EXPECT_GE(savedCoins, raceCoins) << run.saved.dump();
    EXPECT_GT(raceCoins, 0);
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "level_started"), races) << run.lines;
  }
}

TEST_F(RaceRunnerTest, SameSeedAndInputGiveTheSameRaceStepByStep) {
  RaceRunner::Options options;
  options.maxRaceSeconds = 20;
  std::vector<std::uint64_t> first;
  std::vector<std::uint64_t> second;
  StepHasher::hashes = &first;
  Races(options, 11, false, true);
  StepHasher::hashes = &second;
  Races(options, 11, false, true);
  StepHasher::hashes = nullptr;
  ASSERT_GT(first.size(), 500u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t step = 0; step < first.size(); ++step)
    ASSERT_EQ(first[step], second[step]) << "step " << step;
}

TEST_F(RaceRunnerTest, ResultLinesCarryEveryField) {
  RaceRunner::RaceResult result;
  result.level = 3;
  result.levelKind = "generated";
  result.place = 2;
  result.pawns = 9;
  result.raceSeconds = 61.25;
  result.flips = 4;
  result.coins = 120;
  result.gems = 1;
  result.deaths = 1;
  result.finished = true;
  result.opponentsMet = 10;
  result.knockouts = 2;
  result.pickups.keys = 1;
  result.pickups.letters = 2;
  result.pickups.magnets = 1;
  result.pickups.magnetCoins = 14;
  result.finishingOrder = {"Bob 16", "You"};
  EXPECT_EQ(
      result.ToJson(),
      "{\"level\":3,\"kind\":\"generated\",\"place\":2,\"pawns\":9,\"seconds\":61.250,\"flips\":4,"
      "\"coins\":120,\"gems\":1,\"keys\":1,\"letters\":2,"
      "\"powerUps\":{\"Magnet\":1,\"Weapon\":0,\"Lightning\":0,\"Letter\":2},\"magnetCoins\":14,"
      "\"swordKills\":0,\"boss\":\"none\",\"bossPlace\":0,"
      "\"deaths\":1,\"finished\":true,\"opponentsMet\":10,\"knockouts\":2,\"order\":[\"Bob 16\",\"You\"]}");
}

TEST_F(RaceRunnerTest, ResultLinesStayValidJsonWhateverTheNames) {
  RaceRunner::RaceResult result;
  result.levelKind = "odd \"kind\"";
  result.finishingOrder = {"quote \" and \\ slash", "line\nbreak", "bad \xff byte", ""};
  const nlohmann::json line = nlohmann::json::parse(result.ToJson(), nullptr, false);
  ASSERT_FALSE(line.is_discarded()) << result.ToJson();
  EXPECT_EQ(line["kind"], result.levelKind);
  ASSERT_EQ(line["order"].size(), 4u);
  EXPECT_EQ(line["order"][0], result.finishingOrder[0]);
  EXPECT_EQ(line["order"][1], result.finishingOrder[1]);
  EXPECT_EQ(line["order"][3], "");
}

}  // namespace
}  // namespace zeno
