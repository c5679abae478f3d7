#include "pickups/magnet_power_up.h"

#include <cstddef>
#include <limits>

#include "config/orvo_game_config.h"
#include "pickups/currency_item.h"
#include "pickups/gem.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "registry/the.h"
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
  framesDrawn_ = Service<FrameDrawing>().drawsFrames();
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
  if (!AimIsRead()) {
    if (PiecesHaveCurrency()) PullReachableCurrency();
    return;
  }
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

bool MagnetPowerUp::AimIsRead() const {
  // The player's pulled coins fly to its centre point, which turns with the aim, and one that the
  // magnet lets go of mid-flight stays where it was: that aim counts in every run. Anyone else's
  // aim is only a look.
  return framesDrawn_ || ownerPawn == The::player.get();
}

template <class Visit>
void MagnetPowerUp::ForEachCandidate(Visit visit) const {
  const TrackPiece* current = ownerPawn->currentTrackPiece;
  const TrackPiece* next = HasCurrency(current->nextTrackPiece) ? current->nextTrackPiece : nullptr;
  // Walked by index up to the sizes they have now: a pull that ends at once may collect a coin, and
  // nothing it sets off may reach the items walked.
  const std::size_t own = current->currencyitems.size();
  const std::size_t ahead = next ? next->currencyitems.size() : 0;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  auto offer = [&](CurrencyItem* candidate) {
    if (!candidate) return;
    if (config.magnetCollectGems != 1 && dynamic_cast<Gem*>(candidate)) return;
    visit(*candidate);
  };
  for (std::size_t i = 0; i < own; ++i)
    offer(current->currencyitems[i]);
  for (std::size_t i = 0; i < ahead; ++i)
    offer(next->currencyitems[i]);
}

MagnetPowerUp::Reach MagnetPowerUp::ReachAlongPath() const {
  const Transform& path = *ownerPawn->pathSpace;
  const glm::vec3 forward = path.forward();
  return Reach{forward, path.position() + forward * OrvoGameConfig::Current().magnetRange};
}

void MagnetPowerUp::Reach::PullIfWithin(CurrencyItem& candidate, const glm::vec3& at) const {
  // Everything up to the range ahead is pulled, whatever lies behind the pawn included.
  if (glm::dot(forward, at - limit) <= 0 && !candidate.distanceCollecting) candidate.DistanceCollect();
}

void MagnetPowerUp::PullReachableCurrency() {
  if (!ownerPawn->currentTrackPiece || !ownerPawn->pathSpace) return;
  const Reach reach = ReachAlongPath();
  ForEachCandidate([&reach](CurrencyItem& candidate) {
    if (!candidate.gameObject().activeInHierarchy()) return;
    reach.PullIfWithin(candidate, candidate.transform().position());
  });
}

CurrencyItem* MagnetPowerUp::CollectNearestCurrency() {
  const TrackPiece* current = ownerPawn ? ownerPawn->currentTrackPiece : nullptr;
  if (!current || !ownerPawn->pathSpace || !pivotTransform) return nullptr;
  const Reach reach = ReachAlongPath();
  const glm::vec3 pivot = pivotTransform->position();
  float bestDistance = std::numeric_limits<float>::infinity();
  CurrencyItem* best = nullptr;
  ForEachCandidate([&](CurrencyItem& candidate) {
    if (!candidate.gameObject().activeInHierarchy()) return;
    const glm::vec3 at = candidate.transform().position();
    reach.PullIfWithin(candidate, at);
    const float d = glm::distance(at, pivot);
    if (d < bestDistance && d < MAX_MAGNET_VIEWDISTNCE) {
      bestDistance = d;
      best = &candidate;
    }
  });
  return best;
}

}  // namespace zeno
