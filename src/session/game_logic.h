#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "registry/content_set_counter.h"
#include "save/save_currency_type.h"

namespace zeno {

class GameAudio;
class GameCameraView;
class GameRace;
class GameScreens;
class Level;
class Material;
class MeshRenderer;
class ShopBundle;

// The scene's game state object: the current state and its listeners, the session flow of one race
// (start, finish, reload), the currency operations every screen pays and charges through, the bundle
// grant, the menu music fade and the white flash of renderers. One per "Game" scene.
class GameLogic : public Component, public ContentSetCounter {
 public:
  enum class GameState {
    None = 0,
    MainMenu = 1,
    Gameplay = 2,
    GameOver = 3,
    LevelComplete = 4,
    LuckyBox = 5,
    LuckyBoxOpened = 6,
    Shop = 7,
    ArenaEnvironment = 8,
    ArenaShowcase = 9,
    DailyReward = 10,
    LetterChallenge = 12,
  };

  enum class BoostType { Speed = 0, Start = 1, Flip = 2 };

  static constexpr float TIME_SCALE = 1.0f;
  static constexpr int TARGET_FRAME_RATE = 120;
  // Frames a flashed renderer stays white.
  static constexpr int FLASH_FRAMES = 7;
  // Pause between the player's finish throw and the race result.
  static constexpr float FINISH_RESULT_DELAY = 0.1f;
  static constexpr float OPPONENT_START_DELAY_MAX = 0.2f;
  static constexpr float MENU_MUSIC_FADE_IN_TIME = 0.25f;
  static constexpr float MENU_MUSIC_FADE_OUT_TIME = 0.15f;

  // Levels advanced in this run of the application; survives scene reloads.
  static int levelsCompletedInSession;

  LayerMask solidLayers = PhysicsLayers::NONE;
  LayerMask groundLayers = PhysicsLayers::NONE;
  LayerMask pawnLayers = PhysicsLayers::NONE;
  // When set, the track is built from this level instead of the progression's choice.
  std::shared_ptr<const Level> debugLevel;
  int collectedLetterCount = 0;
  bool paused = false;
  // The current race is the first tutorial level.
  bool tutorial = false;
  // While true after the player crossed the finish line, the race result waits.
  bool finishThrowTime = true;
  bool collectedLetterOnTrack = false;
  // Game time of the last prop destruction sound: at most one plays per PropSkin interval.
  float lastPlayedDestroySoundTime = 0;
  int randomizedContentLevel = 0;
  int* RandomizedContentLevel() override { return &randomizedContentLevel; }
  float bonusCoinsCollected = 0;
  int keysCollected = 0;
  int powerUpsCollected = 0;

  ~GameLogic() override;

  // --- state
  GameState CurrentGameState() const { return currentGameState_; }
  // A different state is stored and announced; the same state again does nothing.
  void SetCurrentGameState(GameState newState);
  // Tells the screen manager, then the camera.
  void GameStateSwitched(GameState newState);
  static std::string_view GameStateName(GameState state);

  // --- session flow
  void StartGame();
  // The player crossed the finish line; ignored outside Gameplay.
  void LevelFinished();
  void GameOver();
  // Closing fade, then after `delay` seconds the active scene is loaded again.
  void RestartScene(float delay);

  // --- currency: the only way balances change
  static void ModifyCurrency(CurrencyType currencyType, double amount, bool animateRefresh, bool saveGame);
  static void AddCurrency(CurrencyType currencyType, double amount, bool animateRefresh, bool saveGame);
  static void RemoveCurrency(CurrencyType currencyType, double amount, bool animateRefresh, bool saveGame);
  static void ModifyCoins(double amount, bool save);
  static void ModifyGems(double amount);

  // --- bundles
  // Grants the bundle's vehicle, rider and power-up without changing what is equipped, and saves.
  static void BuyBundle(const ShopBundle& bundle, bool restoring, bool debug);
  // The start-up grant: every bundle not yet recorded in boughtOffers. Returns how many were granted.
  static int GrantBundles(const std::vector<ShopBundle>& bundles);
  // The same over the scene registry's bundles (none without a registry).
  static int GrantBundles();

  // --- presentation
  // Fades the music to `target` over `time` seconds, replacing a running fade.
  void FadeMainMenuSound(float target, float time);
  // Shows the renderers white for FLASH_FRAMES frames.
  void FlashRenderers(const std::vector<MeshRenderer*>& renderers);
  // The material of the flash: the registry's, else a plain white one.
  static std::shared_ptr<Material> WhiteFlashMaterial();

  // Headless runs: every state change is also printed as a line "state <Name>" on standard output.
  static void SetStateLogEnabled(bool enabled);
  static bool StateLogEnabled();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  class Flash {
   public:
    Ref<MeshRenderer> renderer;
    std::vector<std::shared_ptr<Material>> originals;
    std::int64_t restoreFrame = 0;
  };

  void StartMenuMusic();
  Task MusicFade(float target, float time);
  Task FinishSequence();
  void RecordRaceResult();
  Task Restart(float delay);
  Task FlashUntilDue();
  void RestoreDueFlashes(bool all);

  GameState currentGameState_ = GameState::None;
  SequenceId musicFade_ = 0;
  std::vector<Flash> flashes_;
};

}  // namespace zeno
