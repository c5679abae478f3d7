/*
 * Loads two faces and packs their glyphs, as distance fields, into one atlas on demand. The
 * constructor runs Load, which writes the solid block and has LoadFace fill the glyph tables with
 * metrics alone. Find reads those tables; Drawable also calls BakeGlyph for an entry not yet
 * baked, which places it at the pen and fills in its atlas rectangle. Although const, Drawable
 * changes the entry, the pen and the atlas pixels, so calls must not overlap between threads.
 */
#include "platform/ui/ui_font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"
#include "platform/render/font.h"

namespace zeno {
namespace {

constexpr int PADDING = UiFont::FIELD_PADDING;
// The byte on a glyph's outline. One pixel of distance is 128 / 5 = 25.6 steps, so the field falls
// to exactly 0 at the 5 pixels of padding.
constexpr unsigned char ON_EDGE = 128;
constexpr float DISTANCE_SCALE = 128.0f / PADDING;

}  // namespace

float UiFont::EdgeGrownBy(float pixels) {
  // Growing by 2 pixels gives 0.502 - 2 * 0.1004 = 0.301. From about 4.4 pixels on, the floor of
  // 0.06 holds: a threshold of 0 would count the whole quad as inside.
  const float edge = ON_EDGE / 255.0f - std::max(pixels, 0.0f) * FIELD_PER_PIXEL;
  return std::max(edge, 0.6f * FIELD_PER_PIXEL);
}

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file gives an empty buffer, which LoadFace takes as failure.
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<char32_t> BakedCodePoints() {
  std::vector<char32_t> points;
  for (char32_t c = 32; c < 127; ++c)
    points.push_back(c);
  for (char32_t c = 160; c < 256; ++c)
    points.push_back(c);
  // U+00D7 also comes from the loop above; emplace in LoadFace keeps the first entry.
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x00D7})
    points.push_back(c);
  return points;
}

}  // namespace

// `info` points into the bytes of `file`, so the buffer must stay unchanged for as long as the
// face is used.
struct UiFont::FaceData {
  std::vector<std::uint8_t> file;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to baked pixels
};

UiFont& UiFont::Shared() {
  static UiFont font;
  return font;
}

UiFont::UiFont() {
  atlas_ = std::make_shared<Texture>(ATLAS_SIZE, ATLAS_SIZE, Texture::Format::Alpha8, "UI Atlas");
  atlas_->SetDistanceField(true);
  Load();
}

// Defined here because unique_ptr needs the complete FaceData to delete it.
UiFont::~UiFont() = default;

void UiFont::Load() {
  // The solid block first, in the corner, so shapes always have it.
  constexpr int SOLID = 8;
  for (int y = 0; y < SOLID; ++y)
    for (int x = 0; x < SOLID; ++x)
      atlas_->mutablePixels()[static_cast<size_t>(y * ATLAS_SIZE + x)] = 255;
  // Texel (4, 4), the middle of the 8 × 8 block, so filtering blends it only with other full
  // texels.
  solidUv_ = glm::vec2(SOLID * 0.5f) / static_cast<float>(ATLAS_SIZE);
  penX_ = SOLID + 2;
  rowHeight_ = SOLID;
  atlas_->Apply();

  const std::filesystem::path regular = Font::FindDefaultFile();
  // loaded_ stays false and the tables empty, so lookups return fallback_ with its estimated
  // advance.
  if (regular.empty()) return;
  std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
  if (std::error_code ec; !std::filesystem::is_regular_file(bold, ec)) bold = regular;
  const std::filesystem::path files[2] = {regular, bold};
  for (int f = 0; f < 2; ++f) {
    faces_[f] = std::make_unique<FaceData>();
    faces_[f]->file = ReadFile(files[f]);
    // One bad face clears both tables, so regular and bold fall back together.
    if (!LoadFace(static_cast<Face>(f))) {
      log::Error("The UI font \"{}\" cannot be read; its text is not drawn", files[f].string());
      faces_[f].reset();
      glyphs_ = {};
      return;
    }
  }
  loaded_ = true;
}

