#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/ref.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {

// A vertical list larger than its window: dragging moves `content` (a child anchored to the top),
// a flick keeps it gliding and slowing, and it never runs past either end. Its children are clipped
// to the window. The content's height is set by code.
class UiScrollArea : public UiSelectable {
 public:
  // A finger held still this long before lifting leaves the list still.
  static constexpr float FLICK_WINDOW = 0.05f;

  UiScrollArea() {
    pressedScale = 1;
    pressedTint = Color(1, 1, 1, 1);
  }
  Ref<UiRect> content;
  // Fraction of the gliding speed kept after one second.
  float decelerationRate = 0.135f;

  void SetContentHeight(float height);
  // 0 at the top, up to the content height less the window's.
  float scrollOffset() const { return offset_; }
  float maxOffset() const;
  void SetScrollOffset(float offset);

  void PointerDown(glm::vec2 at) override;
  bool Drag(glm::vec2 at, glm::vec2 delta) override;
  void PointerUp(glm::vec2 at) override;
  bool takesChildDrags() const override { return true; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  float offset_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
  float lastDragTime_ = 0;
};

}  // namespace zeno
