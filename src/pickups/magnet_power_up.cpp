#include "pickups/magnet_power_up.h"

#include <limits>
#include <vector>

#include "config/orvo_game_config.h"
#include "pickups/currency_item.h"
#include "pickups/gem.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "track/track_piece.h"

namespace zeno {
namespace {

const glm::vec3 AIM_OFFSET(0, 2.5f, 1.2f);
const glm::vec3 REST_OFFSET(1, 2.5f, 1);

bool HasCurrency(const TrackPiece* piece) {
  return piece && !piece->currencyitems.empty();
}

}  // namespace

void MagnetPowerUp::Setup(Pawn& owner) {
  PowerUp::Setup(owner);
  Appear();
  const float duration = OrvoGameConfig::Current().magnetDuration;
  // A duration of zero or less keeps the magnet until it is replaced, or the race ends for its pawn.
  if (duration > 0) timeout_ = StartSequence(Expire(duration));
}

void MagnetPowerUp::Appear() {
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(true);
}

void MagnetPowerUp::Disappear() {
  disappearing = true;
}

void MagnetPowerUp::Hide() {
  if (graphicsHolder) graphicsHolder->gameObject().SetActive(false);
}

Task MagnetPowerUp::Expire(float duration) {
  co_await Wait::Seconds(duration);
  Disappear();
  co_await Wait::Seconds(REMOVE_DELAY);
  timeout_ = 0;
  if (ownerPawn) ownerPawn->RemoveMagnet();
}

bool MagnetPowerUp::PiecesHaveCurrency() const {
  const TrackPiece* current = ownerPawn ? ownerPawn->currentTrackPiece : nullptr;
  if (!current) return false;
  return HasCurrency(current) || HasCurrency(current->nextTrackPiece);
}

void MagnetPowerUp::OnLateFrame() {
  if (!ownerPawn || !pivotTransform) return;
  CurrencyItem* nearest = PiecesHaveCurrency() ? CollectNearestCurrency() : nullptr;
  if (nearest) {
    const glm::vec3 toward = nearest->transform().position() - pivotTransform->position();
    if (glm::dot(toward, toward) > 1e-8f) targetRotation = math::LookRotation(glm::normalize(toward));
    targetPosition = math::Euler(0, math::ToEuler(targetRotation).y, 0) * AIM_OFFSET;
  } else {
    const glm::quat path = ownerPawn->pathSpace ? ownerPawn->pathSpace->rotation() : glm::quat(1, 0, 0, 0);
    targetRotation = path * ownerPawn->pathLocalRotation;
    targetPosition = REST_OFFSET;
  }
  const float dt = Time::deltaTime();
  pivotTransform->SetLocalPosition(math::Lerp(pivotTransform->localPosition(), targetPosition, dt * 10));
  pivotTransform->SetRotation(
      math::Slerp(pivotTransform->rotation(), targetRotation, std::min(1.0f, dt * 5)));
}

CurrencyItem* MagnetPowerUp::CollectNearestCurrency() {
  const TrackPiece* current = ownerPawn ? ownerPawn->currentTrackPiece : nullptr;
  if (!current || !ownerPawn->pathSpace || !pivotTransform) return nullptr;
  std::vector<CurrencyItem*> candidates = current->currencyitems;
  if (HasCurrency(current->nextTrackPiece))
    candidates.insert(candidates.end(), current->nextTrackPiece->currencyitems.begin(),
                      current->nextTrackPiece->currencyitems.end());

  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const Transform& path = *ownerPawn->pathSpace;
  const glm::vec3 forward = path.forward();
  const glm::vec3 reachLimit = path.position() + forward * config.magnetRange;
  const glm::vec3 pivot = pivotTransform->position();
  float bestDistance = std::numeric_limits<float>::infinity();
  CurrencyItem* best = nullptr;
  for (CurrencyItem* candidate : candidates) {
    if (!candidate) continue;
    if (config.magnetCollectGems != 1 && dynamic_cast<Gem*>(candidate)) continue;
    const glm::vec3 at = candidate->transform().position();
    if (!candidate->gameObject().activeInHierarchy()) continue;
    // Everything up to the range ahead is pulled, whatever lies behind the pawn included.
    if (glm::dot(forward, at - reachLimit) <= 0 && !candidate->distanceCollecting)
      candidate->DistanceCollect();
    const float d = glm::distance(at, pivot);
    if (d < bestDistance && d < MAX_MAGNET_VIEWDISTNCE) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

}  // namespace zeno
