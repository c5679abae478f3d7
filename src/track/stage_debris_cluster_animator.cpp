/*
 * Sways a set of pieces on sine waves. Rest places and random paces are taken once on creation;
 * each frame then computes positions afresh from them and the game time, so no error builds up.
 */
#include "track/stage_debris_cluster_animator.h"

#include <cmath>

#include "platform/random/random.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace zeno {

void StageDebrisClusterAnimator::OnCreated() {
  pieces_.clear();
  for (Transform* piece : pieceTransforms) {
    if (!piece) continue;
    DebrisPiece debris;
    debris.transform = piece;
    debris.originalPosition = piece->localPosition();
    debris.originalRotation = piece->localRotation();
    debris.timeOffset = Random::Range(0.0f, 1.0f);
    debris.bobHeight = Random::Range(0.5f, 1.0f);
    debris.speed = Random::Range(0.2f, 1.0f);
    pieces_.push_back(debris);
  }
}

glm::vec3 StageDebrisClusterAnimator::BobbedPosition(const DebrisPiece& piece, float time) {
  float s = std::sin(piece.timeOffset + time * piece.speed);
  float lift = s * piece.bobHeight;
  // A piece resting at x = 10 and lifted by 0.5 shifts by 0.5 * 10 * -0.03 = -0.15, so it leans
  // inwards on the way up and outwards on the way down.
  return piece.originalPosition + glm::vec3(lift * piece.originalPosition.x * SIDEWAYS_DRIFT, lift, 0);
}

void StageDebrisClusterAnimator::OnFrame() {
  float time = Time::time();
  for (const DebrisPiece& piece : pieces_)
    piece.transform->SetLocalPosition(BobbedPosition(piece, time));
}

}  // namespace zeno
