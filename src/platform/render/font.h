#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

namespace zeno {

// A TrueType font baked at one pixel size into a glyph atlas (an alpha texture), covering Latin-1
// and a few typographic signs. Text of other sizes scales the baked glyphs.
class Font {
 public:
  struct Glyph {
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    glm::vec2 offset{0};  // bottom-left of the quad from the pen position, y up, baked pixels
    glm::vec2 size{0};    // baked pixels
    float advance = 0;
  };

  // The font file to use: the ZENO_FONT environment variable, else the file set with
  // SetDefaultFile, else fontconfig's match for "DejaVu Sans", else the usual install paths.
  // Empty (with a logged error) when none exists.
  static std::filesystem::path FindDefaultFile();
  static void SetDefaultFile(std::filesystem::path file);
  // Null, with a logged error, when the file cannot be read or is not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, float pixelHeight = 32);
  static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> data, float pixelHeight = 32);
  // The default font, loaded once per pixel height; null when there is none.
  static std::shared_ptr<Font> Default(float pixelHeight = 32);

  float pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // The glyph of a code point; the "?" glyph for one that is not baked.
  const Glyph& Find(char32_t codePoint) const;
  // Width in pixels of the widest line at the given height.
  float MeasureText(std::string_view text, float pixelHeight) const;

  // Decodes one UTF-8 code point at `at`, advancing it; malformed bytes read as U+FFFD.
  static char32_t NextCodePoint(std::string_view text, size_t& at);

 private:
  Font() = default;
  bool Bake(float pixelHeight);

  std::vector<std::uint8_t> data_;
  float pixelHeight_ = 32;
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph fallback_;
};

}  // namespace zeno
