/*
 * Builds one key slot and moves its filled key between shown and hidden. The filled key's active
 * flag is the slot's state, and the animator on that same object plays the changes. Hiding takes
 * two steps, a clip and then a delayed switch-off, so the methods that set the state first stop a
 * pending switch-off through hide_.
 */
#include "screens/key_indicator.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "racers/race_sound_requests.h"

namespace zeno {

void KeyIndicator::SetActive() {
  // Otherwise a switch-off still waiting from SetInactive would hide the key just shown.
  StopSequence(hide_);
  if (UiRect* a = active.get()) a->gameObject().SetActive(true);
  if (UiAnimator* a = animator.get()) a->SetTrigger(ACTIVE_TRIGGER);
}

void KeyIndicator::SetInactive() {
  UiAnimator* a = animator.get();
  // With no animator, or while the slot is not visible, the key is switched off directly.
  if (!a || !gameObject().activeInHierarchy()) {
    if (UiRect* key = active.get()) key->gameObject().SetActive(false);
    return;
  }
  a->SetTrigger(DISSAPEAR_TRIGGER);
  // Restarts the delay so that a repeated call leaves one switch-off pending.
  StopSequence(hide_);
  hide_ = StartSequence(HideAfterDissapear());
}

Task KeyIndicator::HideAfterDissapear() {
  // Waits as long as the clip lasts, so the key vanishes when its scale has reached zero.
  co_await Wait::RealSeconds(DISSAPEAR_TIME);
  if (UiRect* key = active.get()) key->gameObject().SetActive(false);
}

void KeyIndicator::SetInstaInactive(bool isActive) {
  StopSequence(hide_);
  if (UiRect* a = active.get()) a->gameObject().SetActive(isActive);
  if (UiRect* i = inActive.get()) i->gameObject().SetActive(true);
  if (UiAnimator* a = animator.get()) {
    a->Rebind();
    if (!isActive) a->SetTrigger(INACTIVE_IDLE_TRIGGER);
  }
}

void KeyIndicator::Collect() {
  if (UiAnimator* a = animator.get()) a->SetTrigger(COLLECT_TRIGGER);
  Service<RaceSoundRequests>().PlaySound("countChestKey", {}, false);
}

// Still true during the 0.3 s in which the key is disappearing.
bool KeyIndicator::filled() const {
  const UiRect* a = active.get();
  return a && a->gameObject().activeSelf();
}

KeyIndicator& KeyIndicator::Build(UiRect& parent, std::string name, float size) {
  using B = UiBuilder;
  UiRect& slot = B::Node(parent, std::move(name));
  slot.Size({size, size});
  KeyIndicator& indicator = slot.gameObject().AddComponent<KeyIndicator>();
  UiImage& empty = B::Icon(slot, "Inactive", UiIcon::Key, size * 0.95f);
  empty.color = UiStyle::KEY_EMPTY;
  empty.raycastTarget = false;
  // Added after the outline so that it covers it. At a slot size of 100 both icons are 95.
  UiImage& full = B::Icon(slot, "Active", UiIcon::Key, size * 0.95f);
  full.raycastTarget = false;
  UiAnimator& animator = full.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(ACTIVE_TRIGGER, UiClips::PopIn(0.3f));
  UiClip gone;
  // The key swells to 1.25 at 0.08 s and then shrinks to nothing, turning and fading as it goes.
  gone.Track(UiProperty::Scale, {{0, 1}, {0.08f, 1.25f}, {DISSAPEAR_TIME, 0}}, UiEase::Smooth);
  gone.Track(UiProperty::Alpha, {{0, 1}, {0.1f, 1}, {DISSAPEAR_TIME, 0}});
  gone.Track(UiProperty::Rotation, {{0, 0}, {DISSAPEAR_TIME, -40}});
  animator.SetClip(DISSAPEAR_TRIGGER, std::move(gone));
  // Also right after "Active": the key is whole from the first frame of the swell.
  UiClip collect = UiClips::Pop(0.45f, 0.35f);
  // Holds alpha at 1 in case this clip cuts the pop-in short.
  collect.Track(UiProperty::Alpha, {{0, 1}, {0.35f, 1}}, UiEase::Linear);
  animator.SetClip(COLLECT_TRIGGER, std::move(collect));
  indicator.inActive = &B::RectOf(empty);
  indicator.active = &B::RectOf(full);
  indicator.animator = &animator;
  return indicator;
}

}  // namespace zeno
