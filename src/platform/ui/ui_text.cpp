/*
 * Turns a string into placed glyph and icon quads, then draws them into a mesh. Rebuild parses the
 * text, tries sizes through LayoutAt when auto-sizing, and commits one layout to the cached quads
 * and character rectangles. LookKey and Populate both call Rebuild first, so whichever runs first
 * does the work and the other reuses it. Colours, shadow and outline are applied in Populate, so
 * changing them needs no new layout.
 */
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_font.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace zeno {
namespace {

// Wider than ICON_SIZE to leave a gap: at size 40 the icon is 40 wide in an advance of 46, 3 on
// each side.
constexpr float ICON_ADVANCE = 1.15f;  // ems
constexpr float ICON_SIZE = 1.0f;
constexpr float ICON_DROP = 0.14f;  // below the baseline

// Words are replaced in list order, so a longer word must come before a shorter one it contains
// ("COINS" before "COIN").
std::string ReplaceIconWords(std::string text, const std::vector<std::pair<std::string, UiIcon>>& words) {
  for (const auto& [word, icon] : words) {
    // An empty word matches at every position, and the loop below would never end.
    if (word.empty()) continue;
    const std::string tag = "<icon=" + std::string(UiIconName(icon)) + ">";
    // The search resumes after the inserted tag, so a word that occurs in its own icon's name is
    // not replaced again.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + tag.size()))
      text.replace(at, word.size(), tag);
  }
  return text;
}

}  // namespace

void UiText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

// Adds up advances without breaking lines or dropping trailing spaces, so it can exceed the width
// LayoutAt finds for the same text.
float UiText::MeasureWidth(std::string_view text, float size, bool bold) {
  const UiFont& font = UiFont::Shared();
  const UiRichText parsed = UiRichText::Parse(text, true);
  float x = 0;
  for (const UiRichChar& c : parsed.chars) {
    const float cs = c.size > 0 ? c.size : c.sizePercent > 0 ? c.sizePercent * size : size;
    x += c.icon != UiIcon::None
             ? ICON_ADVANCE * cs
             : font.Find(bold || c.bold ? UiFont::Face::Bold : UiFont::Face::Regular, c.codePoint).advance *
                   cs;
  }
  return x;
}

// With `commit` false this only measures and leaves the members alone, so Rebuild can try many
// sizes; with true it also stores the layout, centred on the origin. Returns whether the text fits
// the box.
bool UiText::LayoutAt(float size, glm::vec2 box, bool commit) {
  const UiFont& font = UiFont::Shared();
  const float ratio = fontSize > 0 ? size / fontSize : 1;
  const size_t n = parsed_.chars.size();
  std::vector<float> sizes(n);
  std::vector<float> advances(n);
  for (size_t i = 0; i < n; ++i) {
    const UiRichChar& c = parsed_.chars[i];
    // An absolute tag size scales with the trial size: with fontSize 44 and a trial of 22, a
    // tagged 60 becomes 30.
    sizes[i] = c.size > 0 ? c.size * ratio : c.sizePercent > 0 ? c.sizePercent * size : size;
    advances[i] =
        c.icon != UiIcon::None
            ? ICON_ADVANCE * sizes[i]
            : font.Find(bold || c.bold ? UiFont::Face::Bold : UiFont::Face::Regular, c.codePoint).advance *
                  sizes[i];
  }
  std::vector<Line> lines;
  auto closeLine = [&](size_t begin, size_t end) {
    // Starting from the base size gives an empty line its height too.
    Line line{begin, end, 0, size * font.ascent(), size * font.lineHeight() * lineSpacing};
    size_t visibleEnd = end;
    // Trailing spaces keep their advances but not their width, so they do not shift centred or
    // right-aligned lines.
    while (visibleEnd > begin && parsed_.chars[visibleEnd - 1].codePoint == U' ')
      --visibleEnd;
    for (size_t i = begin; i < end; ++i) {
      if (i < visibleEnd) line.width += advances[i];
      line.ascent = std::max(line.ascent, sizes[i] * font.ascent());
      line.height = std::max(line.height, sizes[i] * font.lineHeight() * lineSpacing);
    }
    lines.push_back(line);
  };
  size_t start = 0;
  size_t lastSpace = SIZE_MAX;
  float x = 0;
  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = parsed_.chars[i].codePoint;
    if (cp == U'\n') {
      closeLine(start, i);
      start = i + 1;
      x = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    x += advances[i];
    if (cp == U' ') {
      lastSpace = i;
      continue;
    }
    // The first character of a line never wraps, so one wider than the box still gets a line. Half
    // a unit absorbs rounding.
    if (wrap && x > box.x + 0.5f && i > start) {
      // Breaks at the last space, or inside the word if there is none. With advances of 10 and a
      // box of 35, "ab cd" overflows at c (40): the line keeps "ab", the space is dropped and c
      // starts the next line at 10.
      const size_t breakAt = lastSpace != SIZE_MAX && lastSpace > start ? lastSpace : i;
      closeLine(start, breakAt);
      start = breakAt == lastSpace ? breakAt + 1 : breakAt;
      lastSpace = SIZE_MAX;
      x = 0;
      for (size_t k = start; k <= i; ++k)
        x += advances[k];
    }
  }
  closeLine(start, n);

  float total = 0;
  float widest = 0;
  for (const Line& l : lines) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  const bool fits = total <= box.y + 0.5f && widest <= box.x + 0.5f;
  if (!commit) return fits;

  shownSize_ = size;
  extent_ = {widest, total};
  quads_.clear();
  // Newlines and spaces dropped at a wrap belong to no line, so their rectangles stay empty but
  // keep the indices matching the characters.
  charRects_.assign(n, {glm::vec2(0), glm::vec2(0)});
  float y = 0;
  switch (vAlign) {
    case VAlign::Top:
      y = box.y * 0.5f;
      break;
    case VAlign::Middle:
      y = total * 0.5f;
      break;
    case VAlign::Bottom:
      y = -box.y * 0.5f + total;
      break;
  }
  // Dividing the ascent by font.ascent() gives back the line's largest size, so the amount halved
  // below is just what lineSpacing adds: zero at 1.
  for (const Line& line : lines) {
    // Centre the line's ink: half the leading above, half below.
    const float baseline =
        y - line.ascent - (line.height - line.ascent / font.ascent() * font.lineHeight()) * 0.5f;
    float pen = 0;
    switch (hAlign) {
      case HAlign::Left:
        pen = -box.x * 0.5f;
        break;
      case HAlign::Center:
        pen = -line.width * 0.5f;
        break;
      case HAlign::Right:
        pen = box.x * 0.5f - line.width;
        break;
    }
    for (size_t i = line.begin; i < line.end; ++i) {
      const UiRichChar& c = parsed_.chars[i];
      const float cs = sizes[i];
      charRects_[i] = {{pen, baseline + font.descent() * cs},
                       {pen + advances[i], baseline + font.ascent() * cs}};
      if (c.icon != UiIcon::None) {
        const float s = ICON_SIZE * cs;
        const glm::vec2 lo(pen + (advances[i] - s) * 0.5f, baseline - ICON_DROP * cs);
        quads_.push_back({lo, lo + glm::vec2(s), {}, {}, c.color, c.hasColor, c.icon, cs});
      } else {
        const UiFont::Glyph& g =
            font.Drawable(bold || c.bold ? UiFont::Face::Bold : UiFont::Face::Regular, c.codePoint);
        if (g.size.x > 0 && g.size.y > 0) {
          const glm::vec2 lo = glm::vec2(pen, baseline) + g.offset * cs;
          quads_.push_back({lo, lo + g.size * cs, g.uvMin, g.uvMax, c.color, c.hasColor, UiIcon::None, cs});
        }
      }
      pen += advances[i];
    }
    y -= line.height;
  }
  return fits;
}

void UiText::Rebuild(glm::vec2 min, glm::vec2 max) {
  const glm::vec2 box = max - min;
  if (!dirty_ && box == builtFor_) return;
  dirty_ = false;
  builtFor_ = box;
  const std::string source = iconWords.empty() ? text_ : ReplaceIconWords(text_, iconWords);
  // Icon words have become tags by now, so tags must be parsed even when richText is off.
  parsed_ = UiRichText::Parse(source, richText || !iconWords.empty());
  usedRichText_ = parsed_.hadTags;
  float size = fontSize;
  if (autoSize) {
    // Binary search over whole sizes. From 18 to 72 with 50 the largest that fits, it tries 45,
    // 59, 52, 48, 50, 51 and keeps 50; if none fits, the minimum stays.
    int lo = static_cast<int>(std::ceil(minSize));
    int hi = static_cast<int>(std::floor(maxSize));
    size = static_cast<float>(lo);
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (LayoutAt(static_cast<float>(mid), box, false)) {
        size = static_cast<float>(mid);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  LayoutAt(size, box, true);
  // The layout is centred on the origin; move it to the rectangle's centre.
  const glm::vec2 centre = (min + max) * 0.5f;
  for (Quad& q : quads_) {
    q.min += centre;
    q.max += centre;
  }
  for (auto& [lo, hi] : charRects_) {
    lo += centre;
    hi += centre;
  }
  ++meshVersion_;
}

bool UiText::LookKey(UiRect& rect, UiLookKey& key) {
  Rebuild(rect.localMin(), rect.localMax());
  // The version stands for the whole layout; the rest are values Populate reads directly.
  key.Add(meshVersion_).Add(color).Add(fontSize).Add(shownSize_).Add(shadowColor).Add(shadowOffset);
  key.Add(outlineWidth).Add(outlineColor);
  return true;
}

void UiText::Populate(UiMesh& mesh, UiRect& rect, const Color& tint) {
  Rebuild(rect.localMin(), rect.localMax());
  const Color base = color * tint;
  if (base.a <= 0.001f || quads_.empty()) return;
  // Shadow offset and outline shrink with auto-sized text: at half of fontSize, an outline of 4 is
  // drawn as 2.
  const float ratio = fontSize > 0 ? shownSize_ / fontSize : 1;
  // `grow`: canvas units the glyphs grow by (an outline), drawn by the distance field in one pass.
  auto pass = [&](glm::vec2 offset, const Color* only, float grow) {
    for (const Quad& q : quads_) {
      const Color c = only ? *only : (q.hasColor ? q.color * Color(1, 1, 1, base.a) * tint : base);
      if (q.icon != UiIcon::None) {
        // Icons are left out of the shadow and outline passes and take only the alpha, keeping
        // their own colours.
        if (!only) DrawUiIcon(mesh, q.icon, q.min + offset, q.max + offset, Color(1, 1, 1, c.a));
        continue;
      }
      const float edge = grow > 0 && q.em > 0 ? UiFont::EdgeGrownBy(grow * UiFont::BAKE_SIZE / q.em) : 0.5f;
      mesh.AtlasQuad(q.min + offset, q.max + offset, q.uvMin, q.uvMax, c, edge);
    }
  };
  if (shadowColor.a > 0) {
    const Color s = shadowColor * Color(1, 1, 1, tint.a * color.a);
    // The shadow grows by the outline's width, so it matches the outlined shape.
    pass(shadowOffset * ratio, &s, outlineWidth > 0 && outlineColor.a > 0 ? outlineWidth * ratio : 0);
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    const Color o = outlineColor * Color(1, 1, 1, tint.a * color.a);
    pass({0, 0}, &o, outlineWidth * ratio);
  }
  pass({0, 0}, nullptr, 0);
}

}  // namespace zeno
