#include "host/race_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "platform/app/system_shell.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/asset_folder.h"
#include "platform/services/offline_game_services.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_state_hash.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/track.h"
#include "track/world.h"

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

  // How well the autopilot of the next run plays.
  AutopilotSkill::Level skill = AutopilotSkill::Level::Expert;

  Run Races(const RaceRunner::Options& options, std::uint32_t seed, bool autopilot, bool scripted = false) {
    testing_support::FreshSaveFolder folder("zeno-race-runner");
    GameHost::Options boot;
    boot.seed = seed;
    boot.servicesStartSeconds = 0;
    boot.autopilot = autopilot;
    boot.autopilotSkill = skill;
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
// autopilot finishes every one of them, flipping off the ramps on the way, and wins the tutorials,
// where the opponents are at their fastest (a new save's playerSkill is at the ceiling).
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
    if (race.levelKind == "tutorial") {
      EXPECT_EQ(race.place, 1) << run.lines;
    }
    // The line is written as the player crosses: everyone over it so far, the player last.
    ASSERT_FALSE(race.finishingOrder.empty()) << run.lines;
    EXPECT_LE(static_cast<int>(race.finishingOrder.size()), race.pawns) << run.lines;
    flips += race.flips;
  }
  EXPECT_EQ(run.results.back().levelKind, "generated") << run.lines;
  EXPECT_GT(flips, 0);
}

// How often each pawn's riders were told to crouch on landing: the most any of its riders heard.
class CrouchCounter : public Component {
 public:
  struct Counts {
    int player = 0;
    std::map<const Pawn*, int> opponents;
  };
  static inline Counts* counts = nullptr;

 protected:
  void OnFrame() override {
    if (!counts) return;
    for (const Pawn* pawn : Pawn::AllInStepOrder())
      for (const CharSkin* rider : pawn->charSkins) {
        if (!rider || !rider->animator) continue;
        int& most = pawn == The::player.get() ? counts->player : counts->opponents[pawn];
        most = std::max(most, rider->animator->TriggerCount(Pawn::LANDING_TRIGGER));
      }
  }
};

// The riders crouch as they land off the ramps, the player's and the opponents' alike.
TEST_F(RaceRunnerTest, RidersCrouchAsTheyLandInTheRace) {
  testing_support::FreshSaveFolder folder("zeno-race-crouch");
  GameHost::Options boot;
  boot.seed = 7;
  boot.servicesStartSeconds = 0;
  boot.autopilot = true;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  // Past the tutorials, in a race with opponents.
  Var::GameSaveData& save = Var::gameSaveData;
  save.levelPack.tutorialLevel = 3;
  save.levelPack.allTutorialsFinished = true;
  save.levelPack.overallLevel = 4;
  save.showedRateUs = true;
  save.Save();
  CrouchCounter::Counts counts;
  CrouchCounter::counts = &counts;
  GameObject& counter = host.engine().CreateObject("CrouchCounter");
  counter.AddComponent<CrouchCounter>();
  host.engine().DontDestroyOnLoad(counter);
  std::ostringstream out;
  const std::vector<RaceRunner::RaceResult> results = RaceRunner::Run(host, {}, out);
  CrouchCounter::counts = nullptr;
  ASSERT_EQ(results.size(), 1u);
  ASSERT_GT(results[0].flips, 0) << "no jump to land from";
  ASSERT_GT(results[0].pawns, 1) << out.str();
  EXPECT_GT(counts.player, 0);
  int opponents = 0;
  for (const auto& entry : counts.opponents)
    opponents += entry.second;
  EXPECT_GT(opponents, 0);
}

// A run of frames with the autopilot answers the rating question the menu gives way to, as the runs
// of races do, and the autopilot goes on to race; nobody playing leaves it asked.
TEST_F(RaceRunnerTest, ARunOfFramesWithTheAutopilotAnswersARatingDueAtTheMenuAndRaces) {
  for (const bool autopilot : {true, false}) {
    testing_support::FreshSaveFolder folder("zeno-frames-rating");
    GameHost::Options boot;
    boot.seed = 4;
    boot.servicesStartSeconds = 0;
    boot.autopilot = autopilot;
    GameHost host(boot);
    ASSERT_TRUE(host.Boot());
    Var::GameSaveData& save = Var::gameSaveData;
    save.levelPack.overallLevel = 2;
    save.levelPack.tutorialLevel = 2;
    save.showedRateUs = false;
    save.Save();
    ASSERT_TRUE(RaceRunner::RunFrames(host, 1500, nullptr));
    EXPECT_EQ(host.app().framesRun(), 1500);
    ASSERT_NE(The::gameLogic.get(), nullptr);
    const GameLogic::GameState state = The::gameLogic->CurrentGameState();
    EXPECT_EQ(state == GameLogic::GameState::MainMenu, !autopilot) << "autopilot " << autopilot;
    EXPECT_EQ(MenuScreen::IsOpen("RateUsScreen"), !autopilot) << "autopilot " << autopilot;
  }
}

