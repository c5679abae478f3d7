#include "screens/key_indicator.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_rect.h"
#include "racers/race_sound_requests.h"

namespace zeno {

void KeyIndicator::SetActive() {
  if (UiRect* a = active.get()) a->gameObject().SetActive(true);
  if (UiAnimator* a = animator.get()) a->SetTrigger("Active");
}

void KeyIndicator::SetInactive() {
  if (UiRect* a = active.get()) a->gameObject().SetActive(false);
  if (UiAnimator* a = animator.get()) a->SetTrigger("Inactive");
}

void KeyIndicator::SetInstaInactive(bool isActive) {
  if (UiRect* a = active.get()) a->gameObject().SetActive(isActive);
  if (UiRect* i = inActive.get()) i->gameObject().SetActive(true);
  if (!isActive)
    if (UiAnimator* a = animator.get()) a->SetTrigger("InactiveIdle");
}

void KeyIndicator::Collect() {
  if (UiAnimator* a = animator.get()) a->SetTrigger("Collect");
  Service<RaceSoundRequests>().PlaySound("countChestKey", {}, false);
}

}  // namespace zeno
