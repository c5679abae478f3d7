/*
 * Turns calls from the session flow, the player and the pickups into actions on the screens and
 * widgets whose references the manager holds. OnCreated publishes the object and its three service
 * roles, then Setup finds the screens; OnFirstFrame sets what is visible at the start. Timed work
 * runs as sequences: the currency hides keep their ids so that a newer request can cancel them,
 * while timed blockers share one deadline that the waiting sequence keeps reading.
 */
#include "screens/game_ui.h"

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "racers/race_sound_requests.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_effects_holder.h"
#include "screens/currency_ui.h"
#include "screens/environment_progression_hud_ui.h"
#include "screens/game_over_screen.h"
#include "screens/hud_ui.h"
#include "screens/in_game_screen.h"
#include "screens/interactivity_blocker.h"
#include "screens/keys_ui.h"
#include "screens/letter_ui.h"
#include "screens/level_complete_screen.h"
#include "screens/level_time_counter_ui.h"
#include "screens/main_menu.h"
#include "screens/secret_menu.h"
#include "track/world.h"

namespace zeno {
namespace {

// Any component that lives as long as the scene's session flow: the game state object, else the
// screen manager itself.
Component& LongLived(Component& fallback) {
  // Being registered is not enough: a game state object that is inactive in the hierarchy is
  // passed over for the fallback.
  if (GameLogic* logic = The::gameLogic.get(); logic && logic->gameObject().activeInHierarchy())
    return *logic;
  return fallback;
}

// Both parameters are taken by value, so they live in the coroutine's frame and outlast the
// caller's copies during the wait.
Task CallAfter(float seconds, std::function<void()> callback) {
  co_await Wait::Seconds(seconds);
  if (callback) callback();
}

}  // namespace

void GameUI::OnCreated() {
  The::gameUI = this;
  OfferService<RaceHud>(*this);
  OfferService<GameScreens>(*this);
  OfferService<PickupHud>(*this);
  Setup();
}

void GameUI::Setup() {
  // Registration has to come first, since the lookups below search what it registered. Running
  // Setup again overwrites the references, which picks up screens added in the meantime.
  MenuScreen::SetupMenuScreens(gameObject());
  mainMenu = MenuScreen::GetMenuScreen<MainMenu>();
  ingameScreen = MenuScreen::GetMenuScreen<InGameScreen>();
  shopScreen = MenuScreen::GetByName("ShopScreen");
  chestGameScreen = MenuScreen::GetByName("ChestGameScreen");
  rewardPopup = MenuScreen::GetByName("RewardPopUp");
  optionsScreen = MenuScreen::GetByName("OptionsScreen");
  letterScreen = MenuScreen::GetByName("LettersScreen");
}

void GameUI::OnFirstFrame() {
  if (LevelTimeCounterUI* timer = levelTimeCounter.get())
    timer->gameObject().SetActive(LevelTimeCounterUI::shown);
  if (KeysUI* k = keys.get()) k->Hide(false);
  if (CurrencyUI* c = currency.get()) c->Refresh();
  if (HudUI* h = hud.get()) h->Setup();
  // The environment strip before the race: outside bonus levels, once the tutorial is behind.
  if (EnvironmentProgressionHudUI* strip = environmentProgressionHud.get()) {
    if (!Var::gameSaveData.transitionLevelActive && Var::gameSaveData.levelPack.tutorialLevel > 0)
      strip->Show(OrvoGameConfig::Current().environmentStageCount, Var::gameSaveData.environmentStageId);
    else
      strip->Hide();
  }
  PlayOpenGameFade();
}

void GameUI::GameStateSwitched(GameLogic::GameState newState) {
  switch (newState) {
    case GameLogic::GameState::MainMenu:
      MenuScreen::Open(mainMenu.get(), true);
      return;
    case GameLogic::GameState::Gameplay:
      MenuScreen::Open(ingameScreen.get(), true);
      ShowInGameTutorial();
      return;
    case GameLogic::GameState::GameOver:
      MenuScreen::Open(MenuScreen::GetMenuScreen<GameOverScreen>(), true);
      return;
    case GameLogic::GameState::LevelComplete:
      MenuScreen::Open(MenuScreen::GetMenuScreen<LevelCompleteScreen>(), true);
      return;
    case GameLogic::GameState::Shop:
      MenuScreen::Open(shopScreen.get(), true);
      return;
    default:
      return;
  }
}

void GameUI::ToggleEscape() {
  // These two screens swallow the back key: nothing closes and no exit question appears.
  if (MenuScreen::IsOpen("LevelCompleteScreen") || MenuScreen::IsOpen("LettersScreen")) return;
  // The order of the names decides who takes the key if several of these are open. One press sends
  // one screen back and never goes on to the exit question.
  for (const char* name : {"OptionsScreen", "DuelsScreen", "ShopScreen"}) {
    if (MenuScreen::IsOpen(name)) {
      MenuScreen::GetByName(name)->Back(false);
      return;
    }
  }
  const GameLogic* logic = The::gameLogic.get();
  if (!logic) return;
  const GameLogic::GameState state = logic->CurrentGameState();
  const World* world = The::world.get();
  // Slow motion blocks the question in the main menu but not in a race, and the remaining states
  // ignore the key. Without a world the menu counts as free of slow motion.
  const bool exitAllowed = state == GameLogic::GameState::Gameplay ||
                           (state == GameLogic::GameState::MainMenu && !(world && world->slowMotionEnabled));
  if (!exitAllowed) return;
  MenuScreen* exit = MenuScreen::GetByName("ExitGameScreen");
  if (!exit) return;
  // The key toggles the question: a second press closes the dialog like its stay answer, without
  // the click.
  if (exit->open)
    exit->Close(true);
  else
    exit->Open(true, true);
}

void GameUI::RefreshCurrency() {
  if (CurrencyUI* c = currency.get()) c->Refresh();
}

// Hiding by this route is immediate, and showGems then has no effect.
void GameUI::SetCurrencyVisible(bool visible, bool showGems) {
  if (visible)
    UnhideCurrency(showGems);
  else
    HideCurrency(false);
}

void GameUI::ShowRaceHud() {
  if (EnvironmentProgressionHudUI* strip = environmentProgressionHud.get()) strip->Hide();
  if (HudUI* h = hud.get()) {
    h->ShowProgressBar();
    h->ShowPlaceText();
    h->Refresh();
  }
  if (KeysUI* k = keys.get()) k->Show();
}

void GameUI::ShowTutorialFinger() {
  if (HudUI* h = hud.get()) h->ShowTutorialFinger();
}

void GameUI::StartRaceTimer() {
  if (LevelTimeCounterUI* t = levelTimeCounter.get()) t->StartCounting();
}

void GameUI::StopRaceTimer() {
  if (LevelTimeCounterUI* t = levelTimeCounter.get()) t->StopCounting();
}

void GameUI::SetFrameRateCounterRunning(bool running) {
  if (running)
    SecretMenu::StartFpsCount();
  else
    SecretMenu::StopFpsCount();
}

void GameUI::RefreshDebugText() {
  if (HudUI* h = hud.get()) h->RefreshDebug();
}

void GameUI::Refresh() {
  if (HudUI* h = hud.get()) h->Refresh();
}

void GameUI::CreateCurrencyAddEffect(double amount, CurrencyType type) {
  if (InGameScreen* screen = ingameScreen.get()) screen->CreateCurrencyAddEffect(amount, type);
}

void GameUI::ShowBonusCurrency() {
  // This has to come first: outside bonus levels UnhideCurrency puts the bonus counter away, so
  // the other order would undo the line below.
  UnhideCurrency(true);
  if (CurrencyUI* c = currency.get()) c->ShowBonusCurrency();
}

void GameUI::PlayBonusCurrencyAnimation(double total) {
  if (CurrencyUI* c = currency.get()) c->PlayBonusCurrencyAnimation(total);
}

void GameUI::HideBonusCurrency(bool animate) {
  if (CurrencyUI* c = currency.get()) c->HideBonusCurrency(animate);
}

void GameUI::PlayKeyAddAnimation(const glm::vec3& startPosition, int keyId) {
  if (KeysUI* k = keys.get()) k->PlayKeyAddAnimation(startPosition, keyId);
}

void GameUI::PlayLetterAddAnimation(const glm::vec3& startPosition, int letterIndex) {
  if (LetterUI* l = letters.get()) l->PlayLetterAddAnimation(startPosition, letterIndex);
}

void GameUI::CollectLetter() {
  if (LetterUI* l = letters.get()) l->CollectLetter();
}

void GameUI::ShowInteractivityBlocker(const std::string& blockerText, float blockerOpacity) {
  // An untimed blocker takes over from a timed one: the waiting sequence finds the flag down and
  // ends without lifting it.
  blockerTimed_ = false;
  if (InteractivityBlocker* b = interactivityBlocker.get()) b->Show(blockerText, blockerOpacity);
}

void GameUI::ShowInteractivityBlocker(float closeAfter, const std::string& blockerText,
                                      float blockerOpacity) {
  // Read before the flag is raised below, or the first timed blocker would take itself for an
  // overlapping one and start no sequence.
  const bool running = blockerTimed_ && blockerDue_ >= 0;
  if (InteractivityBlocker* b = interactivityBlocker.get()) b->Show(blockerText, blockerOpacity);
  blockerTimed_ = true;
  // The later deadline wins. A 5 second blocker shown at 10 is due at 15; another of 2 seconds
  // shown at 11 would end at 13, so 15 stands. With none running, -1 takes the place of the old
  // deadline, so a leftover value cannot lengthen the new wait. A negative closeAfter counts as 0.
  blockerDue_ = std::max(running ? blockerDue_ : -1.0f, Time::unscaledTime() + std::max(0.0f, closeAfter));
  // A sequence already waiting compares against blockerDue_ afresh at each check, so an extended
  // deadline needs no second one.
  if (!running) StartSequence(LiftBlockerWhenDue());
}

Task GameUI::LiftBlockerWhenDue() {
  // Real time: the exit dialog pauses the game, and a paused blocker would never lift.
  co_await Wait::Until([this] { return !blockerTimed_ || Time::unscaledTime() >= blockerDue_; });
  // Hidden by hand or replaced by an untimed blocker during the wait, the blocker is no longer
  // this sequence's to lift.
  if (!blockerTimed_) co_return;
  blockerTimed_ = false;
  blockerDue_ = -1;
  HideInteractivityBlocker();
}

void GameUI::HideInteractivityBlocker() {
  blockerTimed_ = false;
  blockerDue_ = -1;
  if (InteractivityBlocker* b = interactivityBlocker.get()) b->Hide();
}

void GameUI::HideCurrency(bool useAnimation) {
  CurrencyUI* c = currency.get();
  if (!c) return;
  if (!useAnimation) {
    c->gameObject().SetActive(false);
    return;
  }
  // An animated hide still under way is dropped and begun anew, so that two never work on the
  // counter at once.
  StopSequence(hideCurrency_);
  hideCurrency_ = StartSequence(HideCurrencySequence());
}

Task GameUI::HideCurrencySequence() {
  if (CurrencyUI* c = currency.get())
    if (UiAnimator* a = c->animator.get()) a->SetTrigger(HIDE_TRIGGER);
  // The wait equals the 0.2 the builder gives the hide clip, so the counter goes off when the clip
  // has played. It is looked up again afterwards because it may be gone by then.
  co_await Wait::Seconds(0.2);
  if (CurrencyUI* c = currency.get()) c->gameObject().SetActive(false);
}

void GameUI::HideCurrencyAfterTime(float waitTime, bool useAnimation) {
  // A new call replaces a wait in progress, so the latest waitTime decides.
  StopSequence(hideCurrencyAfter_);
  hideCurrencyAfter_ = StartSequence(HideCurrencyAfter(waitTime, useAnimation));
}

Task GameUI::HideCurrencyAfter(float waitTime, bool useAnimation) {
  co_await Wait::Seconds(waitTime);
  HideCurrency(useAnimation);
}

void GameUI::UnhideCurrency(bool showGems) {
  // Both pending hides are cancelled first; otherwise one started earlier would switch the counter
  // off again after it is shown here.
  StopSequence(hideCurrency_);
  StopSequence(hideCurrencyAfter_);
  CurrencyUI* c = currency.get();
  if (!c) return;
  c->ShowCoins();
  // A bonus level keeps its bonus counter on show; in other levels it is put away at once.
  if (!Var::gameSaveData.transitionLevelActive) c->HideBonusCurrency(false);
  // Read before the object is switched on, so the pop plays only when the counter really was off
  // and repeated calls do not replay it.
  const bool wasShown = c->gameObject().activeSelf();
  c->gameObject().SetActive(true);
  if (!wasShown)
    if (UiAnimator* a = c->animator.get()) a->SetTrigger("Pop");
  if (showGems)
    c->ShowGems();
  else
    c->HideGems();
}

void GameUI::PlayOpenGameFade() {
  if (UiAnimator* a = fadeAnimator.get()) {
    // The opening clip ends by switching this object off, so it has to be made active again before
    // a clip is triggered on it.
    a->gameObject().SetActive(true);
    a->SetTrigger(OPEN_GAME);
  }
}

void GameUI::PlayCloseGameFade() {
  if (UiAnimator* a = fadeAnimator.get()) {
    a->gameObject().SetActive(true);
    a->SetTrigger(CLOSE_GAME);
  }
}

void GameUI::ClickFeedback() {
  Service<RaceSoundRequests>().PlaySound("click", {}, false);
}

void GameUI::CallbackAfterTime(float seconds, std::function<void()> callback) {
  GameUI* ui = The::gameUI.get();
  GameLogic* logic = The::gameLogic.get();
  Component* owner = logic ? static_cast<Component*>(logic) : ui;
  // With neither a game logic nor a screen manager there is nothing to run the wait on, so the
  // callback is called at once instead of being lost.
  if (!owner) {
    if (callback) callback();
    return;
  }
  owner->StartSequence(CallAfter(seconds, std::move(callback)));
}

void GameUI::ShowInGameTutorial() {
  if (!inGameTutorial) return;
  LongLived(*this).StartSequence(TutorialFade());
}

Task GameUI::TutorialFade() {
  // Copied into the coroutine, so the loop does not read this object again: the sequence may
  // belong to the game state object. The hint is resolved anew after each wait, and the fade ends
  // quietly if it is gone.
  Ref<UiCanvasGroup> hint = inGameTutorial;
  if (UiCanvasGroup* g = hint.get()) {
    g->gameObject().SetActive(true);
    g->alpha = 1;
  }
  float value = 1;
  while (value > 0) {
    UiCanvasGroup* g = hint.get();
    if (!g) co_return;
    g->alpha = value;
    value -= Time::fixedDeltaTime();
    // Each step takes one fixed step off the alpha but waits 1.5 times as long in real time, so
    // the fade nominally lasts 1.5 seconds whatever the step. At a step of 0.02 that makes about
    // 50 turns of 0.03 seconds.
    co_await Wait::RealSeconds(Time::fixedDeltaTime() * 1.5);
  }
  if (UiCanvasGroup* g = hint.get()) g->gameObject().SetActive(false);
}

void GameUI::ShowLeaderboard() {
  if (!loggedIn) SocialLogIn(false);
}

bool GameUI::SocialLogIn(bool /*openLeaderBoard*/) {
  log::Info("LEADERBOARD: starting to log in");
  return loggedIn;
}

}  // namespace zeno
