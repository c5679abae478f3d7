#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/ref.h"
#include "platform/ui/ui_graphic.h"

namespace zeno {

class Camera;
class GameObject;

// A small 3D scene shown inside a UI rectangle: a racer in a shop cell, a prize turning in a
// pop-up. The view's own camera looks at what stands on its stage and draws it with the scene's
// renderer, in the UI's draw order, into the rectangle: panels behind it show around the model and
// widgets after it draw over it. What stands on the stage lives on Camera::UI_MODEL_LAYER, which
// the scene's own cameras leave out, and goes with the view when its screen closes.
//
// Headless the stage is built and turns as in the window; only the drawing is left out.
class UiModelView : public UiGraphic {
 public:
  float fieldOfView = 30;
  // Where the camera stands and what it looks at, from the stage's origin: by default a racer
  // standing on the origin and facing +z, seen whole from the front and a little to its side.
  glm::vec3 cameraOffset{-3.0f, 2.0f, 5.8f};
  glm::vec3 lookAt{0, 1.1f, 0};
  // Degrees a second the stage turns about its vertical axis (real time, so it turns while the
  // game is paused); 0 holds it still.
  float spinSpeed = 0;

  UiModelView() { raycastTarget = false; }

  // The objects shown: put them under this (their layer is set when they are drawn).
  GameObject& stage();
  Camera& camera();
  // Replaces what the stage shows with a copy of what `source` looks like now: its active meshes
  // and materials with their placements, nothing else (no bodies, colliders or behaviours), so the
  // copy never takes part in the race. Returns the copy's root.
  GameObject& ShowCopyOf(const GameObject& source);
  // Removes everything from the stage.
  void Clear();

  void Populate(UiMesh& mesh, UiRect& rect, const Color& tint) override;

 protected:
  void OnFrame() override;

 private:
  void Build();

  Ref<GameObject> stage_;
  Ref<Camera> camera_;
  float spin_ = 0;
};

}  // namespace zeno
