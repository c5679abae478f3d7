/*
 * Eases a wheel's spin speed towards a target picked from the pawn's state and turns the nodes; a
 * pawn neither accelerating nor grounded lets it run down to 0.
 */
#include "racers/wheel.h"

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/pawn_skin.h"

namespace zeno {

void Wheel::OnCreated() {
  myTrans = &transform();
}

void Wheel::UpdateGraphics(float dt) {
  const Pawn* pawn = skinOwner ? skinOwner->pawnOwner : nullptr;
  if (!pawn) return;
  float target = 0, rate = AIR_RATE * dt;
  if (pawn->accelerating) {
    target = DRIVE_SPIN_SPEED;
    rate = DRIVE_RATE * dt;
  } else if (pawn->grounded) {
    target = pawn->velocity.z * ROLL_SPIN_PER_SPEED;
    rate = ROLL_RATE * dt;
  }
  // At 60 frames a second a driven wheel's rate is 20 / 60, so from rest the first frame reaches
  // about 667.
  spinSpeed = math::Lerp(spinSpeed, target, rate);
  // Kept within a turn so a long race does not wear the angle's precision away.
  spin = math::Repeat(spin + spinSpeed * spinMultiplier * dt, 360.0f);
  if (wheelTransform) wheelTransform->SetLocalRotation(math::Euler(spin, 0, 0));
  if (turning && myTrans) myTrans->SetLocalRotation(math::Euler(0, pawn->turnAmount, 0));
}

}  // namespace zeno
