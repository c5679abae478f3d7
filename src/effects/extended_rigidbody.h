#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/physics/collision_listener.h"
#include "platform/random/random.h"
#include "platform/scene/component.h"

namespace zeno {

class Collider;
class RigidBody;
class Template;

// A body that answers its solid hits: the first feedback set whose range admits the hit's force
// plays a sound at the contact, takes an effect from the pool there and pulses the device. Its
// own random stream picks clips, pitches and effects, so hits never shift the race's draws.
class ExtendedRigidbody : public Component, public CollisionListener {
 public:
  enum class ImpactVibration { None = 0, Small = 1, Medium = 2, Large = 3 };

  class CollisionFeedback {
   public:
    std::string Name;
    float minImpact = 0;
    float maxImpact = 5;
    std::vector<AudioClipRef> sounds;
    float volume = 1;
    float randomPitch = 0;
    std::vector<const Template*> effectTemplates;
    bool alignEffectToSurface = false;
    ImpactVibration vibrationType = ImpactVibration::None;

    // Both bounds at or below 0 take any force; otherwise it must lie strictly between them.
    bool Admits(float force) const;
  };

  static constexpr float SOUND_MIN_DISTANCE = 4;
  // Below this the effect's forward has no direction along the surface and it is not turned.
  static constexpr float MIN_ALIGN_LENGTH = 0.02f;

  bool sleeping = false;
  float maxAngularVelocity = 60;
  std::vector<CollisionFeedback> collisionSets;
  RigidBody* rb = nullptr;
  Collider* col = nullptr;

  // The set a hit of this force fires, or null.
  const CollisionFeedback* SetFor(float force) const;
  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void OnCreated() override;

 private:
  void Feedback(const CollisionFeedback& set, const Collision& collision, float force);
  RandomStream random_{0xb0d1};
};

// Moves its body's centre of mass once, before the first frame.
class CenterMass : public Component {
 public:
  glm::vec3 massCenter{0};
  RigidBody* rb = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace zeno
