#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_mesh.h"

namespace zeno {

class Camera;
class GameObject;
class UiRect;
class UiSelectable;

// The root of a UI: lays out the rectangles beneath it, draws them over the 3D view in sibling
// order, and turns touches into presses, drags and clicks. Canvas units come from a reference
// portrait phone screen scaled to fit the real one whole, so a layout made for the reference fits
// 540 × 1170, 720 × 1280 and a landscape window alike (the canvas grows on the long side).
//
// Without a renderer (headless) the tree still lays out and answers touches and Press, so tests
// and the headless runner work the screens exactly as a player would.
class UiCanvas : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1080;
  static constexpr float REFERENCE_HEIGHT = 1920;
  // A touch that travels this far (canvas units) is a drag, no longer a tap.
  static constexpr float DRAG_THRESHOLD = 24;

  // Whether each graphic's triangles are kept between frames and added again while nothing they
  // came from changed (false: all built anew every frame, to measure what keeping them saves).
  bool keepMeshes = true;

  // Pixels per canvas unit, and the canvas size in its units.
  float scale() const;
  glm::vec2 size() const;
  glm::ivec2 screenSize() const;

  UiRect& root();
  // Lays the tree out now (drawing does it every frame; hit tests use the last layout).
  void UpdateLayout();

  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / scale(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scale(); }
  // The canvas point over a world point seen by `camera`; false when it is behind the camera.
  bool WorldToCanvas(const Camera& camera, const glm::vec3& world, glm::vec2& canvas) const;

  // The topmost touchable graphic at a canvas point, and the selectable it belongs to.
  UiRect* HitTest(glm::vec2 canvasPoint) const;
  UiSelectable* SelectableAt(glm::vec2 canvasPoint, bool* interactable = nullptr) const;
  // The UI object of that name beneath this canvas that is shown (active in its hierarchy); a path
  // "Parent/Child" names an object below another.
  GameObject* FindShown(std::string_view name) const;
  // FindShown for several plain names (no paths) from one walk: found[i] is the first shown object
  // called names[i], or null. For callers that look for many widgets every frame.
  void FindShown(const std::vector<std::string_view>& names, std::vector<GameObject*>& found) const;
  // Taps the widget called `name` at its centre, as a finger would: false (logged) when it is not
  // shown, another widget covers it, or it is not interactable.
  bool Press(std::string_view name);

  // Lays the tree out and adds what it draws to `list`, as before every drawn frame.
  void DrawInto(ScreenDrawList& list);

  // Draw calls' worth of what the last frame queued: quads of the UI, for measurements.
  int lastQuadCount() const { return lastQuads_; }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  struct Hit {
    UiRect* rect;
    UiSelectable* selectable;
    bool interactable;
    bool clipped;
    glm::vec4 clip;  // min x, min y, max x, max y in canvas units
  };
  struct Walk {
    Color tint;
    bool interactable;
    bool blocks;
    bool clipped;
    glm::vec4 clip;
    UiSelectable* selectable;
  };
  void Visit(UiRect& rect, const Walk& walk, UiMesh* mesh);
  // Populates the graphic, or adds the triangles it built last time when nothing they came from
  // has changed (moved only: moved with it).
  void Draw(UiGraphic& graphic, UiMesh& mesh, UiRect& rect, const Color& tint);
  void VisitChildren(UiRect& rect, const Walk& walk, UiMesh* mesh);
  void Lay(UiMesh* mesh);
  void HandlePointer();
  const Hit* TopHit(glm::vec2 canvasPoint) const;

  std::vector<Hit> hits_;
  Ref<UiSelectable> pressed_;
  Ref<UiSelectable> dragTarget_;
  glm::vec2 downAt_{0};
  glm::vec2 lastAt_{0};
  bool dragging_ = false;
  int lastQuads_ = 0;
  UiLookKey key_;
  float pixelScale_ = 1;
};

}  // namespace zeno
