#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiRect;
class UiText;

// The rectangle of every character of a plain label, in the label's own space, rebuilt whenever the
// label is laid out again. Rich text is not measured: the list is emptied and a warning logged.
class TextCharPosition : public Component {
 public:
  struct CharRect {
    float xMin, yMin, xMax, yMax;
    float width() const { return xMax - xMin; }
  };

  Ref<UiText> text;
  std::vector<CharRect> charLocalPoints;
  int listVersion = 0;

  // Reads the label's last layout if it changed since the last call.
  void Update();

 protected:
  void OnLateFrame() override { Update(); }

 private:
  int seenMeshVersion_ = -1;
};

// Covers the characters of a word up to `value` (fractional: part of the next one) with an image.
class TextCharFillUp : public Component {
 public:
  Ref<UiRect> fillUpImage;
  Ref<TextCharPosition> charPosition;
  float value = 0;

  void Refresh(bool force = false);

 protected:
  void OnLateFrame() override { Refresh(); }

 private:
  float lastValue_ = -1;
  int localCharListVersion_ = -1;
};

// Completed characters sit under `staticImage`; the one being completed fades in under
// `colorBlendImage`.
class TextCharColorBlend : public Component {
 public:
  Ref<UiRect> staticImage;
  Ref<UiRect> colorBlendImage;
  Ref<TextCharPosition> charPosition;
  float value = 0;
  float outlineValue = 0;

  void Refresh(bool force = false);

 protected:
  void OnLateFrame() override { Refresh(); }

 private:
  float lastValue_ = -1;
  int localCharListVersion_ = -1;
};

// Places a rectangle over a horizontal span of the label's own space (its parent is the label).
void PlaceSpan(UiRect& rect, float xMin, float width);

}  // namespace zeno
