/*
 * Projects a world point through the camera onto the canvas each drawn frame and moves the
 * rectangle there; without a rectangle, canvas or camera it leaves everything as it was.
 */
#include "platform/ui/ui_world_follower.h"

#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

void UiWorldFollower::OnLateFrame() {
  // Only a drawn frame shows where the widget sits.
  if (Service<FrameDrawing>().drawsFrames()) Refresh();
}

void UiWorldFollower::Refresh() {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
  Camera* cam = camera ? camera.get() : Camera::main();
  if (!rect || !canvas || !cam) return;
  const glm::vec3 world = target ? target->transform().position() : worldPoint;
  glm::vec2 at{0};
  const bool inFront = canvas->WorldToCanvas(*cam, world, at);
  // Hiding goes through alpha alone, so the next refresh can show the widget again.
  rect->animAlpha = inFront ? 1.0f : 0.0f;
  rect->anchoredPosition = rect->AnchoredPositionFor(at);
}

}  // namespace zeno
