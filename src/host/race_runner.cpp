#include "host/race_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "host/game_host.h"
#include "host/game_scene.h"
#include "host/menu_script.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "racers/boss.h"
#include "racers/pawn.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_state_hash.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "racers/treasure_boss.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/chest_game_screen.h"
#include "screens/in_game_screen.h"
#include "screens/level_complete_screen.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"
#include "track/level_plan.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {

namespace {

using GameState = GameLogic::GameState;

// The screens after a race lead on well within this much game time.
constexpr double MAX_AFTER_RACE_SECONDS = 180;
// The rate-us dialog opens a moment after the menu gives way to it, and gives the menu back after its
// thank-you. Both wait on the real clock, which runs on while the game's clock is stopped.
constexpr double MAX_DIALOG_WAIT_SECONDS = 10;
constexpr double RATE_US_READ_SECONDS = 0.6;
// The level complete screen's advert offers, in the order the runner takes them, and its ways on.
constexpr const char* ADVERT_BUTTONS[] = {"GetRewardButton", "MoreGemsButton", "DoubleButton",
                                          "BonusLevelAdButton"};
constexpr const char* WAYS_ON[] = {"NoThanksButton", "ContinueButton"};

using WallClock = std::chrono::steady_clock;

double WallSecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

double GameSeconds(const Engine& engine) {
  return static_cast<double>(engine.time().gameMicros) / static_cast<double>(TimeState::MICROS);
}

double RealSeconds(const Engine& engine) {
  return static_cast<double>(engine.time().realMicros) / static_cast<double>(TimeState::MICROS);
}

// A search of every object: asked once per frame at most, never per button.
UiCanvas* CanvasOf(const Engine& engine) {
  return engine.FindComponent<UiCanvas>();
}

// Switched on and not under a screen that is closing.
bool Pressable(const GameObject* object) {
  const UiSelectable* widget = object ? object->GetComponent<UiSelectable>() : nullptr;
  if (widget == nullptr || !widget->interactable) return false;
  for (const GameObject* o = object; o != nullptr; o = o->parent())
    if (const UiCanvasGroup* group = o->GetComponent<UiCanvasGroup>(); group && !group->interactable)
      return false;
  return true;
}

// Shown, switched on and not under a screen that is closing.
bool Pressable(const UiCanvas* canvas, const char* name) {
  return Pressable(canvas ? canvas->FindShown(name) : nullptr);
}

// Runs frames until `name` can be pressed and presses it; false when `until` passes first.
bool PressWhenShown(GameHost& host, const char* name, double until) {
  while (RealSeconds(host.engine()) < until && !host.quitRequested()) {
    UiCanvas* canvas = CanvasOf(host.engine());
    if (Pressable(canvas, name) && canvas->Press(name)) return true;
    host.Frame();
  }
  return false;
}

// Folds every pawn's state into one running hash at every physics step. It is created before the
// first race and kept across reloads, so it steps before the pawns and sees the state each step left.
class StepStateHasher : public Component {
 public:
  std::int64_t steps = 0;
  std::uint64_t hash = 0;

 protected:
  void OnPhysicsStep() override {
    hash = PawnStateHash::Combine(hash, PawnStateHash::OfAll(Pawn::AllInStepOrder()));
    ++steps;
  }
};

// One race after another on the host's scenes.
class Session {
 public:
  Session(GameHost& host, const RaceRunner::Options& options)
      : host_(host), engine_(host.engine()), options_(options) {}

  bool Start() {
    if (options_.hashSteps) {
      GameObject& holder = engine_.CreateObject("StepStateHasher");
      engine_.DontDestroyOnLoad(holder);
      hasher_ = &holder.AddComponent<StepStateHasher>();
    }
    return host_.RunToMainMenu();
  }

