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

constexpr int PADDING = 5;
constexpr unsigned char ON_EDGE = 128;
constexpr float DISTANCE_SCALE = 128.0f / PADDING;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<char32_t> BakedCodePoints() {
  std::vector<char32_t> points;
  for (char32_t c = 32; c < 127; ++c)
    points.push_back(c);
  for (char32_t c = 160; c < 256; ++c)
    points.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x00D7})
    points.push_back(c);
  return points;
}

}  // namespace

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
  Bake();
}

UiFont::~UiFont() = default;

void UiFont::Bake() {
  // The solid block first, in the corner, so shapes always have it.
  constexpr int SOLID = 8;
  for (int y = 0; y < SOLID; ++y)
    for (int x = 0; x < SOLID; ++x)
      atlas_->mutablePixels()[static_cast<size_t>(y * ATLAS_SIZE + x)] = 255;
  solidUv_ = glm::vec2(SOLID * 0.5f) / static_cast<float>(ATLAS_SIZE);

  const std::filesystem::path regular = Font::FindDefaultFile();
  if (regular.empty()) return;
  std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
  if (std::error_code ec; !std::filesystem::is_regular_file(bold, ec)) bold = regular;
  const std::filesystem::path files[2] = {regular, bold};
  int penX = SOLID + 2;
  int penY = 0;
  int rowHeight = SOLID;
  for (int f = 0; f < 2; ++f) {
    faces_[f] = std::make_unique<FaceData>();
    faces_[f]->file = ReadFile(files[f]);
    if (!BakeFace(static_cast<Face>(f), penX, penY, rowHeight)) {
      log::Error("The UI font \"{}\" cannot be read; its text is not drawn", files[f].string());
      faces_[f].reset();
      return;
    }
  }
  loaded_ = true;
  atlas_->Apply();
}

bool UiFont::BakeFace(Face face, int& penX, int& penY, int& rowHeight) {
  FaceData& data = *faces_[static_cast<int>(face)];
  if (data.file.empty()) return false;
  if (!stbtt_InitFont(&data.info, data.file.data(), stbtt_GetFontOffsetForIndex(data.file.data(), 0)))
    return false;
  data.scale = stbtt_ScaleForMappingEmToPixels(&data.info, BAKE_SIZE);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&data.info, &ascent, &descent, &gap);
  if (face == Face::Regular) {
    const float em = data.scale / BAKE_SIZE;
    ascent_ = static_cast<float>(ascent) * em;
    descent_ = static_cast<float>(descent) * em;
    lineGap_ = static_cast<float>(gap) * em;
  }
  auto& glyphs = glyphs_[static_cast<int>(face)];
  std::vector<std::uint8_t>& pixels = atlas_->mutablePixels();
  for (char32_t cp : BakedCodePoints()) {
    const int index = stbtt_FindGlyphIndex(&data.info, static_cast<int>(cp));
    if (index == 0 && cp != U' ') continue;
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * data.scale / BAKE_SIZE;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&data.info, data.scale, index, PADDING, ON_EDGE, DISTANCE_SCALE,
                                           &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
      if (penX + w + 1 > ATLAS_SIZE) {
        penX = 0;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      if (penY + h + 1 > ATLAS_SIZE) {
        stbtt_FreeSDF(sdf, nullptr);
        log::Error("The UI atlas is full; some glyphs are missing");
        break;
      }
      // The atlas is stored bottom row first; glyph bitmaps come top row first.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels[static_cast<size_t>((penY + (h - 1 - y)) * ATLAS_SIZE + penX + x)] = sdf[y * w + x];
      const float inv = 1.0f / static_cast<float>(ATLAS_SIZE);
      g.uvMin = glm::vec2(static_cast<float>(penX), static_cast<float>(penY)) * inv;
      g.uvMax = glm::vec2(static_cast<float>(penX + w), static_cast<float>(penY + h)) * inv;
      g.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(-(yoff + h))) / BAKE_SIZE;
      g.size = glm::vec2(static_cast<float>(w), static_cast<float>(h)) / BAKE_SIZE;
      penX += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    glyphs.emplace(cp, g);
  }
  return true;
}

const UiFont::Glyph& UiFont::Find(Face face, char32_t codePoint) const {
  const auto& glyphs = glyphs_[static_cast<int>(face)];
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
  if (auto it = glyphs.find(U'?'); it != glyphs.end()) return it->second;
  return fallback_;
}

float UiFont::Kerning(Face face, char32_t left, char32_t right) const {
  const FaceData* data = faces_[static_cast<int>(face)].get();
  if (!data || !loaded_) return 0;
  const int k = stbtt_GetCodepointKernAdvance(&data->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * data->scale / BAKE_SIZE;
}

}  // namespace zeno
