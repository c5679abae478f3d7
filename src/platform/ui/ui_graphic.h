#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/math/bit_cast.h"
#include "platform/render/color.h"
#include "platform/render/screen_draw_list.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_icon.h"

namespace zeno {

class Texture;
class UiCanvas;
class UiMesh;
class UiRect;

// Everything a graphic's triangles are built from, as words compared bit for bit.
struct UiLookKey {
  std::vector<std::uint32_t> words;

  void Clear() { words.clear(); }
  UiLookKey& Add(float v) {
    words.push_back(BitCast<std::uint32_t>(v));
    return *this;
  }
  UiLookKey& Add(int v) {
    words.push_back(static_cast<std::uint32_t>(v));
    return *this;
  }
  UiLookKey& Add(bool v) { return Add(v ? 1 : 0); }
  UiLookKey& Add(glm::vec2 v) { return Add(v.x).Add(v.y); }
  UiLookKey& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  UiLookKey& Add(const void* p) {
    const auto bits = reinterpret_cast<std::uintptr_t>(p);
    words.push_back(static_cast<std::uint32_t>(bits));
    words.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32));
    return *this;
  }
  bool operator==(const UiLookKey& other) const = default;
};

// Something a UI object draws inside its rectangle. The canvas calls Populate with the mesh set to
// the rectangle's own space.
class UiGraphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Touches on this graphic stop here (and reach the nearest selectable above it).
  bool raycastTarget = true;

  // `tint` carries the alpha and colour of the groups, animators and selectables above.
  virtual void Populate(UiMesh& mesh, UiRect& rect, const Color& tint) = 0;
  // Adds to `key` everything besides the rectangle, its place on screen and the tint that Populate
  // builds from, so the canvas can keep the triangles while none of it changes (most of the UI,
  // most frames). False: built anew every frame (a graphic that draws what its fields do not say).
  virtual bool LookKey(UiRect& /*rect*/, UiLookKey& /*key*/) { return false; }

 private:
  friend class UiCanvas;
  // The triangles of the last build, in screen pixels, and what they were built from.
  struct MeshCache {
    bool valid = false;
    UiLookKey key;
    glm::vec2 origin{0};
    std::vector<ScreenDrawList::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ScreenDrawList::Piece> pieces;
  };
  MeshCache meshCache_;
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
  bool LookKey(UiRect& rect, UiLookKey& key) override;

 private:
  void Face(UiMesh& mesh, glm::vec2 min, glm::vec2 max, const Color& bottom, const Color& top);
};

}  // namespace zeno