  RaceRunner::RaceResult PlayRace() {
    AnswerRateUs();
    RaceRunner::RaceResult result;
    result.level = Var::gameSaveData.levelPack.overallLevel + 1;
    result.levelKind = LevelKind();
    // The finger of a person tapping start is already down when the race begins.
    host_.Frame();
    host_.Frame();
    GameLogic* logic = The::gameLogic.get();
    Player* player = The::player.get();
    if (logic == nullptr || player == nullptr) {
      log::Error("The race scene has no {}", logic == nullptr ? "game state object" : "player");
      return result;
    }
    // The autopilot's finger may already have started the race from the menu, as a tap does.
    if (logic->CurrentGameState() == GameState::MainMenu) PressStart(*logic);
    const double start = GameSeconds(engine_);
    while (!Finished() && GameSeconds(engine_) - start < options_.maxRaceSeconds && !host_.quitRequested())
      host_.Frame();
    Summarise(result);
    return result;
  }

  // After the finish: the level complete screen and whatever it leads to, left through their
  // buttons, until the scene reloads for the next race (or, after the last race, until level
  // complete has moved on). An unfinished race is simply left.
  void LeaveRace(RaceRunner::RaceResult& result, bool lastRace) {
    const Ref<GameLogic> raceScene(The::gameLogic.get());
    const Player* player = The::player.get();
    if (!raceScene || player == nullptr || !player->raceFinished) return;
    std::set<std::string> taken;
    AfterRaceParts parts;
    const double giveUp = GameSeconds(engine_) + MAX_AFTER_RACE_SECONDS;
    while (GameSeconds(engine_) < giveUp) {
      if (host_.quitRequested()) return;
      host_.Frame();
      if (The::gameLogic.get() != raceScene.get()) return;
      parts.Refresh(engine_);
      NoteScreens(result);
      NoteChestGame(result, parts.chests.get());
      NoteExperience(result, parts.levelComplete.get());
      PressOn(parts, taken);
      // After the last race the level it finished on is left standing for whoever looks at it.
      const LevelCompleteScreen* screen = parts.levelComplete.get();
      if (lastRace && screen && screen->movedOn()) return;
    }
    log::Error("The screens after the race of level {} never led on to the next race", result.level);
  }

  bool NextRace() {
    if (The::gameLogic.get() == nullptr) engine_.scenes().LoadScene(GameScene::NAME);
    return host_.RunToMainMenu();
  }

 public:
  // A rating asked for at the menu is given first, as a player would.
  void AnswerRateUs() {
    if (!RaceRunner::AnswerRatingQuestion(host_))
      log::Error("The rating question at the menu of level {} could not be answered",
                 Var::gameSaveData.levelPack.overallLevel + 1);
  }

 private:
  UiCanvas* Canvas() const { return CanvasOf(engine_); }

  void PressStart(GameLogic& logic) {
    UiCanvas* canvas = Canvas();
    if (canvas && Pressable(canvas, "StartButton") && canvas->Press("StartButton")) return;
    // Something covers the menu (a dialog of a part that has no way out yet): start as the tap would.
    log::Warning("The main menu's start button could not be pressed; starting the race directly");
    logic.StartGame();
  }

  // The parts of the race scene the screens after the race are read from, each found once: every
  // search is a walk of all objects or of all screens, and the screens are up for hundreds of frames.
  struct AfterRaceParts {
    Ref<UiCanvas> canvas;
    Ref<LevelCompleteScreen> levelComplete;
    Ref<ChestGameScreen> chests;

    void Refresh(const Engine& engine) {
      if (UiCanvas* c = canvas.get(); c == nullptr || !c->gameObject().activeInHierarchy())
        canvas = Ref<UiCanvas>(engine.FindComponent<UiCanvas>());
      if (!levelComplete)
        levelComplete = Ref<LevelCompleteScreen>(MenuScreen::GetMenuScreen<LevelCompleteScreen>());
      if (!chests) chests = Ref<ChestGameScreen>(MenuScreen::GetMenuScreen<ChestGameScreen>());
    }
  };

