#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "registry/power_up_type.h"

namespace zeno {

class GameObject;
class Template;
class Transform;

// A point in a content where a pickup appears when the content is created. The base spawns
// nothing; the pickup kinds override Spawn. Every draw takes the engine's generator, seeded for
// generated levels, so a level shows the same pickups on every attempt.
class ObjectSpawner : public Component {
 public:
  // Returns the created object, or null.
  virtual GameObject* Spawn(Transform* /*parent*/, bool /*flip*/) { return nullptr; }

  // Hides the spawner and creates a copy of `objectTemplate` at a world point under `parent` (the
  // spawner's own parent when null).
  GameObject& InstantiateObject(const Template& objectTemplate, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent);
};

// Marks a coin or gem.
class CurrencyObjectSpawner : public ObjectSpawner {
 public:
  enum class SpawnCurrencyType { Random = 0, Coin = 1, Gem = 2 };
  SpawnCurrencyType currencyType = SpawnCurrencyType::Coin;

  GameObject* Spawn(Transform* parent, bool flip) override;
};

// Marks a chest key: one appears from the key level on while the player holds fewer than three.
class KeyObjectSpawner : public ObjectSpawner {
 public:
  static constexpr int MAX_HELD_KEYS = 3;
  float position = 0;

  GameObject* Spawn(Transform* parent, bool flip) override;
};

// Marks a power-up (or a letter offer), drawn by the remote configuration's weights among the
// unlocked kinds.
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

  GameObject* Spawn(Transform* parent, bool flip) override;
  // Tries to offer a letter here; null when none was placed.
  virtual GameObject* SpawnLetter(Transform* parent, bool flip);

  // The weight of a kind: its configured weight when unlocked, else 0.
  static float GetPowerUpWeight(PowerUpType type);
  // Lightning weighs more when the player rides the lightning bundle's vehicle or rider (or both).
  static float GetLightningStrikeWeight();
  // No letter may be offered: the challenge is not available or the word needs no more letters.
  static bool LetterChallengeDisabled();
  // The kind a random spawner draws for a value r in [0, total) of these weights; Generic when
  // nothing can be drawn.
  static PowerUpType DrawnType(const Probs& weights, bool letterDisabled, float r);

 private:
  GameObject* Create(const Template& pickupTemplate, Transform* parent, bool flip);
};

}  // namespace zeno
