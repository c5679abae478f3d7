#include "screens/currency_effects_holder.h"

#include "platform/render/frame_drawing.h"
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

void CurrencyEffectsHolder::OnLateFrame() {
  // Where the list sits over the player only shows in a drawn frame; a new effect places it itself.
  if (Service<FrameDrawing>().drawsFrames()) Refresh();
}

}  // namespace zeno
