#pragma once

#include "platform/scene/component.h"
#include "platform/sequence/task.h"

namespace zeno {

class Pawn;
class Prop;
class Transform;
class WeaponSystem;

// One weapon of a carried set: hits only while armed, and is used up by its hit.
class Weapon : public Component {
 public:
  // The visible part.
  Transform* graphicsHolder = nullptr;
  Pawn* ownerPawn = nullptr;
  WeaponSystem* ownerSystem = nullptr;
  // Armed: only an active weapon hits.
  bool active = true;

  virtual void HitPawn(Pawn& /*pawn*/) {}
  // Uses the weapon up: it goes, and its set re-spreads the others.
  virtual void Kill();
  void Hide();
  void Appear();
  void Disappear();
  // Breaks a breakable prop; for the player that uses the weapon up.
  void HitProp(Prop& prop);

  // Seconds a sword takes to grow in and to shrink away.
  static constexpr float APPEAR_SECONDS = 0.15f;

 private:
  Task Grow(float from, float to, bool hideAfter);

  SequenceId look_ = 0;
};

// A weapon with no behaviour of its own.
class ExplosiveWeapon : public Weapon {};

}  // namespace zeno
