#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

namespace zeno {

// The UI's typeface, regular and bold, as distance fields in one shared atlas, so text of every size
// stays crisp and all of the UI (text and shapes) draws from one texture. The atlas also holds a
// solid block that shapes sample. Metrics are read up front; a glyph's distance field is baked the
// first time it is drawn, so a run that draws nothing (headless) never pays for the bake. Without a
// font file the metrics are estimated, so layout still works; only the glyphs are missing.
class UiFont {
 public:
  enum class Face { Regular = 0, Bold = 1 };

  // Baked size in pixels; glyph metrics below are in units of the font size (1 = one em).
  static constexpr float BAKE_SIZE = 48;
  static constexpr int ATLAS_SIZE = 1024;
  // Baked pixels of distance the field holds on each side of a glyph's edge, and how much the
  // field's value (0..1, 0.5 on the edge) changes over one baked pixel.
  static constexpr int FIELD_PADDING = 5;
  static constexpr float FIELD_PER_PIXEL = 128.0f / FIELD_PADDING / 255.0f;
  // The field value of an edge moved outwards by `pixels` baked pixels (an outline's outer edge),
  // kept inside what the field holds.
  static float EdgeGrownBy(float pixels);

  struct Glyph {
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    glm::vec2 offset{0};  // bottom-left of the quad from the pen, y up, ems
    glm::vec2 size{0};    // ems; zero for blanks
    float advance = 0.55f;
  };

  static UiFont& Shared();

  bool loaded() const { return loaded_; }
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // Centre of the solid block: a texel that reads fully inside.
  glm::vec2 solidUv() const { return solidUv_; }
  float ascent() const { return ascent_; }    // ems above the baseline
  float descent() const { return descent_; }  // ems below, negative
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  // A glyph's metrics; its atlas rectangle may not be baked yet (use Drawable to draw it).
  const Glyph& Find(Face face, char32_t codePoint) const;
  // The glyph with its distance field in the atlas, baked now if this is its first use.
  const Glyph& Drawable(Face face, char32_t codePoint) const;
  float Kerning(Face face, char32_t left, char32_t right) const;

 private:
  UiFont();
  ~UiFont();
  struct Entry {
    Glyph glyph;
    int index = 0;  // glyph index in the face
    bool baked = false;
  };
  void Load();
  bool LoadFace(Face face);
  void BakeGlyph(Face face, Entry& entry) const;
  Entry* FindEntry(Face face, char32_t codePoint) const;

  std::shared_ptr<Texture> atlas_;
  glm::vec2 solidUv_{0};
  bool loaded_ = false;
  float ascent_ = 0.93f;
  float descent_ = -0.24f;
  float lineGap_ = 0;
  // The cache of baked glyphs grows behind const lookups; the atlas is only written on first use.
  mutable std::array<std::unordered_map<char32_t, Entry>, 2> glyphs_;
  mutable int penX_ = 0;
  mutable int penY_ = 0;
  mutable int rowHeight_ = 0;
  mutable bool atlasFull_ = false;
  struct FaceData;
  std::array<std::unique_ptr<FaceData>, 2> faces_;
  Glyph fallback_;
};

}  // namespace zeno
