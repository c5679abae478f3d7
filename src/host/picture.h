#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zeno {

// A picture the game draws for the people who tune it (track maps, balance plots): plain RGB
// pixels, rows from the top down, with the few shapes and the text such pictures need, written as
// PNG. Drawing off the edges is clipped.
class Picture {
 public:
  using Colour = std::array<std::uint8_t, 3>;

  Picture() = default;
  Picture(int width, int height, Colour background);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgb() const { return rgb_; }

  // The pixel, or the background off the picture.
  Colour At(int x, int y) const;
  void Set(int x, int y, Colour colour);
  // Mixes `colour` into the pixel by `alpha` (0 keeps it, 1 replaces it).
  void Blend(int x, int y, Colour colour, float alpha);
  // The pixels from (x0, y0) up to but not including (x1, y1).
  void FillRect(int x0, int y0, int x1, int y1, Colour colour);
  void Disc(int cx, int cy, int radius, Colour colour);
  // A straight line `thickness` pixels wide; with `dash` > 0, drawn in dashes of that many pixels.
  void Line(float x0, float y0, float x1, float y1, Colour colour, float thickness = 1, int dash = 0);
  // Text in the UI's bold face, `size` pixels to the em, its baseline at `baseline`; the width it
  // took in pixels.
  float Text(std::string_view text, float x, float baseline, float size, Colour colour);
  // How wide Text would draw `text`.
  static float TextWidth(std::string_view text, float size);

  // False (logged) when the file cannot be written.
  bool WritePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  Colour background_{};
  std::vector<std::uint8_t> rgb_;
};

}  // namespace zeno
