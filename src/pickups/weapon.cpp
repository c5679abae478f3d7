/*
 * Handles one carried weapon's use and look. HitProp breaks a prop and, for the player, spends the
 * weapon through Kill, which reports to the owning system. Appear and Disappear run Grow as a
 * sequence remembered in look_, so a new one stops the one before; Appear does not arm the weapon.
 */
#include "pickups/weapon.h"

#include <algorithm>

#include "pickups/weapon_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "registry/the.h"
#include "track/prop.h"

namespace zeno {

void Weapon::Kill() {
  // An unarmed weapon is passed over, so a second Kill does not report it again.
  if (!active) return;
  active = false;
  gameObject().SetActive(false);
  if (ownerSystem) ownerSystem->RemoveWeapon(*this);
}

void Weapon::Hide() {
  active = false;
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(false);
}

void Weapon::Appear() {
  if (!graphicsHolder) return;
  graphicsHolder->gameObject().SetActive(true);
  if (look_ != 0) StopSequence(look_);
  look_ = StartSequence(Grow(0, 1, false));
}

void Weapon::Disappear() {
  active = false;
  if (!graphicsHolder) return;
  if (look_ != 0) StopSequence(look_);
  // Starts from the present size, so a sword caught half grown does not jump.
  look_ = StartSequence(Grow(graphicsHolder->localScale().x, 0, true));
}

Task Weapon::Grow(float from, float to, bool hideAfter) {
  // The look only: a sword is armed or not by `active`, whatever its size on screen.
  for (float t = 0; t < 1;) {
    t = std::min(1.0f, t + Time::deltaTime() / APPEAR_SECONDS);
    // Smoothstep, slow at both ends: t of 0.25 gives 0.156, and 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    graphicsHolder->SetLocalScale(glm::vec3(from + (to - from) * eased));
    co_await Wait::NextFrame();
  }
  look_ = 0;
  if (hideAfter) graphicsHolder->gameObject().SetActive(false);
}

void Weapon::HitProp(Prop& prop) {
  // A sword still appearing cannot hit, props included.
  if (!active || !prop.breakable) return;
  Player* player = The::player.get();
  if (player && ownerPawn == player) {
    if (GameCamera* camera = The::camera.get()) camera->Shake(0.3f, 0.3f, 10);
    player->AddCombo(1);
    Kill();
  }
  if (ownerPawn) prop.Break(ownerPawn->worldSpaceVelocity, ownerPawn);
}

}  // namespace zeno
