/*
 * Turns a launched body's motion into one of two endings, resting or fallen off, by checking it in
 * each physics step. Landing forgets the body, so another flight needs a new Launch.
 */
#include "racers/thrown_rider.h"

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

void ThrownRider::Launch(RigidBody& body) {
  body_ = &body;
  startHeight_ = transform().position().y;
  stillSteps_ = 0;
  flying_ = true;
  resting_ = fellOff_ = false;
  SetEnabled(true);
}

void ThrownRider::Stop() {
  flying_ = resting_ = fellOff_ = false;
  body_ = nullptr;
  SetEnabled(false);
}

void ThrownRider::OnPhysicsStep() {
  // A body that is not simulated leaves the count as it is.
  if (!flying_ || body_ == nullptr || !body_->simulated()) return;
  if (transform().position().y < startHeight_ - FALL_DEPTH) {
    Land(true);
    return;
  }
  // One step at REST_SPEED or faster puts the count back to 0, so nine slow steps and a bump start
  // the wait over.
  stillSteps_ = glm::length(body_->velocity()) < REST_SPEED ? stillSteps_ + 1 : 0;
  if (stillSteps_ >= REST_STEPS) Land(false);
}

void ThrownRider::Land(bool fellOff) {
  flying_ = false;
  resting_ = !fellOff;
  fellOff_ = fellOff;
  // Out of the world: it meets nothing more and costs nothing until it is seated again.
  for (Collider* collider : gameObject().GetComponents<Collider>())
    collider->SetEnabled(false);
  if (body_) body_->SetEnabled(false);
  body_ = nullptr;
  SetEnabled(false);
  if (fellOff) gameObject().SetActive(false);
}

}  // namespace zeno