  // The buttons the runner may press this frame, found in one walk of the canvas, not one per button.
  class ShownButtons {
   public:
    void Want(std::string_view name) { names_.push_back(name); }
    void Find(const UiCanvas& canvas) { canvas.FindShown(names_, found_); }
    GameObject* operator[](std::string_view name) const {
      for (std::size_t i = 0; i < names_.size() && i < found_.size(); ++i)
        if (names_[i] == name) return found_[i];
      return nullptr;
    }

   private:
    std::vector<std::string_view> names_;
    std::vector<GameObject*> found_;
  };

  // One press a frame: on the chest game its chests, else an advert offer not taken yet (when
  // taking them), else the way on.
  void PressOn(const AfterRaceParts& parts, std::set<std::string>& taken) {
    UiCanvas* canvas = parts.canvas.get();
    if (canvas == nullptr) return;
    if (const OfflineGameServices* services = host_.offlineServices(); services && services->advertShowing())
      return;
    const ChestGameScreen* chests = parts.chests.get();
    const bool chestGame = chests && chests->open;
    ShownButtons shown;
    if (chestGame) {
      for (const char* name : {"GetRewardButton", "ClaimButton", "MoreKeysButton"})
        shown.Want(name);
      if (chests->canOpenChests && chests->keyCount > 0)
        for (const Ref<ChestButton>& chest : chests->chestButtons)
          if (const ChestButton* c = chest.get(); c && !c->opened) shown.Want(c->gameObject().name());
    } else if (options_.takeAdverts) {
      for (const char* name : ADVERT_BUTTONS)
        shown.Want(name);
    }
    for (const char* name : WAYS_ON)
      shown.Want(name);
    shown.Find(*canvas);
    const auto press = [&](const std::string& name) {
      if (!Pressable(shown[name])) return false;
      canvas->Press(name);
      return true;
    };
    const auto offer = [&](const char* name) {
      if (!options_.takeAdverts || taken.count(name) != 0 || !Pressable(shown[name])) return false;
      taken.insert(name);
      canvas->Press(name);
      return true;
    };
    if (chestGame) {
      if (press("GetRewardButton") || press("ClaimButton")) return;
      if (chests->canOpenChests && chests->keyCount > 0)
        for (const Ref<ChestButton>& chest : chests->chestButtons)
          if (const ChestButton* c = chest.get(); c && !c->opened && press(c->gameObject().name())) return;
      if (offer("MoreKeysButton")) return;
    } else {
      for (const char* advert : ADVERT_BUTTONS)
        if (offer(advert)) return;
    }
    for (const char* way : WAYS_ON)
      if (press(way)) return;
  }

  static void NoteScreens(RaceRunner::RaceResult& result) {
    for (const Ref<MenuScreen>& ref : MenuScreen::screens) {
      const MenuScreen* screen = ref.get();
      if (screen == nullptr || !screen->open || dynamic_cast<const InGameScreen*>(screen)) continue;
      const std::string& name = screen->gameObject().name();
      if (result.screens.empty() || result.screens.back() != name) {
        if (std::find(result.screens.begin(), result.screens.end(), name) == result.screens.end())
          result.screens.push_back(name);
      }
    }
  }

  static void NoteChestGame(RaceRunner::RaceResult& result, const ChestGameScreen* chests) {
    if (chests == nullptr || !chests->open) return;
    result.chestGame.played = true;
    result.chestGame.coins = chests->coinsWon;
    result.chestGame.gems = chests->gemsWon;
    result.chestGame.mainPrize = chests->mainPrizeWon;
  }

 public:
  static void NoteWord(RaceRunner::RaceResult& result) {
    const Var::GameSaveData& save = Var::gameSaveData;
    result.word.collected = save.collectedLetterCharsCount;
    result.word.length = static_cast<int>(save.currentLetterText.size());
    result.word.words = save.collectedLetterWordsCount;
    result.word.challenge = std::max(save.letterWordsToCollect, 0);
  }

 private:
  static void NoteExperience(RaceRunner::RaceResult& result, const LevelCompleteScreen* screen) {
    if (screen == nullptr) return;
    result.xp = screen->experienceGiven();
    result.rewardProgress = static_cast<int>(std::floor(
        100 * LevelCompleteScreen::ProgressFraction(Var::gameSaveData.experience, screen->rewardGoal()) +
        1e-4));
  }

