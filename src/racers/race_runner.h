#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "racers/race_pickups.h"

namespace zeno {

class Engine;
class ScriptedInput;

// Plays whole races without a window, as a player would: from the main menu's start through the race
// to the finish, then on to the next race by reloading the scene. Frames run on a virtual clock at a
// fixed frame rate, so a run is a pure function of the save, the configuration, the seed and the
// input. Each race prints one JSON line.
class RaceRunner {
 public:
  class Options {
   public:
    int races = 1;
    // Drive the player with the autopilot; without it the player gets no input at all.
    bool autopilot = false;
    int frameRate = 120;
    // A race that has not finished after this much game time is given up (reported unfinished).
    double maxRaceSeconds = 300;
    // Frames to wait for the game scene and its main menu before giving up.
    int maxSetupFrames = 2000;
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
    // Pawn names in the order they crossed the finish line.
    std::vector<std::string> finishingOrder;

    // One line: {"level":1,"kind":"Generated","place":1,...,"finished":true,...,"order":[...]}.
    std::string ToJson() const;
  };

  // Runs `options.races` races on `engine`, printing each result line to `out`. The engine needs its
  // input system; `script` is the input source the autopilot types into (required with autopilot).
  // A "Game" scene must be registered (the "Loading" scene is played first when there is one); a
  // physics world is attached for the run when the engine has none. Returns the results.
  static std::vector<RaceResult> Run(Engine& engine, const Options& options, ScriptedInput* script,
                                     std::ostream& out);
};

// The headless race command: `count` races, with or without the autopilot, lines to `out`.
// Returns the process exit status: 0, or 1 when the game scene never reached its main menu.
int RunHeadlessRaces(Engine& engine, int count, bool autopilot, ScriptedInput* script, std::ostream& out);

}  // namespace zeno
