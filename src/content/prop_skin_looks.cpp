/*
 * Turns the skin list of a JSON document into one drawing per prop type and draws them on request.
 * Read opens the file and passes it to FromJson, which resolves the colours first, because the
 * parts of each skin refer to that palette. Draw then looks the type up and reports whether it
 * drew anything, so the caller can fall back to another shape.
 */
#include "content/prop_skin_looks.h"

#include <fmt/format.h>

#include "content/content_data_file.h"
#include "platform/log/log.h"
#include "track/prop_type_table.h"

namespace zeno {

PropSkinLooks PropSkinLooks::FromJson(const json::Json& document, std::string_view file) {
  Document read;
  json::ReadRecord(document, read, file);
  const LowPolyDrawing::Palette palette = LowPolyDrawing::PaletteOf(read.colors, file);
  PropSkinLooks looks;
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, "skins");
  for (std::size_t i = 0; i < read.skins.size(); ++i) {
    const Skin& skin = read.skins[i];
    std::string where =
        fmt::format("{}: skins[{}] \"{}\"", file, ContentDataFile::PositionOf(positions, i), skin.type);
    const PropTypeTable::Row* row = PropTypeTable::Named(skin.type);
    // Covers both an unknown name, which has no row, and a known type whose row takes no skin.
    if (!row || !row->skin) {
      log::Error("{}: no prop type of that name takes a skin; the skin is left out", where);
      continue;
    }
    // Tested before the parts are read, so a repeated skin logs nothing about its parts.
    if (looks.Has(row->type)) {
      log::Error("{}: a second skin for that type; it is left out", where);
      continue;
    }
    looks.skins_.emplace(row->type, LowPolyDrawing::Of(skin.parts, palette, where));
  }
  return looks;
}

std::optional<PropSkinLooks> PropSkinLooks::Read(const std::filesystem::path& file) {
  std::optional<json::Json> document = ContentDataFile::Open(file, "props are drawn as plain boxes");
  if (!document) return std::nullopt;
  return FromJson(*document, file.string());
}

bool PropSkinLooks::Draw(LowPoly& mesh, Prop::PropType type, const glm::vec3& size) const {
  auto it = skins_.find(type);
  if (it == skins_.end()) return false;
  it->second.Draw(mesh, size);
  return true;
}

}  // namespace zeno
