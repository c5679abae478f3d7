/*
 * Banks a chest key for the player and for no other pawn, then updates which keys and coins the
 * track still shows. The race count and the saved count both rise before Item::Collect starts the
 * sequence, because CollectSequence derives its HUD index from the saved count. That override
 * replaces the base flight to the pawn with a HUD animation.
 */
#include "pickups/key_pickup.h"

#include <algorithm>

#include "config/orvo_game_config.h"
#include "pickups/pickup_feedback.h"
#include "pickups/pickup_hud.h"
#include "pickups/track_pickup_service.h"
#include "platform/math/rotation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/track.h"
#include "track/track_piece_finish.h"
#include "track/world.h"

namespace zeno {

void KeyPickup::Collect(Pawn& pawn) {
  if (&pawn != The::player.get() || !canCollect || collected) return;
  if (GameLogic* logic = The::gameLogic.get()) logic->keysCollected += 1;
  // With 3 keys already saved the count stays at 3, while the race's own count above still rises.
  Var::gameSaveData.keyCount = std::min(Var::gameSaveData.keyCount + 1, MAX_KEYS);
  Item::Collect(pawn);
  if (auto* service = context().Find<TrackPickupService>()) service->RecordKey();

  pickup_feedback::PlayPickupSound(*this, pawn, "collectChestKey");
  pickup_feedback::PlayEffect(*this, pickup_feedback::CollectEffect("coinCollect", "coinLowGraphicsCollect"),
                              transform().position(), glm::quat(1, 0, 0, 0));
  pickup_feedback::LightHaptic(*this);

  World* world = The::world.get();
  Track* track = world ? world->track : nullptr;
  if (!track) return;
  const GameLogic* logic = The::gameLogic.get();
  // This key is already included: under a cap of 2, the first key gives 1 and hides just the
  // finish keys, the second gives 2 and hides them all.
  const int collectedOnTrack = logic ? logic->keysCollected : 0;
  if (collectedOnTrack < OrvoGameConfig::Current().keyCollectCapOnTrack)
    track->HideFinishKeys();
  else
    track->HideAllKeys();
  // A finish key switches the finish piece's coins off; any other key switches them on.
  if (track->finishPiece) track->finishPiece->SetCurrencyActiveStatus(!isFinishKey);
}

Task KeyPickup::CollectSequence(Ref<Pawn> /*pawn*/) {
  const glm::vec3 from = transform().position();
  co_await Wait::NextFrame();
  // The index counts from zero, so a second saved key is passed as 1.
  Service<PickupHud>().PlayKeyAddAnimation(from, Var::gameSaveData.keyCount - 1);
  gameObject().SetActive(false);
}

}  // namespace zeno
