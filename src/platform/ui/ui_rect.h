#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_mesh.h"

namespace zeno {

class UiCanvasGroup;
class UiGraphic;
class UiLayoutGroup;
class UiSelectable;

// The rectangle of a UI object, laid out inside its parent's: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size added to the anchors' span, an offset of the
// pivot from the anchors, and a local scale and rotation about the pivot. Units are canvas units,
// y up. Sibling order is draw order: later siblings draw over earlier ones.
//
// Animators write the `anim*` layer on top, so a clip never loses the layout it animates.
class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, anticlockwise
  // Children are drawn and hit only inside this rectangle (scroll areas, masks).
  bool clipChildren = false;

  glm::vec2 animOffset{0, 0};
  glm::vec2 animScale{1, 1};
  float animRotation = 0;
  float animAlpha = 1;
  Color animTint{1, 1, 1, 1};

  // --- builders
  UiRect& Anchor(glm::vec2 min, glm::vec2 max);
  UiRect& Anchor(glm::vec2 at) { return Anchor(at, at); }
  // Fills the parent, less the margins (left, bottom, right, top).
  UiRect& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  UiRect& Pivot(glm::vec2 p) {
    pivot = p;
    return *this;
  }
  UiRect& Size(glm::vec2 s) {
    sizeDelta = s;
    return *this;
  }
  UiRect& At(glm::vec2 p) {
    anchoredPosition = p;
    return *this;
  }
  void ResetAnimation();

  // --- results of the last layout
  // The rectangle in its own space: from -pivot × size to (1 - pivot) × size.
  glm::vec2 size() const { return size_; }
  glm::vec2 localMin() const { return -pivot * size_; }
  glm::vec2 localMax() const { return (glm::vec2(1) - pivot) * size_; }
  // Its own space to canvas units.
  const UiMatrix& toCanvas() const { return toCanvas_; }
  glm::vec2 CanvasCenter() const { return toCanvas_.Apply((localMin() + localMax()) * 0.5f); }
  // The axis-aligned bounds on the canvas of the rectangle as drawn.
  void CanvasBounds(glm::vec2& min, glm::vec2& max) const;
  // The point in this rectangle's own space (relative to its pivot) of a canvas point.
  glm::vec2 CanvasToLocal(glm::vec2 canvas) const;
  // The anchored position that puts this rectangle's pivot on a canvas point.
  glm::vec2 AnchoredPositionFor(glm::vec2 canvasPoint) const;
  // The rectangle of the parent UI object, or null at the canvas root.
  UiRect* parentRect() const;

  // Lays this rectangle out inside the parent's rectangle; called by the canvas for every visible
  // object from the root down.
  void Layout(const UiMatrix& parentToCanvas, glm::vec2 parentMin, glm::vec2 parentSize);
  // Scales the laid-out rectangle about its pivot (a pressed button's look).
  void ScaleLayout(float s) { toCanvas_ = toCanvas_ * UiMatrix::Scale(glm::vec2(s)); }
  // Sets the result directly (the canvas root).
  void SetLayout(const UiMatrix& toCanvas, glm::vec2 size);

  // The UI parts on this object, found once and again whenever its components change.
  struct Parts {
    UiCanvasGroup* group = nullptr;
    UiSelectable* selectable = nullptr;
    UiLayoutGroup* layoutGroup = nullptr;
    std::vector<UiGraphic*> graphics;
  };
  const Parts& parts();

 private:
  glm::vec2 size_{0, 0};
  glm::vec2 parentOrigin_{0, 0};
  UiMatrix parentToCanvas_;
  UiMatrix toCanvas_;
  Parts parts_;
  size_t partsFor_ = static_cast<size_t>(-1);
};

// Fades a subtree and decides whether it answers touches.
class UiCanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  // False: touches pass through this subtree as if it were not there.
  bool blocksRaycasts = true;
};

// Orders its children top to bottom by their preferred heights (UiLayoutElement, else their own
// height), so an animated height makes the rows below move smoothly.
class UiLayoutGroup : public Component {
 public:
  float spacing = 0;
  float paddingTop = 0;
  // Applies the arrangement to the children's anchors and offsets.
  void Arrange(UiRect& self);
};

// A row's height for the layout group above it; negative: the row's own height.
class UiLayoutElement : public Component {
 public:
  float preferredHeight = -1;
};

}  // namespace zeno
