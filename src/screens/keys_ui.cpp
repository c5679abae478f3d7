/*
 * Shows the collected keys as a row of slots and flies a new key from its place in the world to
 * its slot. The saved key count decides which slots are filled. A flight runs as a sequence on a
 * temporary object under the canvas; on landing it destroys that object, refreshes the row and
 * lets the slot play its collect effect.
 */
#include "screens/keys_ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/key_indicator.h"
#include "screens/ui_random.h"

namespace zeno {

void KeysUI::Show() {
  gameObject().SetActive(true);
  RefreshKeys();
}

void KeysUI::Hide(bool useAnimation) {
  if (useAnimation) {
    if (!gameObject().activeInHierarchy()) return;
    if (UiAnimator* a = animator.get()) a->SetTrigger(HIDE_TRIGGER);
    StartSequence(HideAfter());
    return;
  }
  // The flying key hangs under the canvas, not under this object, so it has to be hidden
  // separately.
  if (UiRect* key = animatedKeyObject_.get()) key->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

Task KeysUI::HideAfter() {
  co_await Wait::Seconds(0.15);
  gameObject().SetActive(false);
}

void KeysUI::RefreshKeys() {
  const int keys = Var::gameSaveData.keyCount;
  // Slots fill from the left: a count of 2 fills slots 0 and 1.
  for (size_t i = 0; i < keyIndicators.size(); ++i)
    if (KeyIndicator* k = keyIndicators[i].get()) k->SetInstaInactive(static_cast<int>(i) < keys);
}

void KeysUI::PlayKeyAddAnimation(glm::vec3 startPosition, int keyID) {
  if (!gameObject().activeInHierarchy() || keyIndicators.empty()) return;
  // Clamped to the row: with 3 slots, an ID of 7 lands in slot 2 and -1 in slot 0.
  StartSequence(FlyKey(startPosition, std::clamp(keyID, 0, static_cast<int>(keyIndicators.size()) - 1)));
}

Task KeysUI::FlyKey(glm::vec3 startPosition, int keyID) {
  UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
  if (!canvas) co_return;
  GameObject& object = engine().CreateObject("KeyUI", &canvas->gameObject().transform());
  UiRect& rect = object.AddComponent<UiRect>();
  rect.Size({110, 110});
  UiImage& image = object.AddComponent<UiImage>();
  image.shape = UiImage::Shape::Icon;
  image.icon = UiIcon::Key;
  image.raycastTarget = false;
  animatedKeyObject_ = &rect;
  Ref<UiRect> key(&rect);

  // Centred canvas coordinates: the viewport point times the canvas size, less half of it.
  const glm::vec2 half = canvas->size() * 0.5f;
  // Without a main camera the key starts at the canvas centre.
  glm::vec2 start(0);
  if (Camera* cam = Camera::main()) {
    const glm::vec3 v = cam->WorldToViewportPoint(startPosition);
    // On a canvas 1000 wide, a viewport x of 0.25 becomes 250 - 500 = -250.
    start = glm::vec2(v.x, v.y) * canvas->size() - half;
  }
  rect.anchoredPosition = start;
  co_await Wait::Seconds(0.5);

  RandomStream& random = UiRandom();
  const float travel = random.Range(0.6f, 0.7f);
  const float offset = random.Range(150.0f, 250.0f);
  // The path bows towards the far side: a key starting left of centre or on it swings right.
  const glm::vec2 side = start.x <= 0 ? glm::vec2(1, 0) : glm::vec2(-1, 0);
  KeyIndicator* slot = keyIndicators[static_cast<size_t>(keyID)].get();
  UiRect* slotRect = slot ? slot->gameObject().GetComponent<UiRect>() : nullptr;
  // With no slot rect the key ends where it began.
  const glm::vec2 target = slotRect ? slotRect->CanvasCenter() - half : start;
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    UiRect* r = key.get();
    // If the key object is gone, the flight ends without the refresh or collect effect.
    if (!r) co_return;
    t = std::min(1.0f, t + Time::deltaTime() / travel);
    // Eases in and out: a quarter of the time covers about 0.16 of the way. The sideways sine is
    // zero at both ends, so the bow does not shift the landing point.
    const float s = t * t * (3 - 2 * t);
    r->anchoredPosition =
        start + (target - start) * s + side * offset * std::sin(std::numbers::pi_v<float> * t);
  }
  if (UiRect* r = key.get()) engine().Destroy(r->gameObject());
  // Comes before Collect because the refresh rebinds the slot's animator. The saved count must
  // already include this key for its slot to appear filled.
  RefreshKeys();
  if (KeyIndicator* k = keyIndicators[static_cast<size_t>(keyID)].get()) k->Collect();
}

}  // namespace zeno
