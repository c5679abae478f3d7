#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "save/save_currency_type.h"

namespace zeno {

class GameObject;
class Pawn;
class Player;
class TrackPiece;

// How the player and the camera reach the parts of a race that arrive later or live elsewhere: the
// HUD and currency display, effects and sounds, the opponents, the pickups and the track. Every
// interface does nothing by default, so a headless race or a test runs without them; a subsystem
// installs its own implementation with the setter and clears it (nullptr) when it goes. The track
// defaults to the scene's own (The::world), the rest to doing nothing.
class RaceHooks {
 public:
  // The race HUD, the in-game screen and the currency display.
  class Hud {
   public:
    virtual ~Hud() = default;
    virtual void Refresh() {}
    virtual void CreateCurrencyAddEffect(double /*amount*/, CurrencyType /*type*/) {}
    virtual void ShowBonusCurrency() {}
    virtual void PlayBonusCurrencyAnimation(double /*total*/) {}
    virtual void HideBonusCurrency(bool /*animate*/) {}
  };

  // Particles and sounds of the player's vehicle and of the race.
  class Effects {
   public:
    virtual ~Effects() = default;
    // A one-shot sound of a named group; `at` is ignored when not positioned.
    virtual void PlaySound(std::string_view /*sound*/, const glm::vec3& /*at*/, bool /*positioned*/) {}
    // A one-shot effect of a named kind at a point ("collisionSparks").
    virtual void PlayEffect(std::string_view /*effect*/, const glm::vec3& /*at*/,
                            const glm::quat& /*rotation*/) {}
    // A looping effect left in the scene ("confettiLoop"); null when there is none.
    virtual GameObject* CreateEffect(std::string_view /*effect*/, const glm::vec3& /*at*/) { return nullptr; }
    virtual void ToggleAccelerationEffects(const Player& /*player*/, bool /*playing*/) {}
    virtual void ToggleBoosterRound(const Player& /*player*/, bool /*playing*/) {}
    // The speed lines behind the vehicle; the rotation is only meaningful while playing.
    virtual void SetSpeedParticles(const Player& /*player*/, bool /*playing*/,
                                   const glm::quat& /*rotation*/) {}
    virtual void SetEngineSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
    virtual void SetGroundSound(const Player& /*player*/, float /*volume*/, float /*pitch*/) {}
  };

  // The opponents and the race order.
  class Opponents {
   public:
    virtual ~Opponents() = default;
    // Opponents placed along the track and not yet shown.
    virtual std::vector<Pawn*> HiddenOpponents() { return {}; }
    virtual Pawn* NearestThrowTarget(const Player& /*player*/) { return nullptr; }
    // Starts the grab-and-throw of `target`.
    virtual void GrabThrowObject(Player& /*player*/, Pawn& /*target*/) {}
  };

  // The pickups on the track.
  class Pickups {
   public:
    virtual ~Pickups() = default;
    // Collects the item carried by `object` for the player, if it carries one not yet collected.
    virtual void Collect(GameObject& /*object*/, Player& /*player*/) {}
  };

  // The track being raced: its pieces and path queries.
  class Track {
   public:
    virtual ~Track() = default;
    // Every piece in track order; empty without a track.
    virtual std::vector<TrackPiece*> AllTrackPieces() { return {}; }
    // World position and rotation at a track distance; false (origin, identity) without a track.
    virtual bool GetPointAtPosition(float /*position*/, glm::vec3& point, glm::quat& rotation) {
      point = glm::vec3(0);
      rotation = glm::quat(1, 0, 0, 0);
      return false;
    }
    virtual void ShowHiddenOpponent(Pawn& /*opponent*/) {}
    virtual bool IsBonusTrack() { return false; }
    // The finish piece's centre node position, for the victory confetti.
    virtual glm::vec3 FinishCenter() { return glm::vec3(0); }
  };

  static Hud& hud();
  static Effects& effects();
  static Opponents& opponents();
  static Pickups& pickups();
  static Track& track();

  // Installs an implementation; nullptr restores the default one.
  static void SetHud(Hud* hud);
  static void SetEffects(Effects* effects);
  static void SetOpponents(Opponents* opponents);
  static void SetPickups(Pickups* pickups);
  static void SetTrack(Track* track);
};

}  // namespace zeno
