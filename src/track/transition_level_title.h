#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace zeno {

class Transform;

// The title sign of a bonus level: it faces the camera's pitch and fades in with distance, unseen
// within FADE_START of the camera and fully shown beyond FADE_END.
class TransitionLevelTitle : public Component {
 public:
  static constexpr float FADE_START = 20;
  static constexpr float FADE_END = 40;

  // The canvas that turns; its own transform when not set.
  Transform* canvas = nullptr;
  // Where the distance is measured from; the canvas when not set.
  Transform* canvasGroup = nullptr;
  // The group's opacity, updated every frame; the UI group takes it through applyAlpha.
  float alpha = 0;
  std::function<void(float)> applyAlpha;

  static float AlphaAtDistance(float distance);

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
};

}  // namespace zeno
