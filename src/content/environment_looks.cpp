/*
 * Reads the environment palettes from JSON and drops the entries that cannot be used. Read opens
 * the file and passes the document to FromJson, which fills both lists and has Keep filter each
 * one. Colours stay raw number lists at this stage; ColorOf checks them when a caller converts
 * them.
 */
#include "content/environment_looks.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/content_data_file.h"
#include "platform/log/log.h"

namespace zeno {

namespace {

// Drops what cannot be shown: variations without a name, then environments left with none.
void Keep(std::vector<EnvironmentLooks::Look>& looks, const json::Json& document, std::string_view file,
          const char* list) {
  const std::vector<std::size_t> positions = ContentDataFile::Positions(document, list);
  std::vector<EnvironmentLooks::Look> kept;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    EnvironmentLooks::Look& look = looks[i];
    std::string where = fmt::format("{}: {}[{}]{}", file, list, ContentDataFile::PositionOf(positions, i),
                                    look.name.empty() ? "" : " \"" + look.name + "\"");
    // Runs before the check below, so an environment whose variations all lack a name ends up with
    // none and is dropped too.
    std::erase_if(look.variations, [&](const EnvironmentLooks::Variation& variation) {
      if (!variation.name.empty()) return false;
      log::Error("{}: a variation without a name is left out", where);
      return true;
    });
    if (look.name.empty() || look.variations.empty()) {
      log::Error("{}: {}; the environment is left out", where,
                 look.name.empty() ? "no name" : "no variations");
      continue;
    }
    kept.push_back(std::move(look));
  }
  looks = std::move(kept);
}

}  // namespace

EnvironmentLooks EnvironmentLooks::FromJson(const json::Json& document, std::string_view file) {
  EnvironmentLooks looks;
  json::ReadRecord(document, looks, file);
  // The text must be the JSON key of the list passed with it, because Keep uses it to find the
  // positions its log entries quote.
  Keep(looks.regular, document, file, "regular");
  Keep(looks.bonus, document, file, "bonus");
  return looks;
}

std::optional<EnvironmentLooks> EnvironmentLooks::Read(const std::filesystem::path& file) {
  std::optional<json::Json> document = ContentDataFile::Open(file, "levels are built without an environment");
  // Nothing is returned only when no document could be opened; a valid one without a usable
  // environment gives empty lists instead.
  if (!document) return std::nullopt;
  return FromJson(*document, file.string());
}

// Accepts or rejects the colour as a whole and never clamps: {300, 0, 0} and a list of four
// numbers both give the fallback.
Color EnvironmentLooks::ColorOf(const std::vector<int>& bytes, const Color& fallback,
                                std::string_view where) {
  bool valid =
      bytes.size() == 3 && std::all_of(bytes.begin(), bytes.end(), [](int b) { return b >= 0 && b <= 255; });
  if (!valid) {
    log::Error("{}: a colour must be three bytes [red, green, blue]; keeping the default", where);
    return fallback;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2]);
}

}  // namespace zeno