// Where the player was at the end of every physics step, in track coordinates.
class PathRecorder : public Component {
 public:
  static inline std::vector<glm::vec3>* positions = nullptr;

 protected:
  void OnPhysicsStep() override {
    if (Player* player = The::player.get(); player && positions) positions->push_back(player->position);
  }
};

// The shipped configuration with the first tutorial replaced by `contents` on wide pipes.
nlohmann::json ConfigWithFirstLevel(const std::vector<std::string>& contents) {
  const auto text = storage::ReadFile(assets::AssetPath(OfflineGameServices::DEFAULT_CONFIG));
  nlohmann::json config = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  if (!config.is_object()) return nlohmann::json::object();
  nlohmann::json pieces = nlohmann::json::array();
  const auto piece = [](TrackShapeType shape, const std::string& content) {
    return nlohmann::json{{"shape", static_cast<int>(shape)}, {"enableRoof", false}, {"contentKey", content}};
  };
  pieces.push_back(piece(TrackShapeType::Start, ""));
  pieces.push_back(piece(TrackShapeType::WidePipe, ""));
  for (const std::string& content : contents)
    pieces.push_back(piece(TrackShapeType::WidePipe, content));
  pieces.push_back(piece(TrackShapeType::WidePipe, ""));
  pieces.push_back(piece(TrackShapeType::Finish, "Finish_Coins"));
  config["tutorialList"]["Items"][0] = nlohmann::json{{"trackPieces", pieces}};
  return config;
}

// A door hinged on the centre line swings across one half of the pipe, the half that depends on
// whether its piece is mirrored. Drivers must pass on the other half or high above the leaf: on
// the centre line the hinge turns a pawn back again and again, and under the leaf it sweeps it back.
TEST_F(RaceRunnerTest, AutopilotPassesSwingingDoorsOnTheirOpenSide) {
  testing_support::FreshSaveFolder folder("zeno-doors");
  const std::filesystem::path configFile = folder.path() / "doors.json";
  ASSERT_TRUE(storage::WriteFileAtomic(
      configFile, ConfigWithFirstLevel(std::vector<std::string>(6, "Obstacles_Walls")).dump()));
  GameHost::Options boot;
  boot.seed = 3;
  boot.servicesStartSeconds = 0;
  boot.autopilot = true;
  boot.configFile = configFile;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  std::vector<glm::vec3> path;
  PathRecorder::positions = &path;
  GameObject& recorder = host.engine().CreateObject("PathRecorder");
  recorder.AddComponent<PathRecorder>();
  host.engine().DontDestroyOnLoad(recorder);
  RaceRunner::Options options;
  options.maxRaceSeconds = 90;
  std::ostringstream out;
  const auto results = RaceRunner::Run(host, options, out);
  PathRecorder::positions = nullptr;
  ASSERT_EQ(results.size(), 1u);
  const RaceRunner::RaceResult& race = results.front();
  EXPECT_EQ(race.levelKind, "tutorial") << out.str();

  struct Door {
    float z;
    float side;
  };
  std::vector<Door> doors;
  const World* world = The::world.get();
  ASSERT_TRUE(world != nullptr && world->track != nullptr);
  const Track& track = *world->track;
  for (const Prop* prop : track.props) {
    if (prop == nullptr || prop->type != Prop::PropType::QuarterWall) continue;
    // The door leaf runs from the hinge along the object's x axis, mirrored with its piece.
    const glm::vec3 hinge = prop->transform().position();
    const glm::vec3 leaf = prop->transform().TransformPoint({1, 0, 0}) - hinge;
    float z = 0;
    float nearest = 1e9f;
    for (const PathNode* node : track.pathNodes)
      if (const float d = glm::distance(node->transform().position(), hinge); d < nearest) {
        nearest = d;
        z = node->position;
      }
    const glm::vec3 lateral = track.GetPointAtPosition(z).rotation * glm::vec3(1, 0, 0);
    doors.push_back({z, glm::dot(leaf, lateral) > 0 ? 1.0f : -1.0f});
  }
  ASSERT_EQ(doors.size(), 6u);
  // Both mirrorings are on the track, so both halves of the pipe are tried.
  EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [](const Door& d) { return d.side > 0; }));
  EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [](const Door& d) { return d.side < 0; }));
  // A clean run down eight wide pipes takes a quarter of a minute; being held shows as minutes.
  EXPECT_TRUE(race.finished) << out.str();
  EXPECT_LT(race.raceSeconds, 30) << out.str();
  for (const Door& door : doors) {
    const auto passing =
        std::find_if(path.begin(), path.end(), [&](const glm::vec3& p) { return p.z >= door.z; });
    ASSERT_NE(passing, path.end()) << "door at " << door.z;
    // Open side, or high enough up the wall to be beyond the leaf's reach.
    const bool clear = passing->x * door.side < -2 || std::fabs(passing->x) > 17;
    EXPECT_TRUE(clear) << "door at " << door.z << " passed at lateral " << passing->x;
  }
}

