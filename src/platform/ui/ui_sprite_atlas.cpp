/*
 * Packs named pictures into one square texture, so sprites share it and differ only in their
 * texture coordinates. Add fills horizontal shelves from left to right and never moves what it has
 * placed, so coordinates handed out earlier stay valid. Shelf position and height carry over from
 * one call to the next.
 */
#include "platform/ui/ui_sprite_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/texture.h"

namespace zeno {

UiSpriteAtlas::UiSpriteAtlas(int size)
    : texture_(std::make_shared<Texture>(std::max(size, 1), std::max(size, 1), Texture::Format::Rgba8,
                                         "UI sprites")),
      size_(std::max(size, 1)) {}

UiSpriteAtlas& UiSpriteAtlas::Shared() {
  static UiSpriteAtlas atlas;
  return atlas;
}

UiSprite UiSpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  // An unknown name gives a default sprite, the same as Add returns on failure.
  return it == sprites_.end() ? UiSprite{} : it->second;
}

UiSprite UiSpriteAtlas::Add(const std::string& name, int width, int height,
                            std::span<const std::uint8_t> rgba) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    log::Warning("The UI sprite \"{}\" is there already; its first picture stays", name);
    return it->second;
  }
  if (width <= 0 || height <= 0 || width > size_ || height > size_ ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    log::Error("The UI sprite \"{}\" is not a {}x{} RGBA picture; it is left out", name, width, height);
    return {};
  }
  // Shelves from the bottom up: a picture that does not fit on this one starts the next.
  if (shelfX_ + width + PADDING > size_) {
    shelfX_ = PADDING;
    // The next shelf starts above the tallest picture of this one, so shorter neighbours leave
    // their spare height unused.
    shelfY_ += shelfHeight_ + PADDING;
    shelfHeight_ = 0;
  }
  // Checked again after the move: a picture can be too wide even for an empty shelf once padding
  // is counted, or the height may have run out.
  if (shelfX_ + width + PADDING > size_ || shelfY_ + height + PADDING > size_) {
    log::Error("No room left in the UI sprite atlas for \"{}\" ({}x{}); it is left out", name, width, height);
    return {};
  }
  std::vector<std::uint8_t>& pixels = texture_->mutablePixels();
  const auto row = static_cast<size_t>(width) * 4;
  // Copied row by row because the atlas rows are longer than the picture's. The first row given
  // lands at the shelf's lowest y.
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[(static_cast<size_t>(shelfY_ + y) * static_cast<size_t>(size_) +
                         static_cast<size_t>(shelfX_)) *
                        4],
                &rgba[static_cast<size_t>(y) * row], row);
  texture_->Apply();
  // Coordinates are fractions of the atlas: pixel 256 of 1024 becomes 0.25.
  const float s = static_cast<float>(size_);
  UiSprite sprite{texture_,
                  {static_cast<float>(shelfX_) / s, static_cast<float>(shelfY_) / s},
                  {static_cast<float>(shelfX_ + width) / s, static_cast<float>(shelfY_ + height) / s}};
  shelfX_ += width + PADDING;
  shelfHeight_ = std::max(shelfHeight_, height);
  sprites_.emplace(name, sprite);
  return sprite;
}

}  // namespace zeno
