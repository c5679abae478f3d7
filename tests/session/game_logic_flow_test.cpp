/*
 * Drives a real game state object through menu, race, result and restart, with test doubles in
 * place of the screens, camera, racers, music and services. Screens, camera and racers append
 * lines to one shared call log, so a test can check the order across them; the music double keeps
 * its own state, and analytics are read back from the recording services. Time moves only when a
 * test runs frames, at 10 ms apiece, so a wait in seconds becomes a frame count: 0.1 s is 10
 * frames. The switch to the main menu happens in the first frame rather than at scene load, which
 * is why tests run a frame before acting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/services/recording_services.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "registry/shop_bundle.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "startup/game_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;
using State = GameLogic::GameState;
using Calls = std::vector<std::string>;

// Turns calls into text lines in the log it shares with the camera and the racers, so one
// comparison checks both what was called and in which order.
class RecordingScreens : public GameScreens {
 public:
  explicit RecordingScreens(Calls& calls) : calls_(calls) {}
  void GameStateSwitched(State state) override {
    calls_.push_back("screens " + std::string(GameLogic::GameStateName(state)));
  }
  void ToggleEscape() override { calls_.push_back("escape"); }
  void PlayClosingFade() override { calls_.push_back("closing fade"); }
  void RefreshCurrency() override { calls_.push_back("refresh currency"); }
  // Both flags become part of the text: visible and animated gives "show currency animated",
  // neither gives "hide currency".
  void SetCurrencyVisible(bool visible, bool animate) override {
    calls_.push_back(std::string(visible ? "show" : "hide") + " currency" + (animate ? " animated" : ""));
  }
  void ShowRaceHud() override { calls_.push_back("race hud"); }
  void StartRaceTimer() override { calls_.push_back("timer start"); }
  void StopRaceTimer() override { calls_.push_back("timer stop"); }

 private:
  Calls& calls_;
};

// Logs state switches to the shared log. Reading the position is not logged, so range checks leave
// the expected call lists unchanged.
class RecordingCamera : public GameCameraView {
 public:
  explicit RecordingCamera(Calls& calls) : calls_(calls) {}
  void GameStateSwitched(State state) override {
    calls_.push_back("camera " + std::string(GameLogic::GameStateName(state)));
  }
  glm::vec3 CameraPosition() const override { return position; }
  glm::vec3 position{0};

 private:
  Calls& calls_;
};

// Answers the race questions from public fields that a test sets before the result is taken.
// Player start and skidding go to the shared log; opponent starts do not, so the expected call
// lists hold no lines for them.
class FakeRace : public GameRace {
 public:
  explicit FakeRace(Calls& calls) : calls_(calls) {}
  bool HasPlayer() const override { return hasPlayer; }
  void StartPlayer() override { calls_.push_back("player start"); }
  int OpponentCount() const override { return 4; }
  // Keeps the delay as a number, so tests can check a range and count the started opponents by the
  // size of the list.
  void StartOpponent(int, float delay) override { delays.push_back(delay); }
  void StopSkiddingSounds() override { calls_.push_back("skidding off"); }
  int PlayerPlace() const override { return place; }
  bool BossInRace() const override { return boss; }
  int PlayerRaceCoins() const override { return coins; }

  bool hasPlayer = true;
  // Counted from 1, the winning place. With four opponents and the player, 5 is last.
  int place = 1;
  bool boss = false;
  int coins = 0;
  std::vector<float> delays;

 private:
  Calls& calls_;
};

// Remembers volume and playing state instead of writing to the call log. Starting at full volume
// matters: a test that later reads 0 knows the game itself turned the volume down.
class FakeAudio : public GameAudio {
 public:
  float Volume() const override { return volume; }
  void SetVolume(float value) override {
    volume = value;
    volumes.push_back(value);
  }
  bool IsPlaying() const override { return playing; }
  void Play() override { playing = true; }
  void Stop() override { playing = false; }
  // Notes which loop was asked for even when the answer is that there is none, so a test can check
  // the choice and the failure together.
  bool PrepareLoop(bool bonusLoop) override {
    preparedBonus = bonusLoop;
    return hasLoop;
  }
  void PlayRaceStart() override { ++raceStarts; }

  float volume = 1;
  bool playing = false;
  bool hasLoop = true;
  // An int rather than a bool, so that -1 can mean no loop was requested yet; 0 is the menu loop
  // and 1 the bonus loop.
  int preparedBonus = -1;
  int raceStarts = 0;
  // The volumes in the order they were set, which lets a test check the path of a fade and not
  // just where it ends.
  std::vector<float> volumes;
};

// A "Game" scene holding a game state object, with recording screens, camera, racers and music, a
// fresh progress record in a data folder of its own, and 10 ms frames.
class GameLogicTest : public testing::Test {
 protected:
  // Services, input and the four doubles are registered before the scene loads, so the game state
  // object can find them from its first moment.
  void SetUp() override {
    // This flag is static and outlives the test, so the old value is kept here and put back in
    // TearDown.
    wasInitialized = GameInitializer::initialized;
    GameInitializer::initialized = true;
    // Also static: without the reset, a race won in an earlier test of the same process would
    // still be counted here.
    GameLogic::levelsCompletedInSession = 0;
    engine.Provide<GameServices>(&services);
    engine.Provide<Input>(&input);
    engine.context().Offer<GameScreens>(screens);
    engine.context().Offer<GameCameraView>(camera);
    engine.context().Offer<GameRace>(race);
    engine.context().Offer<GameAudio>(audio);
    // The builder runs on every load of the scene, so the count shows reloads and the pointer
    // moves to the newest object. A pointer copied from it before a reload must not be used
    // afterwards.
    engine.scenes().Register("Game", [this](Engine& e) {
      ++scenesBuilt;
      logic = &e.CreateObject("GameLogic").AddComponent<GameLogic>();
    });
    engine.scenes().LoadSceneImmediately("Game");
  }
  void TearDown() override {
    // Must happen here and not be left to the destructors. Members are destroyed in reverse order,
    // so the doubles, input and services would be gone before the engine declared above them.
    // Shutting down first and clearing the context second also keeps the doubles reachable while
    // the scene ends.
    engine.Shutdown();
    engine.context().Clear();
    GameInitializer::initialized = wasInitialized;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(10'000);
  }
  // The analytics events reported so far, in order.
  Calls Events() const {
    // Names only; a test that cares about the parameters reads them from the recorded call itself.
    Calls names;
    for (const auto& call : services.CallsOf("ReportEvent"))
      names.push_back(call.detail);
    return names;
  }
  // Runs a race to its recorded result: start, finish line, the player's throw, the result pause.
  void RaceToResult() {
    // Expects the main menu to be entered already, so run a frame first. The two frames after the
    // finish pass with the throw still pending; clearing the flag then lets the 0.1 s pause run,
    // and 15 frames (0.15 s) outlast it.
    logic->StartGame();
    logic->LevelFinished();
    Frames(2);
    logic->finishThrowTime = false;
    Frames(15);
  }

  testing_support::FreshSaveFolder fresh{"zeno-logic"};
  // A reference into the member above, which therefore has to be declared first.
  const fs::path& folder = fresh.path();
  Engine engine;
  RecordingGameServices services;
  Input input;
  // Declared before the three doubles because their constructors take a reference to it.
  Calls calls;
  RecordingScreens screens{calls};
  RecordingCamera camera{calls};
  FakeRace race{calls};
  FakeAudio audio;
  GameLogic* logic = nullptr;
  int scenesBuilt = 0;
  bool wasInitialized = false;
  // Refers to the global progress record, not a copy: what a test writes here is what the game
  // reads, and the other way round.
  Var::GameSaveData& save = Var::gameSaveData;
};

// ---------------------------------------------------------------- states

TEST_F(GameLogicTest, EveryStateChangeReachesTheScreensThenTheCameraOnce) {
  Frames(1);
  EXPECT_EQ(logic->CurrentGameState(), State::MainMenu);
  logic->SetCurrentGameState(State::Shop);
  logic->SetCurrentGameState(State::Shop);
  logic->SetCurrentGameState(State::MainMenu);
  // Four states were entered or requested after the start, but the repeated Shop adds nothing:
  // three changes, two lines for each, screens first.
  EXPECT_EQ(calls, (Calls{"screens MainMenu", "camera MainMenu", "screens Shop", "camera Shop",
                          "screens MainMenu", "camera MainMenu"}));
}

TEST_F(GameLogicTest, StateLogPrintsEachChange) {
  GameLogic::SetStateLogEnabled(true);
  // Capture starts before the first frame, because that frame is what prints the main menu line.
  testing::internal::CaptureStdout();
  Frames(1);
  logic->GameOver();
  logic->GameOver();
  std::istringstream out(testing::internal::GetCapturedStdout());
  // The switch is static, so leaving it on would make later tests print as well.
  GameLogic::SetStateLogEnabled(false);
  Calls lines;
  // Other output may share stdout, so only lines that begin with "state " are kept. Searching
  // backwards from position 0 can match nowhere but at the start.
  for (std::string line; std::getline(out, line);)
    if (line.rfind("state ", 0) == 0) lines.push_back(line);
  EXPECT_EQ(lines, (Calls{"state MainMenu", "state GameOver"}));
}

TEST_F(GameLogicTest, BackKeyTogglesTheEscapeDialogOncePerPress) {
  Frames(1);
  // The key stays down for a whole frame and is released before the next one; neither the held key
  // nor its release may add a second toggle.
  input.Apply({InputEvent::KeyDown(KeyCode::Escape)});
  Frames(1);
  input.Apply({InputEvent::KeyUp(KeyCode::Escape)});
  Frames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "escape"), 1);
}

// ---------------------------------------------------------------- music

TEST_F(GameLogicTest, SceneStartPlaysTheMenuLoopFadingIn) {
  Frames(1);
  EXPECT_EQ(audio.preparedBonus, 0);
  EXPECT_TRUE(audio.playing);
  // One frame in, the fade is under way but not done; 30 more frames (0.3 s) are enough to finish
  // it.
  EXPECT_LT(audio.volume, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(audio.volume, 1);
}

TEST_F(GameLogicTest, BonusLevelPlaysTheBonusLoopAndAMissingLoopPlaysNothing) {
  save.transitionLevelActive = true;
  audio.hasLoop = false;
  Frames(1);
  EXPECT_EQ(audio.preparedBonus, 1);
  EXPECT_FALSE(audio.playing);
  // The double starts at volume 1, so 0 shows that the volume was lowered even though no loop
  // could be played.
  EXPECT_FLOAT_EQ(audio.volume, 0);
}

TEST_F(GameLogicTest, ANewFadeReplacesTheRunningOneFromTheCurrentVolume) {
  Frames(30);
  // A one-second fade to silence, of which 50 frames run, leaves the volume near 0.5.
  logic->FadeMainMenuSound(0, 1);
  Frames(50);
  const float halfway = audio.volume;
  EXPECT_NEAR(halfway, 0.5f, 0.05f);
  // Drops the steps of the first fade, so the check at the end sees only those of the second.
  audio.volumes.clear();
  // Takes 10 frames; the other 10 would reveal the old fade if it were still pulling the volume
  // down or stopping the music at its end.
  logic->FadeMainMenuSound(1, 0.1f);
  Frames(20);
  EXPECT_FLOAT_EQ(audio.volume, 1);
  EXPECT_TRUE(audio.playing);
  for (float v : audio.volumes)
    EXPECT_GE(v, halfway - 0.02f);  // never jumps back to the old start
}

// No frame runs between the calls and the checks, so the result has to be there on return. The
// second pass begins with the music stopped at volume 0, so it also shows that fading up starts it
// again.
TEST_F(GameLogicTest, FadesOfNoLengthCompleteAtOnce) {
  Frames(1);
  for (float time : {0.0f, -1.0f}) {
    logic->FadeMainMenuSound(0.3f, time);
    EXPECT_FLOAT_EQ(audio.volume, 0.3f);
    EXPECT_TRUE(audio.playing);
    logic->FadeMainMenuSound(0, time);
    EXPECT_FLOAT_EQ(audio.volume, 0);
    EXPECT_FALSE(audio.playing);
  }
  // Dividing zero elapsed time by a zero length would give NaN, which must not reach the music.
  for (float v : audio.volumes)
    EXPECT_FALSE(std::isnan(v));
}

// ---------------------------------------------------------------- race start and finish

TEST_F(GameLogicTest, StartGameStartsTheRaceAndReportsTheLevel) {
  save.levelPack.overallLevel = 4;
  // Lets the opening fade finish, and the clear that follows removes the main menu lines, so the
  // list below holds the start alone.
  Frames(40);
  calls.clear();
  logic->StartGame();
  EXPECT_EQ(calls, (Calls{"screens Gameplay", "camera Gameplay", "race hud", "show currency animated",
                          "timer start", "player start"}));
  EXPECT_EQ(race.delays.size(), 4u);
  for (float delay : race.delays) {
    EXPECT_GE(delay, 0);
    EXPECT_LE(delay, GameLogic::OPPONENT_START_DELAY_MAX);
  }
  EXPECT_EQ(audio.raceStarts, 1);
  Frames(30);
  EXPECT_FALSE(audio.playing);  // the menu music faded out
  ASSERT_EQ(Events(), Calls{"level_started"});
  // The saved level counts from 0 and the reported one from 1, so 4 becomes 5.
  EXPECT_EQ(services.CallsOf("ReportEvent")[0].parameters["level"], 5);
}

TEST_F(GameLogicTest, ASecondStartDuringTheRaceChangesNothing) {
  Frames(1);
  logic->StartGame();
  const Calls afterFirst = calls;
  logic->StartGame();
  EXPECT_EQ(calls, afterFirst);
  EXPECT_EQ(race.delays.size(), 4u);
  EXPECT_EQ(audio.raceStarts, 1);
  EXPECT_EQ(Events(), Calls{"level_started"});
}

TEST_F(GameLogicTest, BonusRaceKeepsTheMusicAndHidesTheCurrency) {
  save.transitionLevelActive = true;
  Frames(40);
  calls.clear();
  logic->StartGame();
  Frames(30);
  EXPECT_TRUE(audio.playing);
  // The third entry, right after the screens and camera lines. In a normal race that place belongs
  // to "race hud".
  EXPECT_EQ(calls[2], "hide currency");
  EXPECT_EQ(Events(), Calls{"bonus_level_started"});
}

TEST_F(GameLogicTest, StartWithoutAPlayerLogsAndStillReports) {
  race.hasPlayer = false;
  Frames(1);
  // Has to exist before the start, since it collects what is logged during its lifetime.
  log::Capture capture;
  logic->StartGame();
  EXPECT_TRUE(capture.Contains(log::Level::Error, "The player object does not exist!"));
  EXPECT_TRUE(race.delays.empty());
  EXPECT_EQ(Events(), Calls{"level_started"});
}

TEST_F(GameLogicTest, TheResultWaitsForThePlayersFinishThrow) {
  Frames(1);
  logic->StartGame();
  logic->LevelFinished();
  EXPECT_EQ(logic->CurrentGameState(), State::LevelComplete);
  // Half a second is far longer than the pause, so a missing result here can only be due to the
  // pending throw.
  Frames(50);
  EXPECT_EQ(Events(), Calls{"level_started"});
  logic->finishThrowTime = false;
  Frames(3);
  EXPECT_EQ(Events(), Calls{"level_started"});  // the 0.1 s pause
  // With the 3 frames before, this makes 0.15 s since the throw ended, past the 0.1 s pause.
  Frames(12);
  EXPECT_EQ(Events(), (Calls{"level_started", "level_completed"}));
}

TEST_F(GameLogicTest, FinishOutsideGameplayOrASecondTimeIsIgnored) {
  Frames(1);
  logic->LevelFinished();
  EXPECT_EQ(logic->CurrentGameState(), State::MainMenu);
  logic->StartGame();
  logic->LevelFinished();
  logic->LevelFinished();
  logic->finishThrowTime = false;
  Frames(20);
  EXPECT_EQ(Events(), (Calls{"level_started", "level_completed"}));
  // One step up from 0: the second finish must not advance the level again.
  EXPECT_EQ(save.levelPack.overallLevel, 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "skidding off"), 1);
}

// One row of the result table: the situation before the race, then what must be recorded after it.
// Rows are filled by position, so a new or moved field means changing every row below.
class ResultCase {
 public:
  std::string name;
  bool bonusLevel;
  int place;
  bool boss;
  int bossTierBefore;
  bool won;
  int bossTierAfter;
  float skillAfter;
  Calls events;
  // Parameters of the very last service call, so a service call made after the result event would
  // fail the comparison.
  nlohmann::json lastReport;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

class RaceResultTest : public GameLogicTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(RaceResultTest, RecordsTheOutcome) {
  const ResultCase& c = GetParam();
  save.transitionLevelActive = c.bonusLevel;
  save.bossTier = c.bossTierBefore;
  // From 0.9 a win is expected to give 0.925 (up 0.025) and a loss 0.85 (down 0.05), which leaves
  // room on both sides of the start value.
  save.playerSkill = 0.9f;
  save.levelPack.overallLevel = 6;
  race.place = c.place;
  race.boss = c.boss;
  race.coins = 37;
  Frames(1);
  RaceToResult();
  EXPECT_EQ(save.previousRaceWon, c.won);
  EXPECT_EQ(save.bossTier, c.bossTierAfter);
  EXPECT_FLOAT_EQ(save.playerSkill, c.skillAfter);
  EXPECT_EQ(Events(), c.events);
  EXPECT_EQ(services.calls.back().parameters, c.lastReport);
  EXPECT_EQ(GameLogic::levelsCompletedInSession > 0, c.won);
  // Read back from disk, because the outcome must be saved as part of the result and not merely
  // held in memory.
  const auto saved = nlohmann::json::parse(storage::ReadFile(folder / "SaveData.json").value_or("{}"));
  EXPECT_EQ(saved["bossTier"], c.bossTierAfter);
  EXPECT_EQ(saved["previousRaceWon"], c.won);
}

// The boss rows cover the tier rule: a win goes from 1 to 2, a loss from 3 to 2, and a loss at 1
// stays at 1. Level 7 is reported after wins and losses alike, so it is the race just run, not the
// next one. The row name becomes part of the test name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Flow, RaceResultTest,
                         testing::Values(ResultCase{"WinAdvances",
                                                    false,
                                                    1,
                                                    false,
                                                    1,
                                                    true,
                                                    1,
                                                    0.925f,
                                                    {"level_started", "level_completed"},
                                                    {{"level", 7}, {"score", 0}}},
                                         ResultCase{"BossWinRaisesTheTier",
                                                    false,
                                                    1,
                                                    true,
                                                    1,
                                                    true,
                                                    2,
                                                    0.925f,
                                                    {"level_started", "level_completed"},
                                                    {{"level", 7}, {"score", 0}}},
                                         ResultCase{"BossLossAtTierOneKeepsIt",
                                                    false,
                                                    2,
                                                    true,
                                                    1,
                                                    false,
                                                    1,
                                                    0.85f,
                                                    {"level_started", "level_failed"},
                                                    {{"level", 7}, {"score", 0}}},
                                         ResultCase{"BossLossLowersTheTier",
                                                    false,
                                                    5,
                                                    true,
                                                    3,
                                                    false,
                                                    2,
                                                    0.85f,
                                                    {"level_started", "level_failed"},
                                                    {{"level", 7}, {"score", 0}}},
                                         ResultCase{"LossWithoutBossKeepsTheTier",
                                                    false,
                                                    3,
                                                    false,
                                                    3,
                                                    false,
                                                    3,
                                                    0.85f,
                                                    {"level_started", "level_failed"},
                                                    {{"level", 7}, {"score", 0}}},
                                         ResultCase{"BonusRaceIsWonInLastPlace",
                                                    true,
                                                    5,
                                                    false,
                                                    1,
                                                    true,
                                                    1,
                                                    0.925f,
                                                    {"bonus_level_started", "bonus_level_completed"},
                                                    {{"coins", 37}}}),
                         [](const auto& param) { return param.param.name; });

TEST_F(GameLogicTest, ALostRaceLeavesTheLevelWhereItWas) {
  race.place = 2;
  Frames(1);
  RaceToResult();
  EXPECT_EQ(save.levelPack.overallLevel, 0);
  EXPECT_EQ(save.environmentStageId, 0);
  EXPECT_EQ(GameLogic::levelsCompletedInSession, 0);
}

TEST_F(GameLogicTest, RestartFadesThenReloadsTheSceneAfterTheDelay) {
  Frames(1);
  // The fade is requested within the call itself, while the reload waits 50 frames: not yet done
  // after 30, done by 60.
  logic->RestartScene(0.5f);
  EXPECT_EQ(calls.back(), "closing fade");
  Frames(30);
  EXPECT_EQ(scenesBuilt, 1);
  Frames(30);
  EXPECT_EQ(scenesBuilt, 2);
  Frames(1);
  EXPECT_EQ(logic->CurrentGameState(), State::MainMenu);  // the new scene's game state object
}

// ---------------------------------------------------------------- currency and bundles

TEST_F(GameLogicTest, CurrencyOperationsChangeTheLedgerRefreshAndSaveWhenAsked) {
  GameLogic::AddCurrency(CurrencyType::Gems, 25, true, false);
  EXPECT_FALSE(fs::exists(folder / "SaveData.json"));
  GameLogic::RemoveCurrency(CurrencyType::Gems, 10, false, true);
  // 25 added and 10 removed. The first change asked for no save and left no file; the second did,
  // and wrote the total of both.
  EXPECT_EQ(save.GetCurrency(CurrencyType::Gems), 15);
  const auto saved = nlohmann::json::parse(storage::ReadFile(folder / "SaveData.json").value_or("{}"));
  EXPECT_EQ(saved["currency"][1]["amount"], 15.0);
  GameLogic::ModifyCoins(-30, false);
  GameLogic::ModifyGems(5);
  // A balance may go below zero; removing more coins than there are is not cut off at 0.
  EXPECT_EQ(save.GetCurrency(CurrencyType::Coins), -30);
  EXPECT_EQ(save.GetCurrency(CurrencyType::Gems), 20);
  // Four operations, four refreshes, whichever flags were passed.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "refresh currency"), 4);
}

TEST_F(GameLogicTest, TheBundleGrantRunsOnceAndKeepsTheEquippedItems) {
  ShopBundle lightning;
  lightning.name = "LightningBundle";
  lightning.vehicleSkinName = "ThunderBoard";
  lightning.charSkinName = "StormRider";
  lightning.powerUpType = PowerUpType::Lightning;
  // Same contents under another name, and that name is already in the bought offers. Ownership
  // goes by name, so this one is passed over and the first call grants just one bundle.
  ShopBundle owned = lightning;
  owned.name = "OldBundle";
  save.boughtOffers = {"OldBundle"};

  EXPECT_EQ(GameLogic::GrantBundles({lightning, owned}), 1);
  EXPECT_EQ(GameLogic::GrantBundles({lightning, owned}), 0);
  EXPECT_EQ(save.boughtOffers, (Calls{"OldBundle", "LightningBundle"}));
  EXPECT_EQ(save.unlockedVehicles, (Calls{"Skateboard", "ThunderBoard"}));
  EXPECT_EQ(save.unlockedCharSkins, (Calls{"Stickman", "StormRider"}));
  EXPECT_EQ(save.unlockedPowerUps, (Calls{"Magnet", "Weapon", "Letter", "Lightning"}));
  // Unlocking adds to the lists but must not change what the player has equipped.
  EXPECT_EQ(save.currentSkinName, "Skateboard");
  EXPECT_EQ(save.currentCharSkinName, "Stickman");
  const auto saved = nlohmann::json::parse(storage::ReadFile(folder / "SaveData.json").value_or("{}"));
  EXPECT_EQ(saved["boughtOffers"], nlohmann::json({"OldBundle", "LightningBundle"}));
}

// ---------------------------------------------------------------- effects range and flash

TEST_F(GameLogicTest, EffectsRangeNeedsACameraWithin300) {
  camera.position = {0, 0, 100};
  // 299 away from the camera counts as near; the next point, at exactly 300, does not.
  EXPECT_TRUE(Var::WithinEffectsRange({0, 0, 399}));
  EXPECT_FALSE(Var::WithinEffectsRange({0, 0, 400}));
  // With no camera offered the answer is no, even for the point where the camera stood.
  engine.context().Withdraw<GameCameraView>(camera);
  EXPECT_FALSE(Var::WithinEffectsRange({0, 0, 100}));
}

// Adds renderers with materials of their own. A flash shows as a swapped shared material, so tests
// compare the material pointer before and after to see that the same object came back.
class FlashTest : public GameLogicTest {
 protected:
  MeshRenderer& Renderer(const std::string& name) {
    auto material = std::make_shared<Material>(Material::Shader::Simple, name);
    return engine.CreateObject(name).AddComponent<MeshRenderer>(material);
  }
  static bool White(const MeshRenderer& r) {
    return r.sharedMaterial() != nullptr && r.sharedMaterial()->shader() == Material::Shader::WhiteFlash;
  }
};

TEST_F(FlashTest, RenderersTurnWhiteForSevenFramesThenGetTheirMaterialBack) {
  MeshRenderer& a = Renderer("A");
  Material* original = a.sharedMaterial();
  Frames(1);
  logic->FlashRenderers({&a});
  EXPECT_TRUE(White(a));
  // The flash starts within the call, so one frame short of the full length it must still be
  // white, and the next frame ends it.
  Frames(GameLogic::FLASH_FRAMES - 1);
  EXPECT_TRUE(White(a));
  Frames(1);
  EXPECT_EQ(a.sharedMaterial(), original);
}

TEST_F(FlashTest, ASecondFlashKeepsTheFirstOriginalAndLastsItsFullTime) {
  MeshRenderer& a = Renderer("A");
  Material* original = a.sharedMaterial();
  Frames(1);
  logic->FlashRenderers({&a});
  Frames(3);
  // Comes while the renderer is still white, so the white material must not be taken for the
  // original. The count also starts anew: with seven frames, the first flash would have ended 4
  // frames from here, yet it is still white after 6.
  logic->FlashRenderers({&a});
  Frames(GameLogic::FLASH_FRAMES - 1);
  EXPECT_TRUE(White(a));
  Frames(1);
  EXPECT_EQ(a.sharedMaterial(), original);
  // Long enough for anything left of the first flash to show itself by changing the material
  // again.
  Frames(10);
  EXPECT_EQ(a.sharedMaterial(), original);
}

TEST_F(FlashTest, RenderersDestroyedMeanwhileAreSkipped) {
  MeshRenderer& a = Renderer("A");
  MeshRenderer& b = Renderer("B");
  Material* original = b.sharedMaterial();
  Frames(1);
  // Covers a null entry and a renderer destroyed in mid-flash in one list; the one after them must
  // still be restored. The reference to the destroyed renderer must not be used past this point.
  logic->FlashRenderers({&a, nullptr, &b});
  engine.Destroy(a.gameObject());
  Frames(GameLogic::FLASH_FRAMES + 1);
  EXPECT_EQ(b.sharedMaterial(), original);
}

}  // namespace
}  // namespace zeno