// Puts the player at a standstill on the centre line some way before the first prop of a kind,
// once, the way a bounce off it or a respawn behind it leaves a rider. Notes the physics step of
// that and of the rider's passing a distance beyond the prop, and the falls in between.
class HoldBefore : public Component {
 public:
  static inline Prop::PropType type = Prop::PropType::RotatingWall;
  static inline float before = 4;
  static inline float past = 5;
  static inline float propZ = 0;
  static inline std::int64_t heldStep = -1;
  static inline std::int64_t passedStep = -1;
  static inline int deathsHeld = 0;
  static inline int deathsPassing = 0;

  static void Reset(Prop::PropType kind, float metresBefore, float metresPast) {
    type = kind;
    before = metresBefore;
    past = metresPast;
    heldStep = passedStep = -1;
  }

 protected:
  void OnPhysicsStep() override {
    Player* player = The::player.get();
    const World* world = The::world.get();
    if (player == nullptr || world == nullptr || world->track == nullptr) return;
    if (heldStep < 0 && !player->dead && PropZ(*world->track) && player->position.z >= propZ - before - 30) {
      player->velocity = glm::vec3(0);
      player->SetPositionOnTrack({0, 0, propZ - before});
      heldStep = Time::physicsTick();
      deathsHeld = player->deaths;
    }
    if (heldStep >= 0 && passedStep < 0 && player->position.z > propZ + past) {
      passedStep = Time::physicsTick();
      deathsPassing = player->deaths - deathsHeld;
    }
  }

 private:
  static bool PropZ(const Track& track) {
    for (const Prop* prop : track.props) {
      if (prop == nullptr || prop->type != type) continue;
      // The track distance of the prop: the nearest node's, plus how far along the path it stands from it.
      const glm::vec3 at = prop->transform().position();
      float nearest = 1e9f;
      for (const PathNode* node : track.pathNodes)
        if (const float d = glm::distance(node->transform().position(), at); d < nearest) {
          nearest = d;
          propZ = node->position;
        }
      const Track::PointOnTrack point = track.GetPointAtPosition(propZ);
      propZ += (glm::inverse(point.rotation) * (at - point.position)).z;
      return true;
    }
    return false;
  }
};

