/*
 * Builds a word as a centred row of tiles and shows progress through their opacity. SetWord
 * destroys and rebuilds the tiles when the word changes, while SetValue only adjusts alphas and
 * can run every frame. The value outlives a rebuild, so callers that want a new word to start dark
 * must set it themselves.
 */
#include "screens/letter_word_view.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"

namespace zeno {

void LetterWordView::SetWord(const std::string& word) {
  std::string upper = word;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The tile count is compared too, so a word set while the row had no rect is laid out on a later
  // call.
  if (upper == word_ && tiles_.size() == upper.size()) return;
  word_ = upper;
  for (const Tile& tile : tiles_)
    if (UiRect* r = tile.rect.get()) engine().Destroy(r->gameObject());
  tiles_.clear();
  UiRect* row = gameObject().GetComponent<UiRect>();
  if (!row || word_.empty()) return;
  const float n = static_cast<float>(word_.size());
  const float width = std::max(row->sizeDelta.x, 100.0f);
  // With a width of 600 and a gap of 12, five letters would get 110.4 and are capped at 110, while
  // eight get 64.5. The empty check above prevents a division by zero.
  const float size = std::min(maxTileSize, (width - gap * (n - 1)) / n);
  const float step = size + gap;
  for (std::size_t i = 0; i < word_.size(); ++i) {
    UiRect& tile = UiBuilder::Node(*row, "Letter" + std::to_string(i));
    tile.Size({size, size * 1.12f}).At({(static_cast<float>(i) - (n - 1) / 2) * step, 0});
    UiImage& back = UiBuilder::Image(tile, "Back", UiImage::Shape::Rounded, darkColor, size * 0.18f);
    UiBuilder::RectOf(back).Stretch();
    back.outlineWidth = std::max(2.0f, size * 0.05f);
    back.outlineColor = Color::FromBytes(255, 255, 255, 60);
    back.raycastTarget = false;
    UiImage& fill = UiBuilder::Image(tile, "Fill", UiImage::Shape::Rounded, litColor, size * 0.18f);
    UiBuilder::RectOf(fill).Stretch();
    fill.gradient = true;
    fill.topColor = litTopColor;
    fill.depth = size * 0.06f;
    fill.raycastTarget = false;
    UiText& letter = UiBuilder::Text(tile, "Char", std::string(1, word_[i]), size * 0.7f, UiStyle::INK);
    UiBuilder::RectOf(letter).Stretch();
    letter.outlineWidth = std::max(2.0f, size * 0.05f);
    letter.outlineColor = UiStyle::INK_DARK;
    tiles_.push_back({&tile, &fill, &letter});
  }
  // New tiles start with their full colours, so the kept value is applied to them at once.
  SetValue(value_);
}

void LetterWordView::SetValue(float value) {
  value_ = value;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // At value 2.4, tiles 0 and 1 get 1, tile 2 gets 0.4 and the rest get 0. An unlit letter keeps
    // an alpha of 0.45, so the word stays readable.
    const float lit = std::clamp(value - static_cast<float>(i), 0.0f, 1.0f);
    if (UiImage* fill = tiles_[i].fill.get()) {
      fill->color.a = lit;
      fill->topColor.a = lit;
      fill->depthColor.a = 0.35f * lit;
    }
    if (UiText* letter = tiles_[i].letter.get()) letter->color.a = 0.45f + 0.55f * lit;
  }
}

bool LetterWordView::Lit(int index) const {
  // Tile 2 needs a value of 3 or more; at 2.9 it is still filling.
  return index >= 0 && value_ >= static_cast<float>(index + 1);
}

glm::vec2 LetterWordView::TileCanvasCenter(int index) const {
  // A tile whose rect is gone also falls back to the row, and a missing row gives the origin.
  if (index >= 0 && static_cast<std::size_t>(index) < tiles_.size())
    if (const UiRect* r = tiles_[static_cast<std::size_t>(index)].rect.get()) return r->CanvasCenter();
  const UiRect* row = gameObject().GetComponent<UiRect>();
  return row ? row->CanvasCenter() : glm::vec2(0);
}

}  // namespace zeno
