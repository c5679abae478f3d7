#include "track/prop_skin.h"

#include "platform/scene/game_object.h"

namespace zeno {

double PropSkin::lastPlayedDestroySoundTime = -1e9;

PropSkin::Hooks& PropSkin::hooks() {
  static Hooks hooks;
  return hooks;
}

void PropSkin::Break(const glm::vec3& force) {
  Hooks& h = hooks();
  if (breakEffect) {
    if (h.garbageHolder)
      if (Transform* garbage = h.garbageHolder()) breakEffect->transform().SetParent(garbage, true);
    breakEffect->SetActive(true);
    if (h.blowUp) h.blowUp(*breakEffect, force);
    if (h.flash) h.flash(*breakEffect);
  }
  if (breakSound.empty() || !h.clock) return;
  double now = h.clock();
  if (now <= lastPlayedDestroySoundTime + DESTROY_SOUND_INTERVAL) return;
  lastPlayedDestroySoundTime = now;
  if (h.playSound) h.playSound(breakSound, transform().position());
}

void PropSkin::Impact() {
  if (!isActiveAndEnabled()) return;
  Hooks& h = hooks();
  if (!impactSound.empty() && h.playSound) h.playSound(impactSound, transform().position());
  if (impactEffect) impactEffect->SetActive(true);
}

}  // namespace zeno
