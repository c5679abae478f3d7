#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "racers/pawn.h"

namespace zeno {

class Opponent;
class PathNode;
class Player;

// What happens to a pawn at the events of a race: dying (the rider ragdolls stay behind), coming
// back further up the track, crossing the finish and running out to a stop, the finish animations,
// places and the leader's crown, and the player's grab and throw of another pawn.
//
// These are the base behaviours of the pawn's race-event operations, written against the pawn's
// public state so every pawn class can run them: Pawn's own operations forward here, and Opponent,
// Player and Boss add their reactions around them.
class PawnRaceEvents {
 public:
  // What one kind of death plays and how hard it throws the ragdoll.
  class DeathEffect {
   public:
    std::string_view sound;
    float kick = 0;
    // Spin drawn as an integer from spinMin up to, not including, spinMax.
    int spinMin = 0;
    int spinMax = 0;
    bool flash = true;
    bool explosion = false;
  };

  static constexpr float RESPAWN_BACK_DISTANCE = 100;
  static constexpr float RESPAWN_LATERAL_RANGE = 5;
  static constexpr float RESPAWN_MOVE_TIME = 0.5f;
  static constexpr float RESPAWN_SETTLE_TIME = 0.1f;
  // How far into a piece that allows respawning a pawn is put when the first choice was a hole.
  static constexpr float RESPAWN_PIECE_MARGIN = 0.5f;
  static constexpr float MAX_RAGDOLL_SPIN = 15;
  static constexpr float SOUND_MIN_DISTANCE = 20;
  static constexpr float SOUND_MAX_DISTANCE = 80;
  static constexpr float REWARD_HIDE_DELAY = 0.25f;
  static constexpr float FINISH_STOP_LATERAL = 8;
  static constexpr float FINISH_STOP_MIN_AHEAD = 6;
  static constexpr float FINISH_STOP_MAX_AHEAD = 30;
  static constexpr float FINISH_NEAR = 2;
  static constexpr float FINISH_STOPPED_SPEED = 1;
  static constexpr float JUMP_OFF_DISTANCE = 1.9f;
  static constexpr float JUMP_OFF_HEIGHT = 2;
  static constexpr float GRAB_HOLD_TIME = 0.8f;
  // Where a thrown rider leaves the player's hands, in the player's space: the hands as they hold
  // it up, not as drawn, so a race throws alike drawn or headless.
  static constexpr glm::vec3 THROW_FROM{0, 2, 0.5f};
  static constexpr float THROW_TARGET_MIN_AHEAD = 0.2f;

  static DeathEffect EffectOf(Pawn::DeathType type);

  // --- death and respawn
  // Ignored when the pawn is already dead or in cheap mode.
  static void Death(Pawn& pawn, glm::vec3 ragdollVelocity, Pawn::DeathType type, Pawn* killerPawn);
  // Marks the pawn dead and starts its respawn; ignored when it is already dead.
  static void Respawn(Pawn& pawn);
  // The pawn's own part of reappearing (the player adds its touch state on top).
  static void Reappear(Pawn& pawn);
  // Progress of a timed fill: t + step / duration, reaching 1 at once for a duration of 0 or less
  // (a remote respawn time of 0 must not leave a pawn dead for ever).
  static float Advance(float t, float step, float duration);
  // The track distance a pawn that died at `deathZ` comes back at: RESPAWN_BACK_DISTANCE behind,
  // moved on to the next piece that allows respawning when that one does not (a hole in the middle
  // lane), and back to the nearest earlier one when no later piece allows it.
  static float RespawnDistance(const std::vector<PathNode*>& pathNodes, float deathZ);

  // --- the finish
  static void CrossFinishline(Pawn& pawn);
  // Where a pawn's run-out ends, in track coordinates, for the finish piece's centre at `centerZ`.
  static glm::vec3 FinishStopPoint(bool isPlayer, float centerZ);
  // After the finish: the leader (or anyone on a bonus track) wins, the others lose.
  static void SetFinishAnimations(Pawn& pawn);
  static void Lose(Pawn& pawn);

  // --- places and the crown
  // The pawn's own part of taking a place: ignored after the finish unless forced; outside the
  // race only stored; the crown follows place 1 and the player's HUD hears of a change. Places are
  // kept within 1 and the number of racers.
  static void SetRacePosition(Pawn& pawn, int newPos, bool force);
  static int ClampPlace(int place, int pawnCount);

  // --- grab and throw
  // Ignored while a grab runs, and after the player's finish once the throw window closed.
  static void GrabThrowObject(Player& player, Pawn& target);
  // The nearest opponent by world distance that is active, alive and more than 0.2 ahead of the
  // player along the track; null when there is none.
  static Opponent* NearestThrowTarget(const Player& player, const std::vector<Opponent*>& opponents);

  // --- helpers shared by the race classes
  static bool IsPlayer(const Pawn& pawn);
  static bool InState(int gameState);
  // The object that runs the pawn's race sequences: the game state object, else the pawn itself.
  static Component& SequenceRunner(Pawn& pawn);
  static int PawnCount();
  static void PlaySound(const Pawn& pawn, std::string_view sound, const glm::vec3& at);
  static glm::vec3 RandomUnitDirection();
};

}  // namespace zeno
