/*
 * Counts a collected power-up towards the race's cap and clears the track's others once it is
 * reached; without game logic only the base collection happens.
 */
#include "pickups/powerup_item.h"

#include "config/orvo_game_config.h"
#include "pickups/track_pickup_service.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {

void PowerupItem::Collect(Pawn& pawn) {
  Item::Collect(pawn);
  GameLogic* logic = The::gameLogic.get();
  if (!logic) return;
  logic->powerUpsCollected += 1;
  if (auto* service = context().Find<TrackPickupService>()) service->RecordPowerUp(type);
  // The count has already risen, so with a cap of 3 the third pickup triggers the hiding.
  if (logic->powerUpsCollected < OrvoGameConfig::Current().powerUpCollectCap) return;
  World* world = The::world.get();
  if (world && world->track) world->track->HideAllPowerUps(parentTrackPieceContent);
}

}  // namespace zeno
