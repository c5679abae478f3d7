#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rich_text.h"
#include "platform/ui/ui_text_target.h"

namespace zeno {

// A label: UTF-8 text in the UI font, sized in canvas units, aligned in its rectangle, optionally
// wrapped at spaces and shrunk to fit between a minimum and a maximum size, with the rich-text
// subset of UiRichText and icons in place of named words. Laid out again only when something that
// matters changes; each layout bumps meshVersion and keeps one rectangle per character.
class UiText : public UiGraphic, public UiTextTarget {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  float fontSize = 44;
  bool bold = true;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = false;
  bool autoSize = false;
  float minSize = 18;
  float maxSize = 72;
  bool richText = true;
  float lineSpacing = 1;
  // A soft drop shadow and an outline make labels read over the race.
  Color shadowColor{0, 0, 0, 0};
  glm::vec2 shadowOffset{0, -4};
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0};
  // Words shown as an icon instead ("COIN" → the coin icon).
  std::vector<std::pair<std::string, UiIcon>> iconWords;

  UiText() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetLocalizedText(std::string_view text) override { SetText(std::string(text)); }
  // Re-lays the text out at the next draw (after changing a field above).
  void MarkDirty() { dirty_ = true; }

  // --- the last layout
  int meshVersion() const { return meshVersion_; }
  // One per character of the text without tags, in the rectangle's space (newlines: empty).
  const std::vector<std::pair<glm::vec2, glm::vec2>>& charRects() const { return charRects_; }
  bool usedRichText() const { return usedRichText_; }
  // The size the text was drawn at (after auto-size).
  float shownSize() const { return shownSize_; }
  // Width and height of the laid-out text.
  glm::vec2 textExtent() const { return extent_; }
  // Lays out now for a rectangle of the given size (the canvas does this before drawing).
  void Rebuild(glm::vec2 min, glm::vec2 max);
  // The width of a single line of `text` at `size` (rich text applied).
  static float MeasureWidth(std::string_view text, float size, bool bold);

  void Populate(UiMesh& mesh, UiRect& rect, const Color& tint) override;
  bool LookKey(UiRect& rect, UiLookKey& key) override;

 private:
  struct Quad {
    glm::vec2 min, max, uvMin, uvMax;
    Color color;
    bool hasColor;
    UiIcon icon;
    float em;  // the character's size, canvas units
  };
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    float ascent = 0;
    float height = 0;
  };
  bool LayoutAt(float size, glm::vec2 box, bool commit);

  std::string text_;
  bool dirty_ = true;
  int meshVersion_ = 0;
  glm::vec2 builtFor_{-1, -1};
  UiRichText parsed_;
  std::vector<Quad> quads_;
  std::vector<std::pair<glm::vec2, glm::vec2>> charRects_;
  bool usedRichText_ = false;
  float shownSize_ = 0;
  glm::vec2 extent_{0, 0};
};

}  // namespace zeno
