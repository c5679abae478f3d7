/*
 * Drives the game state and the flow of a race, and carries the static currency and bundle
 * operations. A race runs from StartGame to LevelFinished; FinishSequence then waits out the
 * finish throw before RecordRaceResult updates progress. Screens, camera, racers and audio are
 * reached through services looked up when needed, while pauses, fades and flashes run as sequences
 * on this object. Progress lives in the shared Var::gameSaveData, not in the object.
 */
#include "session/game_logic.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/random/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "registry/power_up_type.h"
#include "registry/resource_manager.h"
#include "registry/shop_bundle.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "session/game_state_listener.h"
#include "session/var_rules.h"

namespace zeno {
namespace {

// Kept outside the object, so the setting survives a scene reload.
bool stateLog = false;

#ifdef NDEBUG
constexpr bool DEVELOPMENT_BUILD = false;
#else
constexpr bool DEVELOPMENT_BUILD = true;
#endif

// Empty names are skipped, so a bundle without a vehicle or rider name adds nothing to that list.
void AddIfAbsent(std::vector<std::string>& list, const std::string& name) {
  if (name.empty()) return;
  if (std::find(list.begin(), list.end(), name) != list.end()) return;
  list.push_back(name);
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The screens of the running scene, for the static currency calls.
GameScreens& CurrentScreens() {
  // Without a running engine the refresh goes to the empty implementation, so balances can change
  // with no scene present.
  if (!Engine::HasCurrent()) return NullService<GameScreens>::Get();
  return Engine::Current().context().Get<GameScreens>();
}

}  // namespace

int GameLogic::levelsCompletedInSession = 0;

GameLogic::~GameLogic() = default;

// ---------------------------------------------------------------- state

void GameLogic::SetCurrentGameState(GameState newState) {
  if (newState == currentGameState_) return;
  // Stored before the announcement, so a listener that asks for the current state gets the new
  // one, and setting the same state again from there does nothing.
  currentGameState_ = newState;
  GameStateSwitched(newState);
}

void GameLogic::GameStateSwitched(GameState newState) {
  if (stateLog) {
    std::printf("state %s\n", std::string(GameStateName(newState)).c_str());
    // Flushed at once, because standard output is usually buffered when it goes to a pipe or a
    // file.
    std::fflush(stdout);
  }
  Service<GameScreens>().GameStateSwitched(newState);
  Service<GameCameraView>().GameStateSwitched(newState);
}

std::string_view GameLogic::GameStateName(GameState state) {
  switch (state) {
    case GameState::None:
      return "None";
    case GameState::MainMenu:
      return "MainMenu";
    case GameState::Gameplay:
      return "Gameplay";
    case GameState::GameOver:
      return "GameOver";
    case GameState::LevelComplete:
      return "LevelComplete";
    case GameState::LuckyBox:
      return "LuckyBox";
    case GameState::LuckyBoxOpened:
      return "LuckyBoxOpened";
    case GameState::Shop:
      return "Shop";
    case GameState::ArenaEnvironment:
      return "ArenaEnvironment";
    case GameState::ArenaShowcase:
      return "ArenaShowcase";
    case GameState::DailyReward:
      return "DailyReward";
    case GameState::LetterChallenge:
      return "LetterChallenge";
  }
  return "Unknown";
}

void GameLogic::SetStateLogEnabled(bool enabled) {
  stateLog = enabled;
}

bool GameLogic::StateLogEnabled() {
  return stateLog;
}

// ---------------------------------------------------------------- life cycle

void GameLogic::OnCreated() {
  The::gameLogic = this;
  // Code that knows only ContentSetCounter reaches randomizedContentLevel through this.
  OfferService<ContentSetCounter>(*this);
  Time::SetTimeScale(TIME_SCALE);
  Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameLogic::OnFirstFrame() {
  // The settings are loaded before the menu state is announced and the music starts.
  Var::settingsSaveData.Load();
  SetCurrentGameState(GameState::MainMenu);
  StartMenuMusic();
}

void GameLogic::OnFrame() {
  const Input* input = engine().Get<Input>();
  if (input != nullptr && input->backPressed()) Service<GameScreens>().ToggleEscape();
  // A constant instead of a preprocessor block, so this call is compiled in every build and cannot
  // go stale.
  if (DEVELOPMENT_BUILD) Service<GameScreens>().RefreshDebugText();
}

void GameLogic::OnDestroyed() {
  // Renderers that outlive this object must not stay white.
  RestoreDueFlashes(true);
}

void GameLogic::StartMenuMusic() {
  GameAudio* music = context().Find<GameAudio>();
  if (music == nullptr) return;
  // MusicFade starts from the current volume, so the zero set here is what makes the music rise
  // from silence.
  music->SetVolume(0);
  if (!music->PrepareLoop(Var::gameSaveData.transitionLevelActive)) return;
  music->Play();
  FadeMainMenuSound(1, MENU_MUSIC_FADE_IN_TIME);
}

// ---------------------------------------------------------------- session flow

void GameLogic::StartGame() {
  // A race starts once: a second tap or caller during it would restart the player and the
  // opponents and report the level twice.
  if (currentGameState_ == GameState::Gameplay) return;
  const bool bonusLevel = Var::gameSaveData.transitionLevelActive;
  // The bonus music keeps playing through a bonus race.
  if (!bonusLevel) FadeMainMenuSound(0, MENU_MUSIC_FADE_OUT_TIME);
  // From here on a repeated StartGame returns at the check above, even one made by a listener
  // during this announcement.
  SetCurrentGameState(GameState::Gameplay);

  GameScreens& screens = Service<GameScreens>();
  if (bonusLevel) {
    screens.SetCurrencyVisible(false, false);
  } else {
    screens.ShowRaceHud();
    screens.SetCurrencyVisible(true, true);
  }
  screens.ShowTutorialFinger();
  screens.SetFrameRateCounterRunning(true);
  Service<GameAudio>().PlayRaceStart();
  screens.StartRaceTimer();

  GameRace& race = Service<GameRace>();
  if (race.HasPlayer()) {
    race.StartPlayer();
    // Each opponent draws its own delay of up to 0.2 seconds, while the player starts without one.
    for (int i = 0; i < race.OpponentCount(); ++i)
      race.StartOpponent(i, Random::Range(0.0f, OPPONENT_START_DELAY_MAX));
  } else {
    // Only logged: the state and the screens have already switched, and the start is still
    // reported below.
    log::Error("The player object does not exist!");
  }

  GameServices& services = GameServices::Current();
  if (bonusLevel)
    services.ReportBonusLevelStarted();
  else
    services.ReportLevelStarted(Var::gameSaveData.levelPack.overallLevel + 1);
}

void GameLogic::LevelFinished() {
  if (currentGameState_ != GameState::Gameplay) return;
  Service<GameScreens>().SetFrameRateCounterRunning(false);
  // Leaving Gameplay here makes a second call return at the check above, so one race yields one
  // result.
  SetCurrentGameState(GameState::LevelComplete);
  Service<GameRace>().StopSkiddingSounds();
  StartSequence(FinishSequence());
  Service<GameScreens>().StopRaceTimer();
}

Task GameLogic::FinishSequence() {
  // finishThrowTime starts out true, so the result stays pending until other code clears it.
  co_await Wait::Until([this] { return !finishThrowTime; });
  co_await Wait::Seconds(FINISH_RESULT_DELAY);
  RecordRaceResult();
}

void GameLogic::RecordRaceResult() {
  Var::GameSaveData& save = Var::gameSaveData;
  const bool bonusLevel = save.transitionLevelActive;
  const GameRace& race = Service<GameRace>();
  // A bonus level counts as won at any place. In a regular race only first place wins, so the
  // place 0 of a scene without racers is a loss.
  const bool won = bonusLevel || race.PlayerPlace() == 1;
  const bool bossRace = race.BossInRace();
  const int raceCoins = race.PlayerRaceCoins();
  // Counted from one: overallLevel 0 is reported as level 1. Taken before Var::AdvanceLevel runs,
  // so the report names the level just raced.
  const int levelNumber = save.levelPack.overallLevel + 1;
  GameServices& services = GameServices::Current();

  save.previousRaceWon = won;
  if (won) {
    if (bonusLevel)
      services.ReportBonusLevelCompleted(raceCoins);
    else
      services.ReportLevelCompleted(levelNumber, 0);
    if (bossRace) ++save.bossTier;
    Var::AdvanceLevel();
    Var::IncreasePlayerSkill();
    return;
  }
  // A lost boss race lowers the tier by one but not below 1: tier 3 becomes 2, and tier 1 stays.
  if (bossRace && save.bossTier > 1) --save.bossTier;
  if (bonusLevel)
    services.ReportEvent(GameServices::EVENT_BONUS_LEVEL_FAILED, {{"coins", raceCoins}});
  else
    services.ReportEvent(GameServices::EVENT_LEVEL_FAILED, {{"level", levelNumber}, {"score", 0}});
  Var::DecreasePlayerSkill();
}

void GameLogic::GameOver() {
  SetCurrentGameState(GameState::GameOver);
}

void GameLogic::RestartScene(float delay) {
  // The fade starts at once while Restart waits, so the delay has to be long enough for the fade
  // to be seen.
  Service<GameScreens>().PlayClosingFade();
  StartSequence(Restart(delay));
}

Task GameLogic::Restart(float delay) {
  // A negative delay counts as none. The scene name is read after the pause, so the scene active
  // by then is the one loaded.
  co_await Wait::Seconds(std::max(0.0f, delay));
  SceneManager& scenes = engine().scenes();
  scenes.LoadScene(scenes.activeSceneName());
}

// ---------------------------------------------------------------- currency

void GameLogic::ModifyCurrency(CurrencyType currencyType, double amount, bool /*animateRefresh*/,
                               bool saveGame) {
  // The amount is signed. The balance changes first, so the refresh shows the new value and the
  // optional save writes it.
  Var::gameSaveData.AddCurrency(currencyType, amount);
  CurrentScreens().RefreshCurrency();
  if (saveGame) Var::gameSaveData.Save();
}

void GameLogic::AddCurrency(CurrencyType currencyType, double amount, bool animateRefresh, bool saveGame) {
  ModifyCurrency(currencyType, amount, animateRefresh, saveGame);
}

void GameLogic::RemoveCurrency(CurrencyType currencyType, double amount, bool animateRefresh, bool saveGame) {
  // Expects a positive amount and negates it: 50 becomes a change of -50.
  ModifyCurrency(currencyType, -amount, animateRefresh, saveGame);
}

void GameLogic::ModifyCoins(double amount, bool save) {
  ModifyCurrency(CurrencyType::Coins, amount, false, save);
}

void GameLogic::ModifyGems(double amount) {
  // Gem changes are saved at once, whereas ModifyCoins leaves that to its caller.
  ModifyCurrency(CurrencyType::Gems, amount, false, true);
}

// ---------------------------------------------------------------- bundles

void GameLogic::BuyBundle(const ShopBundle& bundle, bool /*restoring*/, bool /*debug*/) {
  Var::GameSaveData& save = Var::gameSaveData;
  // The lists behave as sets, so granting the same bundle again adds no duplicates.
  AddIfAbsent(save.boughtOffers, bundle.name);
  AddIfAbsent(save.unlockedVehicles, bundle.vehicleSkinName);
  AddIfAbsent(save.unlockedCharSkins, bundle.charSkinName);
  AddIfAbsent(save.unlockedPowerUps, std::string(PowerUpTypeName(bundle.powerUpType)));
  save.Save();
}

int GameLogic::GrantBundles(const std::vector<ShopBundle>& bundles) {
  int granted = 0;
  for (const ShopBundle& bundle : bundles) {
    // BuyBundle records the name, so a later bundle with the same non-empty name is skipped too.
    // With three differently named bundles, one of them already recorded, the result is 2.
    if (Contains(Var::gameSaveData.boughtOffers, bundle.name)) continue;
    BuyBundle(bundle, false, true);
    ++granted;
  }
  return granted;
}

int GameLogic::GrantBundles() {
  const ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return 0;
  return GrantBundles(resources->shopBundles);
}

// ---------------------------------------------------------------- music fade

void GameLogic::FadeMainMenuSound(float target, float time) {
  // Ids are never reused, so stopping one that already ended does nothing.
  if (musicFade_ != 0) StopSequence(musicFade_);
  // Cleared before the audio check, so no stale id remains when there is nothing to fade.
  musicFade_ = 0;
  if (context().Find<GameAudio>() == nullptr) return;
  musicFade_ = StartSequence(MusicFade(target, time));
}

Task GameLogic::MusicFade(float target, float time) {
  // The source is looked up at every step: the fade ends if the audio goes with its scene.
  GameAudio* source = context().Find<GameAudio>();
  if (source == nullptr) co_return;
  // Starting from the present volume lets a new fade take over from a stopped one without a jump.
  const float start = source->Volume();
  if (!source->IsPlaying()) source->Play();
  float t = 0;
  // `t` is the finished share of the fade. With a time of 0.15 and frames of 0.05 seconds it grows
  // by a third per step, so the fade takes about three steps, the first of them at once.
  while (true) {
    // A fade of no length completes at once instead of dividing by it.
    t = time > 0 ? t + Time::deltaTime() / time : 1.0f;
    source->SetVolume(math::Lerp(start, target, t));
    if (t >= 1) break;
    co_await Wait::NextFrame();
    source = context().Find<GameAudio>();
    if (source == nullptr) co_return;
  }
  // Reached only when the fade runs to its end; a fade replaced on the way down leaves the source
  // playing for its successor.
  if (target <= 0) source->Stop();
}

// ---------------------------------------------------------------- white flash

std::shared_ptr<Material> GameLogic::WhiteFlashMaterial() {
  const ResourceManager* resources = The::resources.get();
  if (resources != nullptr && resources->materials.whiteFlash) return resources->materials.whiteFlash;
  // Created on first need and then shared by later calls.
  static const std::shared_ptr<Material> fallback =
      std::make_shared<Material>(Material::Shader::WhiteFlash, "WhiteFlash");
  return fallback;
}

void GameLogic::FlashRenderers(const std::vector<MeshRenderer*>& renderers) {
  const std::shared_ptr<Material> white = WhiteFlashMaterial();
  // A flash at frame 100 is due at frame 107.
  const std::int64_t restoreFrame = Time::frameCount() + FLASH_FRAMES;
  for (MeshRenderer* renderer : renderers) {
    if (renderer == nullptr) continue;
    // This also catches a renderer listed twice in one call, whose second entry would otherwise
    // record white as its original.
    auto flashing = std::find_if(flashes_.begin(), flashes_.end(),
                                 [renderer](const Flash& flash) { return flash.renderer == renderer; });
    // Flashed again while still white: its original stays the one recorded first.
    if (flashing != flashes_.end()) {
      flashing->restoreFrame = restoreFrame;
      continue;
    }
    // The originals must be recorded before the next line replaces them.
    flashes_.push_back(Flash{Ref<MeshRenderer>(renderer), renderer->sharedMaterials(), restoreFrame});
    renderer->SetSharedMaterials({white});
  }
  StartSequence(FlashUntilDue());
}

Task GameLogic::FlashUntilDue() {
  // Each FlashRenderers call has its own wait. If a renderer flashed at frame 100 is flashed again
  // at 103, the first wait ends at 107 and leaves it white, because it is now due at 110; the
  // second wait restores it.
  co_await Wait::Frames(FLASH_FRAMES);
  RestoreDueFlashes(false);
}

// `all` ignores the due frames; OnDestroyed needs that because no later sequence of this object
// will restore the rest.
void GameLogic::RestoreDueFlashes(bool all) {
  const std::int64_t now = Time::frameCount();
  std::vector<Flash> waiting;
  for (Flash& flash : flashes_) {
    // Entries not yet due move to `waiting`, which replaces the list at the end, so nothing is
    // erased from flashes_ while the loop walks it.
    if (!all && flash.restoreFrame > now) {
      waiting.push_back(std::move(flash));
      continue;
    }
    // A renderer destroyed meanwhile has nothing to restore.
    if (MeshRenderer* renderer = flash.renderer.get())
      renderer->SetSharedMaterials(std::move(flash.originals));
  }
  flashes_ = std::move(waiting);
}

}  // namespace zeno
