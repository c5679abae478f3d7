#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/backends/headless/headless_backend.h"
#include "platform/services/recording_services.h"
#include "racers/pawn_test_track.h"
#include "racers/player.h"
#include "racers/race_hud.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "support/fresh_save_folder.h"

namespace zeno::testing_player {

// What the player asked of the HUD.
class RecordingHud : public RaceHud {
 public:
  std::vector<std::pair<double, CurrencyType>> currencyEffects;
  void CreateCurrencyAddEffect(double amount, CurrencyType type) override {
    currencyEffects.emplace_back(amount, type);
  }
};

// A straight hand-built track with a game state object, touch input fed by a script and a
// configuration the test may change; the player races on it.
class PlayerScene : public testing_pawn::PawnTrackTest {
 protected:
  void SetUp() override {
    PawnTrackTest::SetUp();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    engine.Provide<GameServices>(&services);
    backend.Install(engine);
    engine.context().Offer<RaceHud>(hud);
    logic = &engine.CreateObject("GameLogic").AddComponent<GameLogic>();
    BuildStraight(20, 4, 10);
  }
  void TearDown() override {
    engine.context().Withdraw<RaceHud>(hud);
    engine.Shutdown();
    backend.Uninstall();
    PawnTrackTest::TearDown();
  }

  void Configure(nlohmann::json config) { services.SetConfig(std::move(config)); }

  // The player at a track position, racing in the Gameplay state.
  Player& RacingPlayer(const glm::vec3& at = {0, 0, 20}) {
    Player& player = Spawn<Player>(at);
    logic->SetCurrentGameState(GameLogic::GameState::Gameplay);
    player.driving = true;
    player.gameplayControls = true;
    return player;
  }

  // One 20 ms frame: exactly one physics step, then the frame's input sampling.
  void Frame() { engine.RunFrame(20'000); }

  static constexpr float WIDTH = Input::DEFAULT_WIDTH;

  testing_support::FreshSaveFolder folder{"zeno-player"};
  RecordingGameServices services;
  HeadlessBackend backend;
  RecordingHud hud;
  GameLogic* logic = nullptr;
};

}  // namespace zeno::testing_player