// Reads the face's metrics and every glyph's box; the boxes are the distance fields' own (padding
// included), so layout before and after a glyph is baked is the same.
bool UiFont::LoadFace(Face face) {
  FaceData& data = *faces_[static_cast<int>(face)];
  if (data.file.empty()) return false;
  if (!stbtt_InitFont(&data.info, data.file.data(), stbtt_GetFontOffsetForIndex(data.file.data(), 0)))
    return false;
  data.scale = stbtt_ScaleForMappingEmToPixels(&data.info, BAKE_SIZE);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&data.info, &ascent, &descent, &gap);
  // Line metrics come from the regular face alone, so bold text keeps the same line height.
  if (face == Face::Regular) {
    const float em = data.scale / BAKE_SIZE;
    ascent_ = static_cast<float>(ascent) * em;
    descent_ = static_cast<float>(descent) * em;
    lineGap_ = static_cast<float>(gap) * em;
  }
  auto& glyphs = glyphs_[static_cast<int>(face)];
  for (char32_t cp : BakedCodePoints()) {
    const int index = stbtt_FindGlyphIndex(&data.info, static_cast<int>(cp));
    // Index 0 means the face lacks the character. Skipping it lets FindEntry substitute '?', while
    // a space is kept because it only needs an advance.
    if (index == 0 && cp != U' ') continue;
    Entry entry;
    entry.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data.info, index, &advance, &bearing);
    entry.glyph.advance = static_cast<float>(advance) * data.scale / BAKE_SIZE;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&data.info, index, data.scale, data.scale, &x0, &y0, &x1, &y1);
    // A glyph with no ink (a blank) has no field and no quad.
    if (x0 != x1 && y0 != y1) {
      const int w = x1 - x0 + 2 * PADDING;
      const int h = y1 - y0 + 2 * PADDING;
      const int xoff = x0 - PADDING;
      const int yoff = y0 - PADDING;
      // The library's y runs down, ours up. A box from -35 to 0 is padded to yoff -40 and h 45, so
      // the quad's bottom is -5 pixels, or -0.104 em.
      entry.glyph.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(-(yoff + h))) / BAKE_SIZE;
      entry.glyph.size = glm::vec2(static_cast<float>(w), static_cast<float>(h)) / BAKE_SIZE;
    } else {
      // Nothing to bake, so Drawable returns it straight away.
      entry.baked = true;
    }
    glyphs.emplace(cp, entry);
  }
  return true;
}

void UiFont::BakeGlyph(Face face, Entry& entry) const {
  // Set before anything can fail, so a glyph that cannot be baked is not tried again on every
  // draw.
  entry.baked = true;
  const FaceData* data = faces_[static_cast<int>(face)].get();
  if (!data || atlasFull_) return;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&data->info, data->scale, entry.index, PADDING, ON_EDGE,
                                         DISTANCE_SCALE, &w, &h, &xoff, &yoff);
  if (!sdf) return;
  // Glyphs fill rows from left to right; a new row starts above the tallest glyph of the last. The
  // spare pixel keeps filtering from mixing neighbours.
  if (penX_ + w + 1 > ATLAS_SIZE) {
    penX_ = 0;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > ATLAS_SIZE) {
    stbtt_FreeSDF(sdf, nullptr);
    atlasFull_ = true;
    log::Error("The UI atlas is full; some glyphs are missing");
    return;
  }
  // The atlas is stored bottom row first; glyph bitmaps come top row first.
  std::vector<std::uint8_t>& pixels = atlas_->mutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>((penY_ + (h - 1 - y)) * ATLAS_SIZE + penX_ + x)] = sdf[y * w + x];
  stbtt_FreeSDF(sdf, nullptr);
  const float inv = 1.0f / static_cast<float>(ATLAS_SIZE);
  entry.glyph.uvMin = glm::vec2(static_cast<float>(penX_), static_cast<float>(penY_)) * inv;
  entry.glyph.uvMax = glm::vec2(static_cast<float>(penX_ + w), static_cast<float>(penY_ + h)) * inv;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  atlas_->Apply();
}

// Null only when the face has neither the character nor '?'.
UiFont::Entry* UiFont::FindEntry(Face face, char32_t codePoint) const {
  auto& glyphs = glyphs_[static_cast<int>(face)];
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return &it->second;
  if (auto it = glyphs.find(U'?'); it != glyphs.end()) return &it->second;
  return nullptr;
}

const UiFont::Glyph& UiFont::Find(Face face, char32_t codePoint) const {
  const Entry* entry = FindEntry(face, codePoint);
  return entry ? entry->glyph : fallback_;
}

const UiFont::Glyph& UiFont::Drawable(Face face, char32_t codePoint) const {
  Entry* entry = FindEntry(face, codePoint);
  if (!entry) return fallback_;
  // Baking fills the entry in place, so a reference got earlier from Find sees the new atlas
  // rectangle too.
  if (!entry->baked) BakeGlyph(face, *entry);
  return entry->glyph;
}

float UiFont::Kerning(Face face, char32_t left, char32_t right) const {
  const FaceData* data = faces_[static_cast<int>(face)].get();
  if (!data || !loaded_) return 0;
  const int k = stbtt_GetCodepointKernAdvance(&data->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * data->scale / BAKE_SIZE;
}

}  // namespace zeno
