/*
 * Scrolls a content rectangle vertically inside a clipped window. Dragging and gliding both go
 * through SetScrollOffset, which keeps the offset in range and writes it to the content. Dragging
 * also records a speed, which OnFrame uses up once the finger has lifted.
 */
#include "platform/ui/ui_scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

void UiScrollArea::OnCreated() {
  if (UiRect* self = gameObject().GetComponent<UiRect>()) self->clipChildren = true;
}

void UiScrollArea::SetContentHeight(float height) {
  if (UiRect* c = content.get()) {
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, std::max(0.0f, height)};
  }
  // Clamps the old offset again, since shorter content may no longer reach that far.
  SetScrollOffset(offset_);
}

float UiScrollArea::maxOffset() const {
  const UiRect* self = gameObject().GetComponent<UiRect>();
  const UiRect* c = content.get();
  if (!self || !c) return 0;
  // Uses the window's laid-out size: content 900 high in a window of 600 scrolls up to 300.
  // Content that fits does not scroll.
  return std::max(0.0f, c->sizeDelta.y - self->size().y);
}

void UiScrollArea::SetScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  if (UiRect* c = content.get()) c->anchoredPosition.y = offset_;
}

void UiScrollArea::PointerDown(glm::vec2 /*at*/) {
  dragging_ = true;
  velocity_ = 0;
  lastDragTime_ = Time::unscaledTime();
}

bool UiScrollArea::Drag(glm::vec2 /*at*/, glm::vec2 delta) {
  const float now = Time::unscaledTime();
  // Two drags can arrive at the same clock reading; the floor of a millisecond avoids dividing by
  // zero.
  const float dt = std::max(1e-3f, now - lastDragTime_);
  lastDragTime_ = now;
  SetScrollOffset(offset_ + delta.y);
  velocity_ = delta.y / dt;
  return std::abs(delta.y) > 0;
}

void UiScrollArea::PointerUp(glm::vec2 /*at*/) {
  dragging_ = false;
  if (Time::unscaledTime() - lastDragTime_ > FLICK_WINDOW) velocity_ = 0;
}

void UiScrollArea::OnFrame() {
  if (dragging_ || velocity_ == 0) return;
  const float dt = Time::unscaledDeltaTime();
  SetScrollOffset(offset_ + velocity_ * dt);
  // Raising the rate to the elapsed time makes the slowing independent of frame rate: two steps of
  // 0.5 s multiply to the same factor as one of 1 s.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::abs(velocity_) < 1 || offset_ <= 0 || offset_ >= maxOffset()) velocity_ = 0;
}

}  // namespace zeno
