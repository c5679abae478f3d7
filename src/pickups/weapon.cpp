#include "pickups/weapon.h"

#include "pickups/weapon_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "registry/the.h"
#include "track/prop.h"

namespace zeno {

void Weapon::Kill() {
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
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(true);
}

void Weapon::Disappear() {
  active = false;
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(false);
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
