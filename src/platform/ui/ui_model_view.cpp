/*
 * Shows 3D objects inside a UI rectangle through a camera of the view's own. Stage and camera are
 * made on first use, side by side under one holder, so turning the stage leaves the camera where
 * it is. The frame step only advances the turn; Populate then places the camera, fits its viewport
 * to the rectangle and hands it to the mesh's draw list. Accessors go through Build, so callers
 * need no set-up call.
 */
#include "platform/ui/ui_model_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace zeno {
namespace {

// Recurses depth first and copies local placements, so the copy keeps its proportions under a new
// parent. An object without an enabled renderer and a mesh still gets its empty node, because its
// children hang from that placement. An inactive child is left out with its whole subtree.
void CopyLook(const GameObject& from, GameObject& to) {
  to.transform().SetLocalPosition(from.transform().localPosition());
  to.transform().SetLocalRotation(from.transform().localRotation());
  to.transform().SetLocalScale(from.transform().localScale());
  const auto* renderer = from.GetComponent<MeshRenderer>();
  const auto* filter = from.GetComponent<MeshFilter>();
  if (renderer && renderer->enabled() && filter && filter->sharedMesh()) {
    to.AddComponent<MeshFilter>(filter->sharedMesh());
    to.AddComponent<MeshRenderer>().SetSharedMaterials(renderer->sharedMaterials());
  }
  for (const Transform* child : from.transform().children()) {
    const GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    CopyLook(c, to.engine().CreateObject(c.name(), &to.transform()));
  }
}

}  // namespace

void UiModelView::Build() {
  if (stage_ && camera_) return;
  GameObject& holder = engine().CreateObject("ModelStage", &gameObject().transform());
  stage_ = &engine().CreateObject("Stage", &holder.transform());
  GameObject& eye = engine().CreateObject("ModelCamera", &holder.transform());
  Camera& c = eye.AddComponent<Camera>();
  c.SetDrawnByUi(true);
  c.SetCullingMask(1 << Camera::UI_MODEL_LAYER);
  // Clears depth but not colour, so what the UI has already drawn stays visible around the model.
  c.SetClearFlags(Camera::ClearFlags::DepthOnly);
  camera_ = &c;
}

GameObject& UiModelView::stage() {
  Build();
  return *stage_;
}

Camera& UiModelView::camera() {
  Build();
  return *camera_;
}

GameObject& UiModelView::ShowCopyOf(const GameObject& source) {
  // Must come before the copy is created: Clear hides and destroys whatever stands on the stage at
  // that moment.
  Clear();
  GameObject& copy = engine().CreateObject(source.name(), &stage().transform());
  CopyLook(source, copy);
  // The root's place and turn in its old parent mean nothing here, so it goes to the stage's
  // origin, unrotated. Its scale is kept.
  copy.transform().SetLocalPosition(glm::vec3(0));
  copy.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  copy.SetLayerRecursively(Camera::UI_MODEL_LAYER);
  return copy;
}

void UiModelView::Clear() {
  // Hidden at once: the destroy waits for the frame's end, and the old look must not show beside
  // the new one in the frame that replaces it.
  for (Transform* child : stage().transform().children()) {
    child->gameObject().SetActive(false);
    engine().Destroy(child->gameObject());
  }
}

void UiModelView::OnFrame() {
  if (spinSpeed == 0 || !stage_) return;
  // The remainder keeps the angle small however long the view stays open: 350 plus a step of 20
  // gives 10, not 370.
  spin_ = std::fmod(spin_ + spinSpeed * Time::unscaledDeltaTime(), 360.0f);
  stage_->transform().SetLocalRotation(glm::angleAxis(glm::radians(spin_), glm::vec3(0, 1, 0)));
}

void UiModelView::Populate(UiMesh& mesh, UiRect& rect, const Color& tint) {
  if (tint.a * color.a < 0.5f) return;  // a 3D view cannot fade; it shows once its screen is mostly in
  Camera& c = camera();
  if (const Renderer* renderer = engine().Get<Renderer>())
    c.SetScreenSize(renderer->screenWidth(), renderer->screenHeight());
  // Repeated at each draw because callers may have put new objects under the stage since the last
  // one, and the camera sees only this layer.
  stage_->SetLayerRecursively(Camera::UI_MODEL_LAYER);
  const UiMatrix& m = mesh.transform();
  const glm::vec2 lo = rect.localMin();
  const glm::vec2 hi = rect.localMax();
  // A rotated rectangle has no fixed lowest corner, so the bounds grow over its four transformed
  // corners.
  glm::vec2 min = m.Apply(lo);
  glm::vec2 max = min;
  for (glm::vec2 p : {m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})}) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  const float width = static_cast<float>(c.screenWidth());
  const float height = static_cast<float>(c.screenHeight());
  if (max.x - min.x < 1 || max.y - min.y < 1 || width <= 0 || height <= 0) return;
  // The viewport is in fractions of the screen: x from 100 to 300 on a screen 1000 wide gives a
  // start of 0.1 and a width of 0.2.
  c.SetRect({min.x / width, min.y / height, (max.x - min.x) / width, (max.y - min.y) / height});
  c.SetFieldOfView(fieldOfView);
  const glm::vec3 forward = lookAt - cameraOffset;
  c.transform().SetLocalPosition(cameraOffset);
  // With the camera on its target there is no direction to look in, so the last rotation stays.
  if (glm::length(forward) > 1e-4f) c.transform().SetLocalRotation(math::LookRotation(forward));
  mesh.list().AddView(c);
}

}  // namespace zeno
