#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiImage;
class UiRect;
class UiText;

// A word of the letter challenge as a row of letter tiles: the collected ones lit, the one being
// collected lighting up as `value` passes it, the rest waiting in the dark.
class LetterWordView : public Component {
 public:
  // Widest a tile gets; long words shrink their tiles to fit the row.
  float maxTileSize = 110;
  float gap = 12;
  Color litColor = Color::FromBytes(255, 186, 30);
  Color litTopColor = Color::FromBytes(255, 226, 110);
  Color darkColor = Color::FromBytes(20, 16, 48, 200);

  // Lays the tiles out for `word` (upper-cased); nothing changes for the same word.
  void SetWord(const std::string& word);
  // Tiles below `value` are lit, the next one partly.
  void SetValue(float value);
  float value() const { return value_; }
  const std::string& word() const { return word_; }
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  // A tile's centre on the canvas; the row's centre when out of range or empty.
  glm::vec2 TileCanvasCenter(int index) const;
  // Whether tile `index` is fully lit.
  bool Lit(int index) const;

 private:
  struct Tile {
    Ref<UiRect> rect;
    Ref<UiImage> fill;
    Ref<UiText> letter;
  };
  std::string word_;
  std::vector<Tile> tiles_;
  float value_ = 0;
};

}  // namespace zeno