// Where riders were held for the rest of a race. A turning wall or a block on the centre line, with
// the rider stopped right before it (bounced back by it, or put back on the track behind it): the
// autopilot, whatever its skill, gets round, and a person who only holds the finger down passes a
// turning wall between its arms; a wall that shut the centre at every angle held both. A wide gap,
// with the rider put back on the centre line at a standstill a respawn's distance before it: it
// reaches a side before the gap opens, where reading only as far ahead as its standstill speed
// carried it had it see the gap too late, fall, and be put back in the same place again and again.
TEST_F(RaceRunnerTest, ARiderHeldWhereRacesStalledGetsPast) {
  struct Case {
    std::vector<std::string> contents;
    Prop::PropType prop;
    // Where the rider is held, before the prop, and how far past it counts as through.
    float before;
    float past;
    bool autopilot;
    AutopilotSkill::Level skill;
  };
  using P = Prop::PropType;
  using L = AutopilotSkill::Level;
  // The gap's first floor lies 50 m into the piece, which is 150 m long; the speedway before it
  // pays for staying in the middle, where the gap opens.
  const std::vector<std::string> gap{"Coins_Speedway_Long", "Void_Gap_Wide"};
  const Case cases[] = {
      {{"Obstacles_Walls"}, P::RotatingWall, 4, 5, true, L::Expert},
      {{"Obstacles_Rolling"}, P::CrossWall, 4, 5, true, L::Expert},
      {{"Obstacles_Rolling"}, P::CrossWall, 4, 5, true, L::Novice},
      {{"Obstacles_Gates"}, P::BlockCenter, 4, 5, true, L::Expert},
      {{"Obstacles_Walls"}, P::RotatingWall, 4, 5, false, L::Expert},
      {{"Obstacles_Rolling"}, P::CrossWall, 4, 5, false, L::Expert},
      {gap, P::TrackPieceSide1, 150, 100, true, L::Expert},
      {gap, P::TrackPieceSide1, 150, 100, true, L::Casual},
      {gap, P::TrackPieceSide1, 150, 100, true, L::Novice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.back() + (c.autopilot ? " autopilot " : " held finger ") +
                 std::string(AutopilotSkill::Name(c.skill)));
    ZenoRallyInitializer::ResetStaticData();
    testing_support::FreshSaveFolder folder("zeno-held-before");
    const std::filesystem::path configFile = folder.path() / "level.json";
    ASSERT_TRUE(storage::WriteFileAtomic(configFile, ConfigWithFirstLevel(c.contents).dump()));
    GameHost::Options boot;
    boot.seed = 5;
    boot.servicesStartSeconds = 0;
    boot.autopilot = c.autopilot;
    boot.autopilotSkill = c.skill;
    boot.configFile = configFile;
    GameHost host(boot);
    ASSERT_TRUE(host.Boot());
    // A person's finger goes down on the start button and stays there, never moving.
    if (!c.autopilot) host.script().AtFrame(1, InputEvent::FingerDown(0, {270, 400}));
    HoldBefore::Reset(c.prop, c.before, c.past);
    GameObject& holder = host.engine().CreateObject("HoldBefore");
    holder.AddComponent<HoldBefore>();
    host.engine().DontDestroyOnLoad(holder);
    RaceRunner::Options options;
    options.maxRaceSeconds = 60;
    std::ostringstream out;
    const auto results = RaceRunner::Run(host, options, out);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_GE(HoldBefore::heldStep, 0) << "never came near the prop\n" << out.str();
    EXPECT_GE(HoldBefore::passedStep, 0) << "held " << c.before << " m before it\n" << out.str();
    if (HoldBefore::passedStep < 0) continue;
    EXPECT_EQ(HoldBefore::deathsPassing, 0) << out.str();
    // Getting going and round (or through) takes a few seconds; being held shows as the whole race.
    const double seconds = (HoldBefore::passedStep - HoldBefore::heldStep) * Time::fixedDeltaTime();
    EXPECT_LT(seconds, 8) << out.str();
    EXPECT_TRUE(results.front().finished) << out.str();
  }
}

