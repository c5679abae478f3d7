/*
 * Turns a hit or a break into effects and sounds: effect objects are switched on here, while
 * blowing apart and playing go to services. Breaks share one time stamp on the game state object,
 * so many props breaking together don't pile up their sounds.
 */
#include "track/prop_skin.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "registry/the.h"
#include "session/game_logic.h"
#include "track/track_effects.h"
#include "track/track_sound_requests.h"
#include "track/world.h"

namespace zeno {

void PropSkin::Break(const glm::vec3& force) {
  if (breakEffect) {
    if (World* world = The::world.get(); world && world->garbageHolder)
      breakEffect->transform().SetParent(world->garbageHolder, true);
    breakEffect->SetActive(true);
    Service<TrackEffects>().BlowUp(*breakEffect, force);
    if (GameLogic* logic = The::gameLogic.get())
      logic->FlashRenderers(breakEffect->GetComponentsInChildren<MeshRenderer>());
  }
  if (breakSound.empty()) return;
  // Without a game state object there is no stamp to keep, and every break sounds.
  if (GameLogic* logic = The::gameLogic.get()) {
    const float now = Time::time();
    // With the last sound at 10.0 s, a break at 10.2 s is silent and one at 10.3 s sounds. A
    // silent break leaves the stamp alone, so a steady run of breaks can't mute itself for good.
    if (now <= logic->lastPlayedDestroySoundTime + DESTROY_SOUND_INTERVAL) return;
    logic->lastPlayedDestroySoundTime = now;
  }
  Service<TrackSoundRequests>().PlaySound(breakSound, transform().position(), true);
}

void PropSkin::Impact() {
  if (!isActiveAndEnabled()) return;
  if (!impactSound.empty())
    Service<TrackSoundRequests>().PlaySound(impactSound, transform().position(), true);
  if (impactEffect) impactEffect->SetActive(true);
}

}  // namespace zeno
