/*
 * Measures a label's characters and lays images over them to show progress through a word.
 * TextCharPosition rebuilds the rectangles and raises listVersion; the fill and the colour blend
 * compare that number and their own value with the last ones seen, and do no work when neither
 * changed. Both place their images through PlaceSpan.
 */
#include "screens/text_char_position.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace zeno {

void TextCharPosition::Update() {
  UiText* label = text.get();
  const int version = label ? label->meshVersion() : -1;
  if (version == seenMeshVersion_) return;
  // Recorded before the early exits, so a rich text label logs its warning once per layout and not
  // every frame.
  seenMeshVersion_ = version;
  charLocalPoints.clear();
  ++listVersion;
  if (!label || !label->isActiveAndEnabled() || label->charRects().empty()) return;
  if (label->usedRichText()) {
    log::Warning("TextCharPosition doesn't support Rich Text");
    return;
  }
  for (const auto& [lo, hi] : label->charRects())
    charLocalPoints.push_back({lo.x, lo.y, hi.x, hi.y});
}

// Anchoring to the parent's pivot makes x = 0 here the zero of the label's own space, so character
// positions can be used unchanged. Only the horizontal values are touched.
void PlaceSpan(UiRect& rect, float xMin, float width) {
  const UiRect* parent = rect.parentRect();
  const glm::vec2 origin = parent ? parent->pivot : glm::vec2(0.5f);
  rect.anchorMin.x = rect.anchorMax.x = origin.x;
  rect.pivot.x = 0;
  rect.anchoredPosition.x = xMin;
  rect.sizeDelta.x = std::max(0.0f, width);
}

void TextCharFillUp::Refresh(bool force) {
  TextCharPosition* chars = charPosition.get();
  UiRect* image = fillUpImage.get();
  if (!chars || !image) return;
  if (!force && value == lastValue_ && chars->listVersion == localCharListVersion_) return;
  lastValue_ = value;
  localCharListVersion_ = chars->listVersion;
  const auto& r = chars->charLocalPoints;
  const int n = static_cast<int>(r.size());
  if (n == 0) {
    PlaceSpan(*image, 0, 0);
    return;
  }
  const float v = std::clamp(value, 0.0f, static_cast<float>(n));
  const int i = static_cast<int>(std::floor(v));
  // Whole characters count with the gaps after them, then a share of the current one. With
  // characters 10 wide, gaps of 2 and value 1.5, the width is 12 + 0.5 * 10 = 17.
  const float width = i < n ? r[i].xMin - r[0].xMin + (v - i) * r[i].width() : r[n - 1].xMax - r[0].xMin;
  PlaceSpan(*image, r[0].xMin, width);
}

void TextCharColorBlend::Refresh(bool force) {
  TextCharPosition* chars = charPosition.get();
  UiRect* still = staticImage.get();
  UiRect* blend = colorBlendImage.get();
  if (!chars || !still || !blend) return;
  if (!force && value == lastValue_ && chars->listVersion == localCharListVersion_) return;
  lastValue_ = value;
  localCharListVersion_ = chars->listVersion;
  const auto& r = chars->charLocalPoints;
  const int n = static_cast<int>(r.size());
  if (n == 0) return;
  const float o = outlineValue;
  const float v = std::clamp(value, 0.0f, static_cast<float>(n));
  const int i = static_cast<int>(std::floor(v));
  // The space between character k - 1 and character k. Spans meet in the middle of it, so the two
  // images neither overlap nor leave a slit.
  auto gap = [&](int k) { return (k < n ? r[k].xMin : 0.0f) - r[k - 1].xMax; };
  const float staticStart = r[0].xMin - o;
  if (i == 0) {
    PlaceSpan(*blend, r[0].xMin - o, o + r[0].width() + gap(1) / 2);
    PlaceSpan(*still, staticStart, 0);
  } else if (i < n - 1) {
    const float start = r[i - 1].xMax + gap(i) / 2;
    PlaceSpan(*blend, start, gap(i) / 2 + r[i].width() + gap(i + 1) / 2);
    PlaceSpan(*still, staticStart, start - staticStart);
  } else if (i == n - 1) {
    const float start = r[i - 1].xMax + gap(i) / 2;
    PlaceSpan(*blend, start, gap(i) / 2 + r[i].width() + o);
    PlaceSpan(*still, staticStart, start - staticStart);
  } else {
    PlaceSpan(*blend, r[n - 1].xMax + o, 0);
    PlaceSpan(*still, staticStart, r[n - 1].xMax + o - staticStart);
  }
  // The fraction is the opacity: at value 2.25 the third character is covered at alpha 0.25. At
  // the full value the blend has no width, so its alpha is left alone.
  if (i < n)
    for (UiGraphic* g : blend->gameObject().GetComponents<UiGraphic>())
      g->color.a = v - static_cast<float>(i);
}

}  // namespace zeno
