/*
 * Runs a pickup from its first touch to its deactivation. Collect sets `collected` and starts a
 * flight to the pawn, while Disappear clears `canCollect` and starts a shrink on the spot; both
 * sequences advance once per frame and end by deactivating the object. Collect refuses as soon as
 * either flag says so, which keeps a second touch from starting another flight.
 */
#include "pickups/item.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/game_camera.h"
#include "racers/pawn.h"
#include "registry/the.h"

namespace zeno {

void Item::OnCreated() {
  canCollect = true;
  framesDrawn_ = Service<FrameDrawing>().drawsFrames();
}

void Item::Collect(Pawn& pawn) {
  if (!canCollect || collected) return;
  collected = true;
  StartSequence(CollectSequence(Ref<Pawn>(&pawn)));
}

Task Item::CollectSequence(Ref<Pawn> pawn) {
  const glm::vec3 start = transform().position();
  float t = 0;
  while (t < 1) {
    // The flight takes a third of a second. `t` can overshoot 1 on the last step, so the clamped
    // copy is what ends exactly on the target at scale 0.3.
    t += Time::deltaTime() * 3;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // With no pawn left to follow, the item stays put but still shrinks and is deactivated.
    if (Pawn* owner = pawn.get()) {
      const glm::vec3 target = owner->transform().position() + owner->transform().up() * 2.0f;
      const glm::vec3 hop(0, std::sin(clamped * glm::pi<float>()), 0);
      transform().SetPosition(math::Lerp(start, target, clamped) + hop);
    }
    transform().SetLocalScale(glm::vec3(1 - 0.7f * clamped));
    co_await Wait::NextFrame();
  }
  gameObject().SetActive(false);
}

void Item::Disappear() {
  if (!gameObject().activeInHierarchy()) {
    if (!canCollect) return;
    canCollect = false;
    gameObject().SetActive(false);
    return;
  }
  canCollect = false;
  StartSequence(DisappearSequence());
}

Task Item::DisappearSequence() {
  const glm::vec3 scale = transform().localScale();
  float elapsed = 0;
  while (elapsed < disappearDuration) {
    elapsed += Time::deltaTime();
    // With a duration of 0.5, 0.1 seconds elapsed leaves 0.8 of the starting scale.
    const float left = disappearDuration > 0 ? 1 - std::clamp(elapsed / disappearDuration, 0.0f, 1.0f) : 0;
    transform().SetLocalScale(scale * left);
    co_await Wait::NextFrame();
  }
  gameObject().SetActive(false);
}

void Item::LookAtCamera() {
  GameCamera* camera = The::camera.get();
  if (!camera) return;
  const glm::vec3 away = transform().position() - camera->CameraPosition();
  // Too short a vector cannot be normalised, so the old rotation stays.
  if (glm::dot(away, away) < 1e-8f) return;
  transform().SetRotation(math::LookRotation(glm::normalize(away)));
}

}  // namespace zeno
