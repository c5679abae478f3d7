#pragma once

#include "platform/scene/component.h"

namespace zeno {

class GameObject;
class Transform;

// A point in a content where a pickup appears when the content is created. The base spawns
// nothing; the pickup kinds override Spawn.
class ObjectSpawner : public Component {
 public:
  // Returns the created object, or null.
  virtual GameObject* Spawn(Transform* /*parent*/, bool /*flip*/) { return nullptr; }
};

// Marks a coin or gem.
class CurrencyObjectSpawner : public ObjectSpawner {
 public:
  enum class SpawnCurrencyType { Random = 0, Coin = 1, Gem = 2 };
  SpawnCurrencyType currencyType = SpawnCurrencyType::Coin;
};

// Marks a chest key.
class KeyObjectSpawner : public ObjectSpawner {
 public:
  float position = 0;
};

// Marks a power-up (or a letter offer).
class PowerUpObjectSpawner : public ObjectSpawner {
 public:
  enum class SpawnPowerupType { Random = 0, Weapon = 1, Magnet = 2, Lightning = 3, Letter = 4 };
  struct Probs {
    float magnet = 0;
    float weapon = 0;
    float lightning = 0;
    float letter = 0;
    float GetMaximumValue() const {
      float sum = magnet + weapon + lightning + letter;
      return sum > 0 ? sum : 0;
    }
  };

  SpawnPowerupType powerup = SpawnPowerupType::Random;
  Probs spawnerProbs;

  // Tries to offer a letter here; null when none was placed.
  virtual GameObject* SpawnLetter(Transform* /*parent*/, bool /*flip*/) { return nullptr; }
};

}  // namespace zeno
