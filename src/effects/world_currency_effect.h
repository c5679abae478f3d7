#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "effects/game_effect.h"
#include "platform/random/random.h"
#include "platform/sequence/task.h"

namespace zeno {

class Template;

// Gems that burst out of a point, bounce a while and fly to the player, each credited on arrival.
class WorldCurrencyEffect : public GameEffect {
 public:
  static constexpr float BOUNCE_SPEED = 20;

  const Template* currencyObjectTemplate = nullptr;

  // Starts the flight of `amount` gems (none for 0 or less); the last one started saves the game.
  void Spawn(int amount);
  int inFlight() const { return inFlight_; }

 private:
  Task CurrencyObjectSequence(bool saveGemCount);

  RandomStream random_{0x6e35};
  int inFlight_ = 0;
};

}  // namespace zeno
