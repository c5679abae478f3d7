#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "racers/race_pickups.h"

namespace zeno {

class GameHost;
class MenuScript;

// Plays whole races on a booted host, as a player would: the main menu's start button, the race to
// the finish, then through the level complete screen (and whatever it leads to) by pressing its
// buttons until the next race's main menu. Headless, frames run on a virtual
// clock at the target frame rate, so a run is a pure function of the save, the configuration, the
// seed and the input. Each race prints one JSON line.
class RaceRunner {
 public:
  class Options {
   public:
    int races = 1;
    // A race that has not finished after this much game time is given up (reported unfinished).
    double maxRaceSeconds = 300;
    // Fold every pawn's state at every physics step into a running hash, reported with each race.
    bool hashSteps = false;
    // After each race line, the wall-clock time of the race and of what came after it until the next
    // race's menu (its screens, the reload), as 'raceTimings <race s> <after s>'.
    bool timings = false;
    // Stop at the main menu before the first race of this level or later (0: play every race).
    int untilLevel = 0;
    // Accept every advert offer after a race (once each); otherwise decline them all.
    bool takeAdverts = false;
    // Presses on the menus before each race (its block of the script); null: none.
    const MenuScript* menuScript = nullptr;
    // Answer a rating question at the menu before each race, as the script runs do.
    bool answerRatingQuestion = false;
  };

  // What one race came to.
  class RaceResult {
   public:
    int level = 0;
    std::string levelKind;
    int place = 0;
    int pawns = 0;
    double raceSeconds = 0;
    int flips = 0;
    double coins = 0;
    double gems = 0;
    int deaths = 0;
    bool finished = false;
    // Opponents raced against: the start grid plus every hidden one revealed.
    int opponentsMet = 0;
    int knockouts = 0;
    // Pickups the player took beyond coins and gems.
    RacePickups::Tally pickups;
    // The boss of the race: "none", "boss" or "treasureBoss", and its place at the end.
    std::string boss = "none";
    int bossPlace = 0;
    // Pawn names in the order they crossed the finish line.
    std::vector<std::string> finishingOrder;
    // Experience points the race gave (doubled ones too) and the reward bar's fill afterwards, in
    // percent.
    int xp = 0;
    int rewardProgress = 0;
    // The screens passed through after the race, in order.
    std::vector<std::string> screens;
    // The chest game after the race, when one was played, and what it paid.
    class ChestGame {
     public:
      bool played = false;
      double coins = 0;
      int gems = 0;
      // The skin won, "BigCurrency" for the coin pouch; empty when the main prize stayed shut.
      std::string mainPrize;
    };
    ChestGame chestGame;
    // The letter challenge's word once the race is left: letters of it collected (-1: complete,
    // the next one not yet given), its length, and the challenge's words done out of its length
    // (0: not drawn yet).
    class Word {
     public:
      int collected = -1;
      int length = 0;
      int words = 0;
      int challenge = 0;
    };
    Word word;
    // What the player rode: the vehicle's and the first rider's names.
    std::string vehicle;
    std::string rider;
    // With hashSteps: physics steps so far and the running hash of every pawn's state after each.
    std::int64_t steps = 0;
    std::uint64_t stateHash = 0;
    // Wall-clock seconds spent in the race and after it (see Options::timings).
    double raceWallSeconds = 0;
    double afterWallSeconds = 0;

    // One line: {"level":1,"kind":"Generated","place":1,...,"finished":true,...,"order":[...],"xp":5,
    // "rewardProgress":25,"screens":["LevelCompleteScreen"],"chestGame":{"played":false,...},
    // "word":{"collected":3,...}}.
    std::string ToJson() const;
    // One line: "stateHash <steps> <hash as 16 hex digits>".
    std::string StateHashLine() const;
    // One line: "raceTimings <race wall seconds> <after-race wall seconds>".
    std::string TimingsLine() const;
  };

  // Runs `options.races` races on `host` (booted, not yet at its main menu), printing each result
  // line to `out`, followed by its state hash line with hashSteps. Whoever drives the player is the
  // host's business: its autopilot, a script, or nobody. Returns the results; fewer than asked when a
  // scene never reached its main menu.
  static std::vector<RaceResult> Run(GameHost& host, const Options& options, std::ostream& out);

  // At a main menu that gives way to the rating question, answers it as a player would (all five
  // stars, then rate) and runs frames until the menu is back. True when nothing was asked, or the
  // answer brought the menu back; false (after at most a few seconds) when it could not be given.
  static bool AnswerRatingQuestion(GameHost& host);

  // Runs `host` (booted) until `frames` have run since boot, as a run of frames rather than of races:
  // when someone plays (the host's autopilot or `script`), a rating question due at the first main
  // menu is answered first, as the runs of races do, so the autopilot is not left at the question;
  // then the script's first block, which the frames asked for follow. False when the menu is never
  // reached or a command fails.
  static bool RunFrames(GameHost& host, std::int64_t frames, const MenuScript* script);
};

}  // namespace zeno
