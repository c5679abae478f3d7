#include "screens/currency_effects_holder.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_world_follower.h"
#include "racers/player.h"
#include "registry/the.h"

namespace zeno {

void CurrencyEffectsHolder::Refresh() {
  UiWorldFollower* follower = worldToCanvasRect.get();
  if (!follower) return;
  if (Player* player = The::player.get()) follower->target = &player->gameObject();
  follower->Refresh();
}

}  // namespace zeno
