#include "track/transition_level_title.h"

#include <glm/geometric.hpp>

#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace zeno {

float TransitionLevelTitle::AlphaAtDistance(float distance) {
  return math::InverseLerp(FADE_START, FADE_END, distance);
}

void TransitionLevelTitle::OnCreated() {
  if (!canvas) canvas = &transform();
  if (!canvasGroup) canvasGroup = canvas;
}

void TransitionLevelTitle::OnLateFrame() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // The camera as drawn this frame, so the title faces the view the player sees.
  canvas->SetRotation(math::Euler(math::ToEuler(camera->viewRotation()).x, 0, 0));
  alpha = AlphaAtDistance(glm::distance(canvasGroup->position(), camera->viewPosition()));
  if (applyAlpha) applyAlpha(alpha);
}

}  // namespace zeno
