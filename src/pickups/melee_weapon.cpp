/*
 * Turns a sword's touch into a kill, crediting combo and sword-kill record when the player owns
 * it. Kill comes last because the owner and its system are used until then.
 */
#include "pickups/melee_weapon.h"

#include "pickups/track_pickup_service.h"
#include "pickups/weapon_system.h"
#include "platform/scene/transform.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {

void MeleeWeapon::HitPawn(Pawn& pawn) {
  if (!active || !pawn.driving || pawn.dead || !ownerPawn) return;
  Player* player = The::player.get();
  const bool byPlayer = player && ownerPawn == player;
  if (byPlayer) player->AddCombo(1);
  if (ownerSystem) ownerSystem->PlaySound("swordSwing", transform().position());
  if (GameCamera* camera = The::camera.get()) camera->Shake(0.2f, 0.2f, 10);
  // An owner moving at 30 along z throws the victim with (0, 10, 3).
  pawn.Death(ownerPawn->worldSpaceVelocity * 0.1f + glm::vec3(0, 10, 0), Pawn::DeathType::Explosion,
             ownerPawn);
  if (auto* service = byPlayer ? context().Find<TrackPickupService>() : nullptr) service->RecordSwordKill();
  Kill();
}

}  // namespace zeno
