// Feeds arbitrary bytes to the readers of the content pack's data: the same text stands for each
// list file, the track content layouts and the environment looks. Whatever a file holds, reading
// must not crash and the lists later code picks from at random must never be empty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/content_pack_data.h"
#include "content/environment_looks.h"
#include "content/track_content_layout.h"
#include "platform/log/log.h"
#include "platform/storage/json_record.h"

namespace {

namespace fs = std::filesystem;
using zeno::ContentPackData;

void Require(bool condition, const char* what) {
  if (condition) return;
  zeno::log::Error("content lists fuzz: {}", what);
  std::abort();
}

const fs::path& Folder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("zeno-content-lists-fuzz-" + std::to_string(::getpid()));
  return folder;
}

void WriteList(const char* relative, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream(Folder() / relative, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zeno::log::SetConsoleLevel(zeno::log::Level::Error);
  fs::create_directories(Folder() / "content");
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  for (const char* list : {ContentPackData::CONTENT_SETS_FILE, ContentPackData::TEXTS_FILE,
                           ContentPackData::ITEMS_FILE, ContentPackData::BUNDLES_FILE})
    WriteList(list, bytes, size);
  ContentPackData data;
  data.Load(Folder());
  Require(!data.texts.userNames.empty() && !data.texts.congratsTexts.empty() && !data.texts.killTexts.empty(),
          "an empty text list");

  const zeno::json::Json document =
      zeno::json::Parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "content");
  if (!document.is_discarded()) {
    zeno::TrackContentLayout::FromJson(document, "track_contents.json");
    zeno::EnvironmentLooks::FromJson(document, "environments.json");
  }
  return 0;
}
