/*
 * Finds a font file, bakes a fixed set of its characters into one texture atlas, and measures
 * UTF-8 text with the result. Default looks for a file once and caches a font per pixel height; a
 * new one goes through Load and FromMemory to Bake, which fills the metrics, atlas and glyph
 * table. Measuring then decodes the text one code point at a time and looks up each advance, with
 * '?' standing in for characters that were not baked. Failures come back as a null font or an
 * empty path rather than as exceptions from this code.
 */
#include "platform/render/font.h"

#if ZENO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/log/log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace zeno {
namespace {

std::filesystem::path& ConfiguredFile() {
  static std::filesystem::path file;
  return file;
}

std::filesystem::path AskFontconfig() {
#if !ZENO_FONTCONFIG
  return {};
#else
  // Fontconfig answers with its closest match, so the file found may belong to another family when
  // DejaVu Sans is not installed.
  if (!FcInit()) return {};
  std::filesystem::path found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  if (!pattern) return {};
  // Both substitutions must run before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied into the path before the match is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
#endif
}

// Printable ASCII, the printable half of Latin-1 and twelve extra symbols, 203 in all. Text with a
// character outside this set shows the fallback glyph, so new characters must be added here.
std::vector<int> BakedCodePoints() {
  std::vector<int> points;
  for (int c = 32; c < 127; ++c)
    points.push_back(c);
  for (int c = 160; c < 256; ++c)
    points.push_back(c);
  for (int c :
       {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2605, 0x2190, 0x2192})
    points.push_back(c);
  return points;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload makes a failed lookup count as "not a file" instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void Font::SetDefaultFile(std::filesystem::path file) {
  ConfiguredFile() = std::move(file);
}

// The first usable file wins: ZENO_FONT, then the configured file, then fontconfig, then the usual
// install paths. A bad ZENO_FONT is logged and the search goes on; an empty one counts as unset.
std::filesystem::path Font::FindDefaultFile() {
  if (const char* env = std::getenv("ZENO_FONT"); env && *env) {
    if (IsFile(env)) return env;
    log::Error("ZENO_FONT names \"{}\", which is not a readable file; looking elsewhere", env);
  }
  if (IsFile(ConfiguredFile())) return ConfiguredFile();
  if (std::filesystem::path fc = AskFontconfig(); IsFile(fc)) return fc;
  for (const char* known : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
    if (IsFile(known)) return known;
  log::Error(
      "No font found: install DejaVu Sans (fonts-dejavu-core) or set ZENO_FONT to a .ttf file; text is not "
      "drawn");
  return {};
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float pixelHeight) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Error("Cannot read the font file \"{}\"", file.string());
    return nullptr;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = FromMemory(std::move(data), pixelHeight);
  if (!font) log::Error("The font file \"{}\" is not a usable TrueType font", file.string());
  return font;
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, float pixelHeight) {
  std::shared_ptr<Font> font(new Font());
  font->data_ = std::move(data);
  if (!font->Bake(pixelHeight)) return nullptr;
  return font;
}

std::shared_ptr<Font> Font::Default(float pixelHeight) {
  static std::map<int, std::shared_ptr<Font>> cache;
  static bool searched = false;
  static std::filesystem::path file;
  // Heights are cut to whole pixels for the key, so 24.0 and 24.9 share whichever font was baked
  // first.
  int key = static_cast<int>(pixelHeight);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!searched) {
    // The search runs once even if it finds nothing, so SetDefaultFile has to be called before the
    // first Default to have an effect.
    searched = true;
    file = FindDefaultFile();
  }
  std::shared_ptr<Font> font = file.empty() ? nullptr : Load(file, pixelHeight);
  // A null result is cached too, so a failed load is neither retried nor logged again for this
  // height.
  cache[key] = font;
  return font;
}

bool Font::Bake(float pixelHeight) {
  // A font file opens with a 12-byte header, so anything shorter is rejected before it is parsed.
  if (data_.size() < 12) return false;
  stbtt_fontinfo info;
  int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data_.data(), offset)) return false;
  // The floor of 4 also keeps MeasureText from dividing by zero.
  pixelHeight_ = pixelHeight < 4 ? 4 : pixelHeight;
  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight_);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;
  lineGap_ = static_cast<float>(lineGap) * scale;

  std::vector<int> points = BakedCodePoints();
  std::vector<stbtt_packedchar> packed(points.size());
  // Grow the atlas until every glyph fits.
  for (int side = 256; side <= 4096; side *= 2) {
    auto atlas = std::make_shared<Texture>(side, side, Texture::Format::Alpha8, "Font atlas");
    std::vector<std::uint8_t> rows(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the one pixel of padding keeps neighbouring glyphs
    // from bleeding into each other when sampled.
    if (!stbtt_PackBegin(&pack, rows.data(), side, side, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_pack_range range{};
    // A positive size means pixel height, as in stbtt_ScaleForPixelHeight, so glyphs and line
    // metrics share one scale.
    range.font_size = pixelHeight_;
    range.array_of_unicode_codepoints = points.data();
    range.num_chars = static_cast<int>(points.size());
    range.chardata_for_range = packed.data();
    bool fitted = stbtt_PackFontRanges(&pack, data_.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    // A larger atlas starts afresh, and the next attempt overwrites the packed data.
    if (!fitted) continue;
    // stb writes rows top-down; textures keep rows bottom-up.
    auto& pixels = atlas->mutablePixels();
    for (int y = 0; y < side; ++y)
      std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * side, side,
                  pixels.begin() + static_cast<std::ptrdiff_t>(side - 1 - y) * side);
    atlas->Apply();
    float inv = 1.0f / static_cast<float>(side);
    glyphs_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const stbtt_packedchar& p = packed[i];
      Glyph g;
      g.size = {static_cast<float>(p.x1 - p.x0), static_cast<float>(p.y1 - p.y0)};
      // The packed offsets grow downwards from the baseline; negating the bottom edge gives an
      // upward offset, so a glyph reaching 3 pixels below the baseline gets -3.
      g.offset = {p.xoff, -p.yoff2};
      g.advance = p.xadvance;
      // Flipped to match the reversed rows: in a 256 atlas, a glyph in packed rows 64 to 128 gets
      // v from 0.5 to 0.75, with uvMin at its bottom.
      g.uvMin = {static_cast<float>(p.x0) * inv, 1.0f - static_cast<float>(p.y1) * inv};
      g.uvMax = {static_cast<float>(p.x1) * inv, 1.0f - static_cast<float>(p.y0) * inv};
      glyphs_[static_cast<char32_t>(points[i])] = g;
    }
    atlas_ = atlas;
    // '?' is among the baked characters, so this lookup finds a real glyph instead of inserting a
    // blank one.
    fallback_ = glyphs_[U'?'];
    return true;
  }
  return false;
}

const Font::Glyph& Font::Find(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? fallback_ : it->second;
}

// Decodes one UTF-8 sequence and moves `at` past it; `at` must be inside the text on entry. At
// least one byte is consumed, so loops over the text end. Malformed input gives U+FFFD.
char32_t Font::NextCodePoint(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return 0xFFFD;
  // Keeps the payload bits of the lead byte. For E2 82 AC, two bytes follow, the lead leaves 2,
  // and the steps give 0x82 and then 0x20AC, the euro sign.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so it is decoded next as the start of its own character.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(at++) & 0x3F);
  }
  return cp;
}

float Font::MeasureText(std::string_view text, float pixelHeight) const {
  // Advances are stored at the baked height: a font baked at 32 and measured at 16 halves each of
  // them.
  float scale = pixelHeight / pixelHeight_;
  float widest = 0, line = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t cp = NextCodePoint(text, at);
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += Find(cp).advance * scale;
  }
  // The last line has no newline to close it, so it is compared here; empty text gives 0.
  return std::max(widest, line);
}

}  // namespace zeno