// A simulated player's slips come from the race's seed: the same seed plays the same races. Over the
// same levels the expert does better than the novice, who is late, heavy-handed and misses flips:
// never a worse place (the opponents' pace follows the player, so early places often tie), less
// time on the track, no more deaths (on the first levels both may ride without a fall) and more
// flips. A level the novice lost and played again counts with every try, one it never reached
// not at all.
TEST_F(RaceRunnerTest, SimulatedPlayersRepeatForASeedAndPlaceByTheirSkill) {
  RaceRunner::Options options;
  options.races = 5;
  skill = AutopilotSkill::Level::Novice;
  const Run novice = Races(options, 11, true);
  const Run again = Races(options, 11, true);
  EXPECT_EQ(novice.lines, again.lines);
  skill = AutopilotSkill::Level::Expert;
  const Run expert = Races(options, 11, true);
  ASSERT_EQ(novice.results.size(), expert.results.size());
  struct Totals {
    int places = 0;
    double seconds = 0;
    int deaths = 0;
    int flips = 0;
  };
  const auto reached = [](const Run& run, const RaceRunner::RaceResult& race) {
    return std::any_of(run.results.begin(), run.results.end(), [&](const RaceRunner::RaceResult& r) {
      return r.level == race.level && r.levelKind == race.levelKind;
    });
  };
  auto sum = [&](const Run& run, const Run& other) {
    Totals totals;
    for (const RaceRunner::RaceResult& race : run.results) {
      if (!reached(other, race)) continue;
      totals.places += race.place;
      totals.seconds += race.raceSeconds;
      totals.deaths += race.deaths;
      totals.flips += race.flips;
    }
    return totals;
  };
  const Totals best = sum(expert, novice);
  const Totals worst = sum(novice, expert);
  const std::string lines = "expert\n" + expert.lines + "novice\n" + novice.lines;
  EXPECT_LE(best.places, worst.places) << lines;
  EXPECT_LT(best.seconds, worst.seconds) << lines;
  EXPECT_LE(best.deaths, worst.deaths) << lines;
  EXPECT_GT(best.flips, worst.flips) << lines;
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

// After each race the runner goes through the level complete screen by its buttons. Taking every
// advert offer pays the advert's gems and doubles the race's experience; the races themselves (the
// practice race, then a regular one) are the same either way.
TEST_F(RaceRunnerTest, TakingTheAdvertsAfterARaceEarnsMoreGemsAndExperience) {
  RaceRunner::Options options;
  options.races = 2;
  const auto gems = [](const Run& run) {
    for (const auto& currency : run.saved["currency"])
      if (currency["currencyType"] == 1) return currency["amount"].get<double>();
    return 0.0;
  };
  const Run declined = Races(options, 5, true);
  options.takeAdverts = true;
  const Run taken = Races(options, 5, true);
  ASSERT_EQ(declined.results.size(), 2u) << declined.lines;
  ASSERT_EQ(taken.results.size(), 2u) << taken.lines;
  for (const Run* run : {&declined, &taken})
    for (const RaceRunner::RaceResult& race : run->results)
      EXPECT_EQ(race.screens, std::vector<std::string>{"LevelCompleteScreen"}) << run->lines;
  const RaceRunner::RaceResult& plain = declined.results[1];
  const RaceRunner::RaceResult& paid = taken.results[1];
  EXPECT_EQ(plain.place, paid.place);
  EXPECT_EQ(plain.gems, paid.gems) << "the race itself changed";
  EXPECT_EQ(declined.results[0].xp, 0) << "a practice race gives no experience";
  EXPECT_GT(plain.xp, 0);
  EXPECT_EQ(paid.xp, 2 * plain.xp);
  EXPECT_EQ(gems(taken) - gems(declined), 40) << declined.saved.dump() << "\n" << taken.saved.dump();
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
  result.xp = 10;
  result.rewardProgress = 45;
  result.screens = {"LevelCompleteScreen", "ChestGameScreen"};
  result.chestGame.played = true;
  result.chestGame.coins = 38.5;
  result.chestGame.gems = 15;
  result.chestGame.mainPrize = "BigCurrency";
  result.word = {3, 8, 1, 4};
  result.vehicle = "Skateboard";
  result.rider = "Stickman";
  EXPECT_EQ(
      result.ToJson(),
      "{\"level\":3,\"kind\":\"generated\",\"place\":2,\"pawns\":9,\"seconds\":61.250,\"flips\":4,"
      "\"coins\":120,\"gems\":1,\"keys\":1,\"letters\":2,"
      "\"powerUps\":{\"Magnet\":1,\"Weapon\":0,\"Lightning\":0,\"Letter\":2},\"magnetCoins\":14,"
      "\"swordKills\":0,\"boss\":\"none\",\"bossPlace\":0,"
      "\"deaths\":1,\"finished\":true,\"opponentsMet\":10,\"knockouts\":2,\"order\":[\"Bob 16\",\"You\"],"
      "\"xp\":10,\"rewardProgress\":45,\"screens\":[\"LevelCompleteScreen\",\"ChestGameScreen\"],"
      "\"chestGame\":{\"played\":true,\"coins\":38.50,\"gems\":15,\"mainPrize\":\"BigCurrency\"},"
      "\"word\":{\"collected\":3,\"length\":8,\"words\":1,\"challenge\":4},"
      "\"vehicle\":\"Skateboard\",\"rider\":\"Stickman\"}");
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

// From a fresh save the autopilot's races bring three keys to a chest game and complete a word of
// the letter challenge (opened from the first level, with short words, for a short run); what the
// screens paid is in the progress file and the race lines tell it.
TEST_F(RaceRunnerTest, RacesReachAChestGameAndCompleteAWordWithThePrizesSaved) {
  testing_support::FreshSaveFolder folder("zeno-meta-run");
  const auto text = storage::ReadFile(assets::AssetPath(OfflineGameServices::DEFAULT_CONFIG));
  nlohmann::json config = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  ASSERT_TRUE(config.is_object());
  config["abcChallengeAfterLevel"] = 0;
  config["letterGameWords"] = {{"Items", {"RAMP", "LOOP", "SPIN"}}};
  config["letterGameDifficulty"] = {{"Items", {2}}};
  config["powerUpLetterWeight"] = 1;
  const std::filesystem::path configFile = folder.path() / "letters.json";
  ASSERT_TRUE(storage::WriteFileAtomic(configFile, config.dump()));
  GameHost::Options boot;
  boot.seed = 2;
  boot.servicesStartSeconds = 0;
  boot.autopilot = true;
  boot.configFile = configFile;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  RaceRunner::Options options;
  // The menu gives the first word at once, so the early races bring letters before keys.
  options.races = 14;
  std::ostringstream out;
  const auto results = RaceRunner::Run(host, options, out);
  ASSERT_EQ(results.size(), 14u) << out.str();

  const auto chest = std::find_if(results.begin(), results.end(),
                                  [](const RaceRunner::RaceResult& r) { return r.chestGame.played; });
  ASSERT_NE(chest, results.end()) << "no chest game in fourteen races\n" << out.str();
  EXPECT_GT(chest->chestGame.coins + chest->chestGame.gems, 0) << out.str();
  EXPECT_NE(std::find(chest->screens.begin(), chest->screens.end(), "ChestGameScreen"), chest->screens.end());
  const auto word = std::find_if(results.begin(), results.end(),
                                 [](const RaceRunner::RaceResult& r) { return r.word.words > 0; });
  ASSERT_NE(word, results.end()) << "no word completed in fourteen races\n" << out.str();
  EXPECT_NE(std::find(word->screens.begin(), word->screens.end(), "LettersScreen"), word->screens.end());
  EXPECT_NE(out.str().find("\"chestGame\":{\"played\":true"), std::string::npos);

  const nlohmann::json saved = nlohmann::json::parse(
      storage::ReadFile(folder.path() / "SaveData.json").value_or("{}"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_GE(saved.value("collectedLetterWordsCount", 0) + 10 * saved.value("letterGameLevel", 0), 1);
  EXPECT_EQ(saved.value("chestGamesPlayed", -1) >= 0, true);
  double savedGems = 0;
  for (const auto& entry : saved.value("currency", nlohmann::json::array()))
    if (entry.value("currencyType", -1) == 1) savedGems = entry.value("amount", 0.0);
  EXPECT_GE(savedGems, chest->chestGame.gems) << "the chest game's gems are not in the file";
  EXPECT_EQ(savedGems, Var::gameSaveData.GetCurrency(CurrencyType::Gems)) << "the file lags the game";
}

// Closes the game once this many physics steps have run, the way the window's close button does.
class QuitAfterSteps : public Component {
 public:
  static inline int steps = 0;

 protected:
  void OnPhysicsStep() override {
    if (--steps != 0) return;
    if (SystemShell* shell = engine().Get<SystemShell>()) shell->Quit();
  }
};

// A window's autopilot plays on race after race: closing the game mid-race ends the run at once,
// with the race in hand reported unfinished, instead of racing on to the time limit.
TEST_F(RaceRunnerTest, ClosingTheGameMidRaceEndsARunOfManyRaces) {
  testing_support::FreshSaveFolder folder("zeno-race-runner-quit");
  GameHost::Options boot;
  boot.servicesStartSeconds = 0;
  boot.autopilot = true;
  GameHost host(boot);
  ASSERT_TRUE(host.Boot());
  GameObject& quitter = host.engine().CreateObject("Quitter");
  quitter.AddComponent<QuitAfterSteps>();
  host.engine().DontDestroyOnLoad(quitter);
  QuitAfterSteps::steps = 200;
  RaceRunner::Options options;
  options.races = 1000;
  options.answerRatingQuestion = true;
  std::ostringstream out;
  const auto results = RaceRunner::Run(host, options, out);
  ASSERT_EQ(results.size(), 1u) << out.str();
  EXPECT_FALSE(results[0].finished);
  EXPECT_LT(results[0].raceSeconds, 10) << "the race ran on after the game was closed";
  EXPECT_TRUE(host.quitRequested());
}

}  // namespace
}  // namespace zeno
