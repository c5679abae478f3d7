#pragma once

#include <functional>
#include <string>

#include "pickups/pickup_hud.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "racers/race_hud.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"

namespace zeno {

class CurrencyEffectsHolder;
class CurrencyUI;
class EnvironmentProgressionHudUI;
class HudUI;
class InGameScreen;
class InteractivityBlocker;
class KeysUI;
class LetterUI;
class LevelTimeCounterUI;
class MainMenu;
class MenuScreen;
class UiAnimator;
class UiCanvas;
class UiCanvasGroup;
class UiRect;

// The screen manager on the root of the UI canvas: registers every screen beneath it, opens the
// screen of each game state, routes the back key, shows the interactivity blocker, hides and
// shows the currency display, plays the whole-scene fade and fades the in-race tutorial hint.
// It is the race's HUD for the player and the session flow's screens.
class GameUI : public Component, public GameScreens, public RaceHud, public PickupHud {
 public:
  static constexpr const char* OPEN_GAME = "OpenGame";
  static constexpr const char* CLOSE_GAME = "CloseGame";
  static constexpr const char* HIDE_TRIGGER = "HIDE";
  // Signed in to the leaderboard service; there is none offline.
  static inline bool loggedIn = false;

  Ref<InteractivityBlocker> interactivityBlocker;
  Ref<HudUI> hud;
  Ref<EnvironmentProgressionHudUI> environmentProgressionHud;
  Ref<KeysUI> keys;
  // The word of the letter challenge over the race.
  Ref<LetterUI> letters;
  Ref<LevelTimeCounterUI> levelTimeCounter;
  Ref<CurrencyUI> currency;
  Ref<CurrencyEffectsHolder> currencyEffectHolder;
  Ref<UiAnimator> fadeAnimator;
  Ref<UiCanvasGroup> inGameTutorial;
  Ref<UiCanvas> canvas;
  Ref<UiRect> canvasRect;

  Ref<MainMenu> mainMenu;
  Ref<InGameScreen> ingameScreen;
  // Screens of later parts, found by name: null until they exist.
  Ref<MenuScreen> shopScreen;
  Ref<MenuScreen> optionsScreen;
  Ref<MenuScreen> chestGameScreen;
  Ref<MenuScreen> rewardPopup;
  Ref<MenuScreen> letterScreen;

  // Registers the screens beneath this object and finds the ones it holds; again after more are
  // added.
  void Setup();

  // --- the session flow (GameScreens)
  void GameStateSwitched(GameLogic::GameState newState) override;
  void ToggleEscape() override;
  void PlayClosingFade() override { PlayCloseGameFade(); }
  void RefreshCurrency() override;
  void SetCurrencyVisible(bool visible, bool showGems) override;
  void ShowRaceHud() override;
  void ShowTutorialFinger() override;
  void StartRaceTimer() override;
  void StopRaceTimer() override;
  void SetFrameRateCounterRunning(bool running) override;
  void RefreshDebugText() override;

  // --- the player (RaceHud)
  void Refresh() override;
  void CreateCurrencyAddEffect(double amount, CurrencyType type) override;
  void ShowBonusCurrency() override;
  void PlayBonusCurrencyAnimation(double total) override;
  void HideBonusCurrency(bool animate) override;

  // --- the pickups (PickupHud)
  void PlayKeyAddAnimation(const glm::vec3& startPosition, int keyId) override;
  void PlayLetterAddAnimation(const glm::vec3& startPosition, int letterIndex) override;
  void CollectLetter() override;

  void ShowInteractivityBlocker(const std::string& blockerText, float blockerOpacity);
  // Lifts itself `closeAfter` real seconds later (also while the game is paused); of overlapping
  // timed blockers the one that ends last lifts it.
  void ShowInteractivityBlocker(float closeAfter, const std::string& blockerText, float blockerOpacity);
  void HideInteractivityBlocker();
  void HideCurrency(bool useAnimation);
  void HideCurrencyAfterTime(float waitTime, bool useAnimation);
  void UnhideCurrency(bool showGems);
  void PlayOpenGameFade();
  void PlayCloseGameFade();
  void ClickFeedback();
  // Waits `seconds` of game time on the game state object, then calls back.
  static void CallbackAfterTime(float seconds, std::function<void()> callback);
  void ShowInGameTutorial();
  void ShowLeaderboard();
  bool SocialLogIn(bool openLeaderBoard);
  void OnAddLevelToLeaderboard(int /*level*/) {}
  void OnAddScoreToLeaderboard(int /*score*/) {}

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  Task HideCurrencySequence();
  Task HideCurrencyAfter(float waitTime, bool useAnimation);
  Task LiftBlockerWhenDue();
  Task TutorialFade();

  SequenceId hideCurrency_ = 0;
  SequenceId hideCurrencyAfter_ = 0;
  float blockerDue_ = -1;
  bool blockerTimed_ = false;
};

}  // namespace zeno
