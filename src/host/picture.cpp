/*
 * Rasterises simple shapes and text into one packed RGB byte buffer and saves it as PNG.
 * Rectangles, discs and lines write pixels through Set, while glyphs go through Blend, which reads
 * with At and writes back with Set. Those two accessors hold the bounds checks, so the shape code
 * can pass coordinates beyond the edges.
 */
#include "host/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/ui/ui_font.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zeno {

Picture::Picture(int width, int height, Colour background)
    : width_(std::max(0, width)), height_(std::max(0, height)), background_(background) {
  // Must come before FillRect, since Set indexes straight into the buffer. Widening to size_t
  // first keeps the product out of int range limits.
  rgb_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  FillRect(0, 0, width_, height_, background_);
}

Picture::Colour Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return background_;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

void Picture::Set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Rows are packed without padding: in a picture 10 wide, pixel (1, 2) starts at byte (2 * 10 +
  // 1) * 3 = 63.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  rgb_[i] = colour[0];
  rgb_[i + 1] = colour[1];
  rgb_[i + 2] = colour[2];
}

// Expects alpha within 0 to 1, as the result is narrowed to a byte without clamping. Mixing 200
// into 100 at 0.25 gives 75 + 50 = 125.
void Picture::Blend(int x, int y, Colour colour, float alpha) {
  const Colour was = At(x, y);
  Colour mixed{};
  for (size_t c = 0; c < 3; ++c)
    mixed[c] = static_cast<std::uint8_t>(
        std::lround(static_cast<float>(was[c]) * (1 - alpha) + static_cast<float>(colour[c]) * alpha));
  Set(x, y, mixed);
}

void Picture::FillRect(int x0, int y0, int x1, int y1, Colour colour) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
      Set(x, y, colour);
}

void Picture::Disc(int cx, int cy, int radius, Colour colour) {
  // Radius 0 paints the centre pixel alone; a negative radius paints nothing.
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) Set(cx + x, cy + y, colour);
}

void Picture::Line(float x0, float y0, float x1, float y1, Colour colour, float thickness, int dash) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  // About two samples per pixel of length. The minimum of 1 keeps t from dividing by zero when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  const float half = std::max(0.5f, thickness / 2);
  const int reach = static_cast<int>(std::ceil(half));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // Odd-numbered stretches are the gaps: with dash 5, distances 0 to 5 are drawn, 5 to 10
    // skipped, 10 to 15 drawn.
    if (dash > 0 && static_cast<int>(t * length / static_cast<float>(dash)) % 2 == 1) continue;
    const float px = x0 + (x1 - x0) * t;
    const float py = y0 + (y1 - y0) * t;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = static_cast<int>(std::lround(px)) + dx;
        const int y = static_cast<int>(std::lround(py)) + dy;
        if (std::hypot(static_cast<float>(x) - px, static_cast<float>(y) - py) <= half) Set(x, y, colour);
      }
  }
}

float Picture::Text(std::string_view text, float x, float baseline, float size, Colour colour) {
  const UiFont& font = UiFont::Shared();
  if (!font.loaded() || !font.atlas()) return 0;
  const std::vector<std::uint8_t>& atlas = font.atlas()->pixels();
  // Used for both axes below, so the atlas has to be square.
  const int atlasSize = font.atlas()->width();
  float pen = x;
  for (const char c : text) {
    const UiFont::Glyph& g = font.Drawable(UiFont::Face::Bold, static_cast<unsigned char>(c));
    const int w = static_cast<int>(std::ceil(g.size.x * size));
    const int h = static_cast<int>(std::ceil(g.size.y * size));
    // Only the glyph's position is rounded; the pen keeps its fraction, so rounding errors don't
    // build up along the text.
    const int left = static_cast<int>(std::lround(pen + g.offset.x * size));
    // Glyph offsets go up from the baseline but rows go down: baseline 100, size 20, offset -0.2
    // and height 0.9 put the top at 86.
    const int top = static_cast<int>(std::lround(baseline - (g.offset.y + g.size.y) * size));
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        // The atlas is stored bottom row first.
        const float u =
            g.uvMin.x + (static_cast<float>(col) + 0.5f) / static_cast<float>(w) * (g.uvMax.x - g.uvMin.x);
        const float v =
            g.uvMax.y - (static_cast<float>(row) + 0.5f) / static_cast<float>(h) * (g.uvMax.y - g.uvMin.y);
        const int ax = std::clamp(static_cast<int>(u * static_cast<float>(atlasSize)), 0, atlasSize - 1);
        const int ay = std::clamp(static_cast<int>(v * static_cast<float>(atlasSize)), 0, atlasSize - 1);
        const float field = static_cast<float>(atlas[static_cast<size_t>(ay * atlasSize + ax)]);
        // Atlas values up to 108 leave the pixel alone, 128 gives half strength and 148 or more
        // full colour, which softens glyph edges.
        const float alpha = std::clamp((field - 108) / 40, 0.0f, 1.0f);
        if (alpha > 0) Blend(left + col, top + row, colour, alpha);
      }
    pen += g.advance * size;
  }
  return pen - x;
}

// Sums the same bold advances by which Text moves its pen, without drawing.
float Picture::TextWidth(std::string_view text, float size) {
  const UiFont& font = UiFont::Shared();
  if (!font.loaded()) return 0;
  float width = 0;
  for (const char c : text)
    width += font.Find(UiFont::Face::Bold, static_cast<unsigned char>(c)).advance * size;
  return width;
}

bool Picture::WritePng(const std::filesystem::path& file) const {
  // An empty picture fails here before the encoder is called.
  if (width_ <= 0 || height_ <= 0 ||
      !stbi_write_png(file.string().c_str(), width_, height_, 3, rgb_.data(), width_ * 3)) {
    log::Error("The picture could not be written to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace zeno