 private:
  bool Finished() const {
    const Player* player = The::player.get();
    const GameLogic* logic = The::gameLogic.get();
    if (player == nullptr || logic == nullptr) return true;
    return player->raceFinished || logic->CurrentGameState() != GameState::Gameplay;
  }

  std::string LevelKind() const {
    const World* world = The::world.get();
    if (world == nullptr || world->track == nullptr) return "none";
    return LevelPlan::KindName(world->track->kind());
  }

  void Summarise(RaceRunner::RaceResult& result) const {
    if (StepStateHasher* hasher = hasher_.get()) {
      result.steps = hasher->steps;
      result.stateHash = hasher->hash;
    }
    const Player* player = The::player.get();
    if (player == nullptr) return;
    result.place = engine_.context().Get<GameRace>().PlayerPlace();
    if (result.place <= 0) result.place = player->racePosition;
    result.pawns = static_cast<int>(Pawn::AllInStepOrder().size());
    result.finished = player->raceFinished;
    const double end = player->raceFinished ? player->raceFinishTime : GameSeconds(engine_);
    result.raceSeconds = end - player->raceStartTime;
    result.flips = player->raceFlips;
    result.coins = player->coins;
    result.gems = player->gems;
    result.deaths = player->deaths;
    if (player->vehicleSkin) result.vehicle = player->vehicleSkin->gameObject().name();
    if (!player->charSkins.empty() && player->charSkins.front())
      result.rider = player->charSkins.front()->gameObject().name();
    result.pickups = engine_.context().Get<RacePickups>().RaceTally();
    if (const Boss* boss = The::boss.get()) {
      result.boss = dynamic_cast<const TreasureBoss*>(boss) ? "treasureBoss" : "boss";
      result.bossPlace = boss->racePosition;
    }
    if (RaceLogic* race = The::raceLogic.get()) {
      const RaceLogic::Summary summary = race->summary();
      result.opponentsMet = summary.opponentsMet;
      result.knockouts = summary.knockoutsByPlayer;
      result.finishingOrder = summary.finishingOrder;
    }
  }

  GameHost& host_;
  Engine& engine_;
  const RaceRunner::Options& options_;
  Ref<StepStateHasher> hasher_;
};

}  // namespace

