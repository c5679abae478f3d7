/*
 * Turns anchors, pivot and offsets into a size and a matrix to canvas units, and answers questions
 * about the result. Layout works from the parent's matrix and rectangle, so parents must be laid
 * out before their children. Bounds and point conversions read what the last layout stored;
 * changed anchors or offsets show there only after the next one. Arrange writes its rows' anchors
 * and offsets, so it has to run before those rows are laid out.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {

UiRect& UiRect::Anchor(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
  return *this;
}

UiRect& UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With left 10 and right 30 in a parent 100 wide, the size is 100 - 40 = 60 and the centre moves
  // by -10 to 40, so the rectangle spans 10 to 70.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}

void UiRect::ResetAnimation() {
  animOffset = {0, 0};
  animScale = {1, 1};
  animRotation = 0;
  animAlpha = 1;
  animTint = {1, 1, 1, 1};
}

void UiRect::Layout(const UiMatrix& parentToCanvas, glm::vec2 parentMin, glm::vec2 parentSize) {
  const glm::vec2 amin = parentMin + anchorMin * parentSize;
  const glm::vec2 amax = parentMin + anchorMax * parentSize;
  // Margins wider than the parent would give a negative size; it stops at zero.
  size_ = glm::max(amax - amin + sizeDelta, glm::vec2(0));
  parentOrigin_ = amin + (amax - amin) * pivot;
  parentToCanvas_ = parentToCanvas;
  // Read right to left: scale, then rotate, both about the pivot at the local origin, then move
  // the pivot to its place in the parent. Another order would make the offset turn or scale with
  // the rectangle.
  toCanvas_ = parentToCanvas * UiMatrix::Translate(parentOrigin_ + anchoredPosition + animOffset) *
              UiMatrix::Rotate(localRotation + animRotation) * UiMatrix::Scale(localScale * animScale);
}

void UiRect::SetLayout(const UiMatrix& toCanvas, glm::vec2 size) {
  size_ = size;
  parentOrigin_ = {0, 0};
  parentToCanvas_ = UiMatrix{};
  toCanvas_ = toCanvas;
}

void UiRect::CanvasBounds(glm::vec2& min, glm::vec2& max) const {
  const glm::vec2 lo = localMin();
  const glm::vec2 hi = localMax();
  const glm::vec2 corners[4] = {toCanvas_.Apply(lo), toCanvas_.Apply({hi.x, lo.y}), toCanvas_.Apply(hi),
                                toCanvas_.Apply({lo.x, hi.y})};
  min = max = corners[0];
  for (glm::vec2 c : corners) {
    min = glm::min(min, c);
    max = glm::max(max, c);
  }
}

glm::vec2 UiRect::CanvasToLocal(glm::vec2 canvas) const {
  glm::vec2 local{0};
  toCanvas_.Inverse(canvas, local);
  return local;
}

glm::vec2 UiRect::AnchoredPositionFor(glm::vec2 canvasPoint) const {
  glm::vec2 inParent{0};
  parentToCanvas_.Inverse(canvasPoint, inParent);
  // Undoes the parent's matrix and then the anchor point, the reverse of Layout's translation.
  // animOffset is not subtracted, so a running animation still shifts the result.
  return inParent - parentOrigin_;
}

UiRect* UiRect::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

const UiRect::Parts& UiRect::parts() {
  const auto& components = gameObject().components();
  if (partsFor_ == components.size()) return parts_;
  partsFor_ = components.size();
  parts_ = Parts{};
  // With several of one kind the last one wins, except graphics, which are all kept in component
  // order.
  for (const auto& c : components) {
    if (auto* g = dynamic_cast<UiCanvasGroup*>(c.get())) parts_.group = g;
    if (auto* s = dynamic_cast<UiSelectable*>(c.get())) parts_.selectable = s;
    if (auto* l = dynamic_cast<UiLayoutGroup*>(c.get())) parts_.layoutGroup = l;
    if (auto* g = dynamic_cast<UiGraphic*>(c.get())) parts_.graphics.push_back(g);
  }
  return parts_;
}

void UiLayoutGroup::Arrange(UiRect& self) {
  float y = paddingTop;
  for (Transform* child : gameObject().transform().children()) {
    GameObject& row = child->gameObject();
    if (!row.activeSelf()) continue;
    UiRect* rect = row.GetComponent<UiRect>();
    if (!rect) continue;
    float height = rect->sizeDelta.y;
    if (const auto* element = row.GetComponent<UiLayoutElement>(); element && element->preferredHeight >= 0)
      height = element->preferredHeight;
    // Only the vertical values are written, so a row keeps its own horizontal layout. With padding
    // 10, spacing 5 and a first row 40 high, the rows' tops sit at -10 and -55.
    rect->anchorMin.y = rect->anchorMax.y = 1;
    rect->pivot.y = 1;
    rect->anchoredPosition.y = -y;
    y += height + spacing;
  }
  (void)self;
}

}  // namespace zeno
