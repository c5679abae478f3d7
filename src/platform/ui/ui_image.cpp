/*
 * Turns an image widget's fields into mesh shapes. Populate takes the rect in local units with y
 * upwards, trims it by the fill, then paints back to front: shadow, lip, outline, face. Most
 * layers go through Face, which picks the mesh call for the current shape. LookKey gathers the
 * fields behind the picture, so a new field that changes the drawing belongs there too.
 */
#include <algorithm>

#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"

namespace zeno {

// Only Rect and Rounded blend from bottom to top; the other shapes take the bottom colour alone. A
// sprite without a texture draws nothing.
void UiImage::Face(UiMesh& mesh, glm::vec2 min, glm::vec2 max, const Color& bottom, const Color& top) {
  switch (shape) {
    case Shape::Rect:
      mesh.RoundedRect(min, max, 0, bottom, top);
      return;
    case Shape::Rounded:
      mesh.RoundedRect(min, max, cornerRadius, bottom, top);
      return;
    case Shape::Circle:
      mesh.Ellipse((min + max) * 0.5f, (max - min) * 0.5f, bottom);
      return;
    case Shape::Icon:
      DrawUiIcon(mesh, icon, min, max, bottom);
      return;
    case Shape::Sprite:
      if (sprite.texture) mesh.TexturedQuad(sprite.texture, min, max, sprite.uvMin, sprite.uvMax, bottom);
      return;
  }
}

bool UiImage::LookKey(UiRect& /*rect*/, UiLookKey& key) {
  key.Add(static_cast<int>(shape)).Add(cornerRadius).Add(static_cast<int>(icon)).Add(sprite.texture.get());
  key.Add(sprite.uvMin).Add(sprite.uvMax).Add(color).Add(gradient).Add(topColor).Add(outlineWidth);
  key.Add(outlineColor).Add(depth).Add(depthColor).Add(shadow).Add(static_cast<int>(fillMethod));
  key.Add(fillAmount).Add(fillFromEnd);
  return true;
}

void UiImage::Populate(UiMesh& mesh, UiRect& rect, const Color& tint) {
  glm::vec2 min = rect.localMin();
  glm::vec2 max = rect.localMax();
  if (max.x - min.x <= 0 || max.y - min.y <= 0) return;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const Color bottom = color * tint;
  const Color top = gradient ? topColor * tint : bottom;
  if (bottom.a <= 0.001f && top.a <= 0.001f) return;

  // A radial fill draws a pie and nothing else, whatever the shape. It starts at the top (90
  // degrees) and runs clockwise: fill 0.25 gives a sweep of -90, the upper right quarter.
  // fillFromEnd turns it anticlockwise.
  if (fillMethod == FillMethod::Radial360) {
    if (fill <= 0) return;
    const glm::vec2 centre = (min + max) * 0.5f;
    const float sweep = 360.0f * fill * (fillFromEnd ? -1.0f : 1.0f);
    mesh.Pie(centre, (max - min) * 0.5f, 90, -sweep, bottom);
    return;
  }
  // The box shrinks and the shape is drawn whole inside it, not clipped: a width of 200 at fill
  // 0.25 leaves 50, at the right edge with fillFromEnd.
  if (fillMethod == FillMethod::Horizontal) {
    if (fill <= 0) return;
    const float w = (max.x - min.x) * fill;
    if (fillFromEnd)
      min.x = max.x - w;
    else
      max.x = min.x + w;
  } else if (fillMethod == FillMethod::Vertical) {
    if (fill <= 0) return;
    const float h = (max.y - min.y) * fill;
    if (fillFromEnd)
      min.y = max.y - h;
    else
      max.y = min.y + h;
  }

  // The shadow drops by depth as well, so it still shows below the lip. Of the tint only the alpha
  // goes in: the shadow fades with the widget but keeps its hue.
  if (shadow) {
    const glm::vec2 off(0, -UiStyle::SHADOW_OFFSET - depth);
    Face(mesh, min + off, max + off, UiStyle::SHADOW * Color(1, 1, 1, tint.a),
         UiStyle::SHADOW * Color(1, 1, 1, tint.a));
  }
  if (depth > 0) {
    const Color lip = Color(bottom.r * 0.65f, bottom.g * 0.55f, bottom.b * 0.6f, bottom.a);
    Face(mesh, min - glm::vec2(0, depth), max - glm::vec2(0, depth), lip, lip);
  }
  // The outline is a full shape under the face, so a translucent face lets its colour through. The
  // inner radius shrinks by the width to keep the curves concentric: 12 with an outline of 3 gives
  // 9.
  if (outlineWidth > 0 && shape == Shape::Rounded) {
    mesh.RoundedRect(min, max, cornerRadius, outlineColor * tint);
    const glm::vec2 inset(outlineWidth);
    mesh.RoundedRect(min + inset, max - inset, std::max(0.0f, cornerRadius - outlineWidth), bottom, top);
    return;
  }
  Face(mesh, min, max, bottom, top);
}

}  // namespace zeno