std::string RaceRunner::RaceResult::ToJson() const {
  // Names come from the name registry and the kind from level data: both are escaped, not trusted.
  const auto text = [](const std::string& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  const std::string order =
      nlohmann::json(finishingOrder).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string powerUps =
      fmt::format("{{\"Magnet\":{},\"Weapon\":{},\"Lightning\":{},\"Letter\":{}}}", pickups.magnets,
                  pickups.weapons, pickups.lightnings, pickups.letters);
  return fmt::format(
      "{{\"level\":{},\"kind\":{},\"place\":{},\"pawns\":{},\"seconds\":{:.3f},\"flips\":{},\"coins\":{},"
      "\"gems\":{},\"keys\":{},\"letters\":{},\"powerUps\":{},\"magnetCoins\":{},\"swordKills\":{},"
      "\"boss\":{},\"bossPlace\":{},\"deaths\":{},"
      "\"finished\":{},\"opponentsMet\":{},\"knockouts\":{},\"order\":{},\"xp\":{},\"rewardProgress\":{},"
      "\"screens\":{},\"chestGame\":{{\"played\":{},\"coins\":{:.2f},\"gems\":{},\"mainPrize\":{}}},"
      "\"word\":{{\"collected\":{},\"length\":{},\"words\":{},\"challenge\":{}}},\"vehicle\":{},\"rider\":{}}"
      "}",
      level, text(levelKind), place, pawns, raceSeconds, flips, coins, gems, pickups.keys, pickups.letters,
      powerUps, pickups.magnetCoins, pickups.swordKills, text(boss), bossPlace, deaths,
      finished ? "true" : "false", opponentsMet, knockouts, order, xp, rewardProgress,
      nlohmann::json(screens).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
      chestGame.played ? "true" : "false", chestGame.coins, chestGame.gems, text(chestGame.mainPrize),
      word.collected, word.length, word.words, word.challenge, text(vehicle), text(rider));
}

std::string RaceRunner::RaceResult::TimingsLine() const {
  return fmt::format("raceTimings {:.6f} {:.6f}", raceWallSeconds, afterWallSeconds);
}

std::string RaceRunner::RaceResult::StateHashLine() const {
  return fmt::format("stateHash {} {:016x}", steps, stateHash);
}

bool RaceRunner::AnswerRatingQuestion(GameHost& host) {
  if (!MenuScreen::GetByName("MainMenu") || !MenuScreen::GetByName("RateUsScreen")) return true;
  const Engine& engine = host.engine();
  const double giveUp = RealSeconds(engine) + MAX_DIALOG_WAIT_SECONDS;
  const auto waiting = [&] { return RealSeconds(engine) < giveUp && !host.quitRequested(); };
  // The menu gives way to the question a moment after it opens.
  while (!MenuScreen::IsOpen("MainMenu") && !MenuScreen::IsOpen("RateUsScreen") && waiting())
    host.Frame();
  if (!MenuScreen::IsOpen("RateUsScreen")) return true;
  // Read before answering: the stars grow in first.
  const double readUntil = RealSeconds(engine) + RATE_US_READ_SECONDS;
  while (RealSeconds(engine) < readUntil && waiting())
    host.Frame();
  // All five stars, then rate; each once it can be pressed, and the menu back after the thanks.
  if (!PressWhenShown(host, "Star5", giveUp)) return false;
  host.Frame();
  if (!PressWhenShown(host, "RateButton", giveUp)) return false;
  while (!MenuScreen::IsOpen("MainMenu") && waiting())
    host.Frame();
  return MenuScreen::IsOpen("MainMenu");
}

bool RaceRunner::RunFrames(GameHost& host, std::int64_t frames, const MenuScript* script) {
  if (script || host.options().autopilot) {
    if (!host.RunToMainMenu()) return false;
    // The autopilot's finger, put down on the question, would start nothing: it picks the phone
    // up again at the menu the answer brings back.
    host.HoldAutopilot(true);
    const bool answered = AnswerRatingQuestion(host);
    host.HoldAutopilot(false);
    if (!answered) return false;
  }
  if (script) {
    if (!script->RunBlock(host, 0)) return false;
    frames += host.app().framesRun();
  }
  host.Run(frames);
  return true;
}

std::vector<RaceRunner::RaceResult> RaceRunner::Run(GameHost& host, const Options& options,
                                                    std::ostream& out) {
  std::vector<RaceResult> results;
  Session session(host, options);
  if (!session.Start()) return results;
  for (int race = 0; race < options.races; ++race) {
    if (options.untilLevel > 0 && Var::gameSaveData.levelPack.overallLevel + 1 >= options.untilLevel) break;
    // The question covers the menu the script is about to press on.
    if (options.menuScript || options.answerRatingQuestion) session.AnswerRateUs();
    if (options.menuScript && !options.menuScript->RunBlock(host, static_cast<size_t>(race)))
      log::Warning("Menu script: a command before race {} failed", race + 1);
    const auto raceStart = WallClock::now();
    results.push_back(session.PlayRace());
    RaceResult& result = results.back();
    result.raceWallSeconds = WallSecondsSince(raceStart);
    if (host.quitRequested()) break;
    const auto afterStart = WallClock::now();
    const bool last = race + 1 == options.races;
    session.LeaveRace(result, last);
    Session::NoteWord(result);
    const bool next = last || session.NextRace();
    result.afterWallSeconds = WallSecondsSince(afterStart);
    out << result.ToJson() << '\n';
    if (options.hashSteps) out << result.StateHashLine() << '\n';
    if (options.timings) out << result.TimingsLine() << '\n';
    out.flush();
    if (!next) break;
  }
  return results;
}

}  // namespace zeno
