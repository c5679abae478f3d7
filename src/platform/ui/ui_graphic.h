#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_icon.h"

namespace zeno {

class Texture;
class UiMesh;
class UiRect;

// Something a UI object draws inside its rectangle. The canvas calls Populate with the mesh set to
// the rectangle's own space.
class UiGraphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Touches on this graphic stop here (and reach the nearest selectable above it).
  bool raycastTarget = true;

  // `tint` carries the alpha and colour of the groups, animators and selectables above.
  virtual void Populate(UiMesh& mesh, UiRect& rect, const Color& tint) = 0;
};

// A region of a texture: an image from our own atlas.
struct UiSprite {
  std::shared_ptr<Texture> texture;
  glm::vec2 uvMin{0, 0};
  glm::vec2 uvMax{1, 1};
};

// A filled shape: a plain or rounded rectangle, a circle, an icon or a sprite, tinted, with an
// optional gradient, outline, raised lip and drop shadow, and partly filled linearly or radially.
class UiImage : public UiGraphic {
 public:
  enum class Shape { Rect, Rounded, Circle, Icon, Sprite };
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Shape shape = Shape::Rect;
  float cornerRadius = 0;
  UiIcon icon = UiIcon::None;
  UiSprite sprite;
  // Colour of the top edge when `gradient`; `color` is the bottom.
  bool gradient = false;
  Color topColor{1, 1, 1, 1};
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  // A raised look: a darker lip of this depth below the face.
  float depth = 0;
  Color depthColor{0, 0, 0, 0.35f};
  bool shadow = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Horizontal: from the right; vertical: from the top; radial: clockwise from the top.
  bool fillFromEnd = false;

  void Populate(UiMesh& mesh, UiRect& rect, const Color& tint) override;

 private:
  void Face(UiMesh& mesh, glm::vec2 min, glm::vec2 max, const Color& bottom, const Color& top);
};

}  // namespace zeno
