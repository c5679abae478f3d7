/*
 * Strikes around the player as soon as the pickup is collected, whichever pawn touched it. The
 * scattered bolts along the track are a show with no effect on who is hit: victims come from the
 * pawn lists of the track pieces near the player. HitOpponentsInList then kills each eligible
 * rival and credits the player.
 */
#include "pickups/lightning_strike_item.h"

#include "pickups/pickup_feedback.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/race_sound_requests.h"
#include "registry/the.h"
#include "track/track.h"
#include "track/track_piece.h"
#include "track/world.h"

namespace zeno {
namespace {

// Draws points in the enclosing cube and keeps the first one inside the sphere, which gives an
// even spread without crowding the centre. About 52% of draws pass, so reaching the zero fallback
// after 32 attempts is very unlikely; the bound just guarantees an end.
glm::vec3 RandomInsideUnitSphere() {
  for (int attempt = 0; attempt < 32; ++attempt) {
    const glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1) return p;
  }
  return glm::vec3(0);
}

}  // namespace

void LightningStrikeItem::Collect(Pawn& pawn) {
  if (!canCollect || collected) return;
  PowerupItem::Collect(pawn);
  pickup_feedback::PlayPickupSound(*this, pawn, "collectLightningStrike");
  LightningStrike();
}

void LightningStrikeItem::LightningStrike() {
  Player* player = The::player.get();
  if (!player) return;
  if (GameCamera* camera = The::camera.get()) camera->Shake(0.7f, 3, 10);
  RaceEffects& effects = Service<RaceEffects>();
  Service<RaceSoundRequests>().PlaySound("lightningHit", glm::vec3(0), false);

  World* world = The::world.get();
  Track* track = world ? world->track : nullptr;
  const int count = Random::Range(7, 10);
  for (int i = 0; i < count; ++i) {
    // Bolts march ahead from the player, each with its own jitter: bolt 2 lands 27 to 33 units
    // further along.
    const float along =
        player->position.z + BOLT_SPACING * static_cast<float>(i) + Random::Range(-BOLT_JITTER, BOLT_JITTER);
    const float side = Random::Range(-BOLT_SPREAD, BOLT_SPREAD);
    // Checked after both offsets are drawn, so a bolt uses up the same random numbers with or
    // without a track.
    if (!track) continue;
    // The sideways offset is turned by the track's rotation, which keeps it across the track in
    // bends.
    const Track::PointOnTrack point = track->GetPointAtPosition(along);
    effects.PlayEffect("lightningStrike", point.position + point.rotation * glm::vec3(side, 0, 0),
                       point.rotation);
  }

  // The strike reaches from one piece behind the player to two ahead. Without a current piece
  // nobody is hit, and a missing next piece ends the reach there.
  TrackPiece* current = player->currentTrackPiece;
  if (!current) return;
  HitOpponentsInList(current->pawns);
  if (player->previousTrackPiece) HitOpponentsInList(player->previousTrackPiece->pawns);
  TrackPiece* next = player->nextTrackPiece;
  if (!next) return;
  HitOpponentsInList(next->pawns);
  if (next->nextTrackPiece) HitOpponentsInList(next->nextTrackPiece->pawns);
}

void LightningStrikeItem::HitOpponentsInList(const std::vector<Pawn*>& pawnList) {
  Player* player = The::player.get();
  if (!player) return;
  // Death may move pawns between pieces' lists: walk a copy.
  const std::vector<Pawn*> pawns = pawnList;
  for (Pawn* pawn : pawns) {
    if (!pawn || pawn == player || pawn->dead || !pawn->gameObject().activeInHierarchy()) continue;
    pawn->Death(RandomInsideUnitSphere() * 0.25f, Pawn::DeathType::Explosion, player);
    // With the player at z 100, a rival at 90 gets a bolt of its own and one at 89 dies without
    // it.
    if (pawn->position.z >= player->position.z - OWN_BOLT_BEHIND)
      Service<RaceEffects>().PlayEffect(
          "lightningStrike", pawn->transform().position() + glm::vec3(0, 0.1f, 0), glm::quat(1, 0, 0, 0));
  }
}

}  // namespace zeno
