/*
 * Turns the scenery list of a JSON document into named drawings, kept in file order. Read opens
 * the file and passes it to FromJson, which resolves the colours before the pieces that use them.
 * Find serves later lookups by name and also catches duplicates during loading.
 */
#include "content/scenery_looks.h"

#include <fmt/format.h>

#include "content/content_data_file.h"
#include "platform/log/log.h"

namespace zeno {

SceneryLooks SceneryLooks::FromJson(const json::Json& document, std::string_view file) {
  Document read;
  json::ReadRecord(document, read, file);
  const LowPolyDrawing::Palette palette = LowPolyDrawing::PaletteOf(read.colors, file);
  SceneryLooks looks;
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, "scenery");
  for (std::size_t i = 0; i < read.scenery.size(); ++i) {
    const Piece& piece = read.scenery[i];
    std::string where =
        fmt::format("{}: scenery[{}] \"{}\"", file, ContentDataFile::PositionOf(positions, i), piece.name);
    // Pieces are found by name, so one without a name or with a taken name could not be reached.
    if (piece.name.empty() || looks.Find(piece.name)) {
      log::Error("{}: {}; the piece is left out", where,
                 piece.name.empty() ? "no name" : "a second piece of that name");
      continue;
    }
    looks.pieces.push_back(
        Drawn{piece.name, piece.constantRotation, LowPolyDrawing::Of(piece.parts, palette, where)});
  }
  return looks;
}

std::optional<SceneryLooks> SceneryLooks::Read(const std::filesystem::path& file) {
  std::optional<json::Json> document = ContentDataFile::Open(file, "the roadside stays empty");
  if (!document) return std::nullopt;
  return FromJson(*document, file.string());
}

// The result points into pieces, so adding or removing pieces can invalidate it.
const SceneryLooks::Drawn* SceneryLooks::Find(std::string_view name) const {
  for (const Drawn& piece : pieces)
    if (piece.name == name) return &piece;
  return nullptr;
}

}  // namespace zeno
