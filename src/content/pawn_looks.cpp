/*
 * Fills the vehicle and rider lists and their two palettes from two JSON documents. Each document
 * is read whole into a plain record, its swatches become a palette, and its entries pass a name
 * check one by one on the way into the member list. The two halves share no state, so a file that
 * does not open leaves its own list empty and the other half unaffected.
 */
#include "content/pawn_looks.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/content_data_file.h"
#include "platform/log/log.h"

namespace zeno {

namespace {

template <class Entry>
bool Named(const std::vector<Entry>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
}

LowPolyDrawing::Palette PaletteWithTeam(const std::vector<LowPolyDrawing::Swatch>& swatches,
                                        std::string_view file) {
  LowPolyDrawing::Palette palette = LowPolyDrawing::PaletteOf(swatches, file);
  // Team shapes are drawn white and take their colour from the team material.
  palette[PawnLooks::TEAM_COLOR] = Color::WHITE;
  return palette;
}

// Names are compared with what `into` already holds, so the first entry of a name wins, even when
// the list was partly filled by an earlier call. Of three entries "A", "A", "" only the first gets
// in.
template <class Entry>
void AddEntries(const json::Json& document, std::string_view file, std::string_view key,
                const std::vector<Entry>& read, std::vector<Entry>& into) {
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, key);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const Entry& entry = read[i];
    if (entry.name.empty() || Named(into, entry.name)) {
      log::Error("{}: {}[{}] \"{}\": {}; the entry is left out", file, key,
                 ContentDataFile::PositionOf(positions, i), entry.name,
                 entry.name.empty() ? "no name" : "a second entry of that name");
      continue;
    }
    into.push_back(entry);
  }
}

}  // namespace

void PawnLooks::AddVehicles(const json::Json& document, std::string_view file) {
  VehicleDocument read;
  json::ReadRecord(document, read, file);
  // The palette is assigned, not merged, while the entries below are appended to the list.
  vehiclePalette = PaletteWithTeam(read.colors, file);
  AddEntries(document, file, "vehicles", read.vehicles, vehicles);
}

void PawnLooks::AddRiders(const json::Json& document, std::string_view file) {
  RiderDocument read;
  json::ReadRecord(document, read, file);
  riderPalette = PaletteWithTeam(read.colors, file);
  AddEntries(document, file, "riders", read.riders, riders);
}

PawnLooks PawnLooks::Read(const std::filesystem::path& vehiclesFile,
                          const std::filesystem::path& ridersFile) {
  PawnLooks looks;
  if (auto document = ContentDataFile::OpenShared(vehiclesFile, "no vehicle is built"))
    looks.AddVehicles(*document, vehiclesFile.string());
  if (auto document = ContentDataFile::OpenShared(ridersFile, "no rider is built"))
    looks.AddRiders(*document, ridersFile.string());
  return looks;
}

}  // namespace zeno
