/*
 * Keeps pixels as tightly packed bytes, row after row, with four bytes each for Rgba8 and one for
 * Alpha8. Writing a pixel leaves the version alone, so many writes can be followed by one Apply,
 * while changing the filter or wrap mode raises it at once.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace zeno {
namespace {

std::uint8_t ToByte(float v) {
  // Values are clamped, then rounded to the nearest byte: 0.5 gives 127.5 and is stored as 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Sizes below 1 are raised to 1, so a 0 by 5 request becomes 1 by 5 and there is at least one
// pixel.
Texture::Texture(int width, int height, Format format, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  pixels_.assign(
      static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
  auto texture = std::make_shared<Texture>(1, 1, Format::Rgba8, "Solid");
  texture->SetPixel(0, 0, color);
  texture->Apply();
  return texture;
}

void Texture::SetFilter(Filter filter) {
  filter_ = filter;
  Apply();
}

void Texture::SetWrap(Wrap wrap) {
  wrap_ = wrap;
  Apply();
}

void Texture::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
              static_cast<size_t>(bytesPerPixel());
  if (format_ == Format::Alpha8) {
    // Only alpha is stored here; red, green and blue are dropped, and GetPixel reads them back as
    // 1.
    pixels_[at] = ToByte(color.a);
    return;
  }
  pixels_[at] = ToByte(color.r);
  pixels_[at + 1] = ToByte(color.g);
  pixels_[at + 2] = ToByte(color.b);
  pixels_[at + 3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::CLEAR;
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
              static_cast<size_t>(bytesPerPixel());
  if (format_ == Format::Alpha8) return {1, 1, 1, pixels_[at] / 255.0f};
  return Color::FromBytes(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

}  // namespace zeno
