#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace zeno {

// A normalised rectangle: x, y from the bottom-left, width and height, all in 0..1 of the screen.
struct ViewRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
};

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from its object's position and rotation, looking along the object's forward
// (+z) with its up (+y). Screen points are in pixels from the bottom-left corner of the screen.
// The view is the one drawn: from the object's render pose, so an interpolated camera looks from
// between its last two physics steps and screen points match what the player sees.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };
  static constexpr int ALL_LAYERS = -1;
  // Objects shown inside the UI (a model in a shop cell) live on this layer, which only the cameras
  // of those views draw.
  static constexpr int UI_MODEL_LAYER = 31;
  static constexpr int SCENE_LAYERS = ~(1 << UI_MODEL_LAYER);

  ~Camera() override;

  // Vertical field of view in degrees, kept within 1..179.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // The near plane stays above zero and the far plane beyond the near one.
  void SetNearClipPlane(float distance);
  void SetFarClipPlane(float distance);

  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  const ViewRect& rect() const { return rect_; }
  void SetRect(const ViewRect& rect) { rect_ = rect; }
  // The part of the screen where this view can be seen at all: opaque UI covers the rest, so the
  // renderer draws only inside it (the picture and its projection stay as they are). The whole
  // screen unless narrowed.
  const ViewRect& visiblePart() const { return visiblePart_; }
  void SetVisiblePart(const ViewRect& part) { visiblePart_ = part; }
  // Cameras draw in increasing depth order.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit i set: objects on layer i are drawn.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // A camera drawn only where the UI places it (ScreenDrawList::AddView), never as a view of the
  // scene of its own, and never the main camera.
  bool drawnByUi() const { return drawnByUi_; }
  void SetDrawnByUi(bool drawnByUi) { drawnByUi_ = drawnByUi; }

  // A closed stretch of tunnel around the camera: its walls hide everything outside it but what
  // shows through its far opening (`exit`), and its near opening (`entrance`) lies behind the view.
  // `tube` holds the stretch, walls and inside, in `parts` within `whole`. While one is set,
  // whatever lies wholly outside those boxes is drawn only where the exit shows on screen; the
  // renderer checks both openings against the view it draws and ignores an enclosure they do not
  // fit. All in world space.
  struct Tube {
    Bounds whole;
    std::vector<Bounds> parts;
  };
  struct Enclosure {
    Bounds entrance;
    Bounds exit;
    Tube tube;
  };
  const std::optional<Enclosure>& enclosure() const { return enclosure_; }
  void SetEnclosure(const std::optional<Enclosure>& enclosure) { enclosure_ = enclosure; }

  // The size of the screen this camera draws into; the renderer keeps it up to date.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Where the view is drawn from (the object's render pose).
  glm::vec3 viewPosition() const;
  glm::quat viewRotation() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // x, y in screen pixels; z the distance in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // x, y in 0..1 of this camera's rectangle; z as above.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The world point at screen (x, y) and z units in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The first active, enabled camera tagged "MainCamera" of the current engine, else the first
  // active, enabled camera, else null.
  static Camera* main();
  // Every enabled camera on an active object, of every engine.
  static const std::vector<Camera*>& Active();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::vec2 ViewportOrigin() const;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  ClearFlags clearFlags_ = ClearFlags::Skybox;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  ViewRect rect_;
  ViewRect visiblePart_;
  float depth_ = 0;
  int cullingMask_ = SCENE_LAYERS;
  bool drawnByUi_ = false;
  std::optional<Enclosure> enclosure_;
  int screenWidth_ = 540;
  int screenHeight_ = 1170;
  bool listed_ = false;
};

}  // namespace zeno
