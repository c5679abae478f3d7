#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/ui_animator.h"

namespace zeno {

// The clips every screen shares, so the whole game moves alike.
struct UiClips {
  // Fades and scales in from a little small, overshooting slightly.
  static UiClip PopIn(float duration = 0.28f);
  // Fades out while shrinking a little.
  static UiClip PopOut(float duration = 0.2f);
  static UiClip FadeIn(float duration = 0.2f);
  static UiClip FadeOut(float duration = 0.2f);
  // A quick swell and back: a value changed.
  static UiClip Pop(float amount = 0.2f, float duration = 0.25f);
  // Grows from nothing to full size.
  static UiClip Appear(float duration = 0.25f);
  // Shrinks to nothing.
  static UiClip Disappear(float duration = 0.18f);
  // Swells gently, over and over.
  static UiClip Pulse(float amount = 0.06f, float period = 0.9f);
  // Slides in from `from` (canvas units) to its place, fading in.
  static UiClip SlideIn(glm::vec2 from, float duration = 0.3f);
  static UiClip SlideOut(glm::vec2 to, float duration = 0.25f);
};

}  // namespace zeno
