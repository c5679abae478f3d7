#pragma once

#include <glm/vec3.hpp>

#include "session/game_logic.h"

// How the game state object reaches the rest of the scene. The screen manager, the game camera, the
// racers and the audio layer implement these and offer them to the scene context; the empty bodies
// are what the game state object finds when nobody offers one, so a scene without screens or racers
// still runs its session flow.
namespace zeno {

class Pawn;

// Told of every change of the game state, once per change.
class GameStateListener {
 public:
  virtual ~GameStateListener() = default;
  virtual void GameStateSwitched(GameLogic::GameState /*newState*/) {}
};

// The game camera: moves to each state's view, and tells where it is for the effects range. Without
// a camera nothing is within the effects range.
class GameCameraView : public GameStateListener {
 public:
  virtual glm::vec3 CameraPosition() const { return glm::vec3(0); }
  // Shakes the view: seconds, position strength, rotation strength in degrees.
  virtual void Shake(float /*duration*/, float /*posPower*/, float /*rotPower*/) {}
};

// The screen manager and the screens it owns (race HUD, currency display, developer counters), as
// the session flow drives them. The manager opens the screen of each state in GameStateSwitched.
class GameScreens : public GameStateListener {
 public:
  // The back key went down this frame.
  virtual void ToggleEscape() {}
  // Starts the fade that covers the scene before a reload.
  virtual void PlayClosingFade() {}
  // The balances changed: show them at once.
  virtual void RefreshCurrency() {}
  virtual void SetCurrencyVisible(bool /*visible*/, bool /*animate*/) {}
  // A regular race begins: the environment progress bar gives way to the race progress bar, the
  // place text and the keys display.
  virtual void ShowRaceHud() {}
  virtual void ShowTutorialFinger() {}
  // The environment progress strip before a race: `levelCount` stages with `currentLevel` reached.
  virtual void ShowEnvironmentProgress(int /*levelCount*/, int /*currentLevel*/) {}
  virtual void HideEnvironmentProgress() {}
  virtual void StartRaceTimer() {}
  virtual void StopRaceTimer() {}
  virtual void SetFrameRateCounterRunning(bool /*running*/) {}
  // Development builds, every frame.
  virtual void RefreshDebugText() {}
};

// The racers of the scene: the player and the opponents as a race starts and ends. Without them
// there is no player and no place.
class GameRace {
 public:
  virtual ~GameRace() = default;
  virtual bool HasPlayer() const { return false; }
  // Whether `pawn` is the player (a prop broken by the player shakes the camera).
  virtual bool IsPlayer(const Pawn* /*pawn*/) const { return false; }
  virtual void StartPlayer() {}
  virtual int OpponentCount() const { return 0; }
  virtual void StartOpponent(int /*index*/, float /*delay*/) {}
  virtual void StopSkiddingSounds() {}
  // 1 for the leader.
  virtual int PlayerPlace() const { return 0; }
  // A boss races in this level.
  virtual bool BossInRace() const { return false; }
  // Coins the player gathered in this race.
  virtual int PlayerRaceCoins() const { return 0; }
};

// The game state object's audio: its own music source (menu and bonus loops) and the race start.
// Without it the menu music neither starts nor fades.
class GameAudio {
 public:
  virtual ~GameAudio() = default;
  virtual float Volume() const { return 0; }
  virtual void SetVolume(float /*volume*/) {}
  virtual bool IsPlaying() const { return false; }
  virtual void Play() {}
  virtual void Stop() {}
  // Routes the source to the loop's mixer group (else the music group) and takes the loop's next
  // clip: the bonus loop or the menu loop. False, changing nothing, when that loop does not exist.
  virtual bool PrepareLoop(bool /*bonusLoop*/) { return false; }
  virtual void PlayRaceStart() {}
};

}  // namespace zeno
