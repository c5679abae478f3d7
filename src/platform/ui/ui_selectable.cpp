/*
 * Works out how a widget looks in its current state and moves toggles and sliders to new values.
 * The setters store the value and update the visuals before telling listeners, so a listener reads
 * the new state.
 */
#include "platform/ui/ui_selectable.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

Color UiSelectable::LookTint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : Color(1, 1, 1, 1);
}

float UiSelectable::LookScale() const {
  return interactable && pressed_ ? pressedScale : 1.0f;
}

void UiToggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  // Done even when the state is unchanged, because the first frame calls this to bring the mark in
  // line with it.
  if (UiRect* mark = checkmark.get()) mark->gameObject().SetActive(on);
  if (changed && notify) onValueChanged.Invoke(on);
}

void UiSlider::SetValue(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  const bool changed = value != value_;
  value_ = value;
  Place();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void UiSlider::SetFromPoint(glm::vec2 canvasPoint) {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect || rect->size().x <= 0) return;
  const glm::vec2 local = rect->CanvasToLocal(canvasPoint);
  // Measured from the left edge: local x 20 with the edge at -100 and a width of 200 gives 0.6.
  // Points beyond the ends are clamped by SetValue.
  SetValue((local.x - rect->localMin().x) / rect->size().x);
}

void UiSlider::Place() {
  if (UiRect* f = fill.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = value_;
  }
  if (UiRect* h = handle.get()) h->anchorMin.x = h->anchorMax.x = value_;
}

}  // namespace zeno
