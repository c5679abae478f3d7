#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiImage;
class UiText;

// A full-screen overlay that swallows every touch, with an optional message, while something
// must not be interrupted (a reward flying to the counter).
class InteractivityBlocker : public Component {
 public:
  Ref<UiText> blockerText;
  Ref<UiImage> blockerImage;

  void Show(const std::string& text, float blockerOpacity);
  void Hide();
  bool shown() const;
};

}  // namespace zeno
