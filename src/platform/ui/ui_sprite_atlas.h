#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/ui_graphic.h"

namespace zeno {

class Texture;

// Our own pictures for images (item pictures, badges) packed side by side into one texture, so
// images that show them batch into few draw calls. Pictures are RGBA, rows from the bottom up, as
// the game makes them; each gets a sprite of its region, kept for the atlas's life.
class UiSpriteAtlas {
 public:
  static constexpr int DEFAULT_SIZE = 1024;
  // Clear pixels around every picture, so filtering never bleeds a neighbour in.
  static constexpr int PADDING = 2;

  explicit UiSpriteAtlas(int size = DEFAULT_SIZE);

  // Packs a copy of the picture under `name`. A picture of a bad size, with the wrong number of
  // bytes or too big for the room left gives an empty sprite (logged); a name already there keeps
  // its first picture.
  UiSprite Add(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
  // The sprite of that name; empty (no texture) when there is none.
  UiSprite Find(std::string_view name) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // The atlas every screen shares.
  static UiSpriteAtlas& Shared();

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, UiSprite, std::less<>> sprites_;
  int size_;
  int shelfX_ = PADDING;
  int shelfY_ = PADDING;
  int shelfHeight_ = 0;
};

}  // namespace zeno
