/*
 * Fills the content pack's records from JSON files, one after another, and tells through a single
 * bool whether they were all read. A record starts with its compiled values and is replaced only
 * when its file has been read successfully. Once the files are done, the text lists that are drawn
 * from at random are refilled if empty.
 */
#include "content/content_pack_data.h"

#include "content/content_data_file.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace zeno {

namespace {

template <json::Record R>
bool LoadFile(const std::filesystem::path& assetsFolder, const char* relative, R& record) {
  const std::filesystem::path path = assetsFolder / relative;
  std::optional<std::string> text = storage::ReadFile(path);
  if (!text) {
    log::Error("Content pack file {} could not be read; using the built-in defaults", path.string());
    return false;
  }
  const std::shared_ptr<const json::Json> document = ContentDataFile::ParseShared(std::move(*text), path);
  if (document->is_discarded()) {
    log::Error("Content pack file {} is not valid JSON; using the built-in defaults", path.string());
    return false;
  }
  // Reading goes into a copy, so a read that fails partway cannot leave record half changed.
  R loaded = record;
  if (!json::ReadRecord(*document, loaded, path.string())) return false;
  record = std::move(loaded);
  return true;
}

void KeepDefaultIfEmpty(std::vector<std::string>& list, const std::vector<std::string>& defaults,
                        const char* name) {
  if (!list.empty()) return;
  log::Error("Content pack list \"{}\" is empty; using the built-in defaults", name);
  list = defaults;
}

}  // namespace

bool ContentPackData::Load(const std::filesystem::path& assetsFolder) {
  bool whole = LoadFile(assetsFolder, CONTENT_SETS_FILE, contentSets);
  // LoadFile stands left of && so that it still runs after an earlier failure; with the operands
  // swapped, one bad file would keep the later ones from loading.
  whole = LoadFile(assetsFolder, TEXTS_FILE, texts) && whole;
  whole = LoadFile(assetsFolder, ITEMS_FILE, items) && whole;
  whole = LoadFile(assetsFolder, BUNDLES_FILE, bundles) && whole;
  whole = LoadFile(assetsFolder, ItemCatalogue::FILE, catalogue) && whole;
  whole = LoadFile(assetsFolder, ItemCatalogue::VEHICLES_FILE, catalogue.vehicles) && whole;
  whole = LoadFile(assetsFolder, ItemCatalogue::RIDERS_FILE, catalogue.riders) && whole;
  // Opponent names and in-race texts are drawn at random, so an empty list would leave nothing to
  // draw.
  const Texts defaults;
  // Refilling a list leaves whole as it is, so an empty list in a readable file does not make Load
  // return false.
  KeepDefaultIfEmpty(texts.userNames, defaults.userNames, "userNames");
  KeepDefaultIfEmpty(texts.congratsTexts, defaults.congratsTexts, "congratsTexts");
  KeepDefaultIfEmpty(texts.killTexts, defaults.killTexts, "killTexts");
  return whole;
}

}  // namespace zeno
