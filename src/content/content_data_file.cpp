#include "content/content_data_file.h"

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace zeno {

std::optional<json::Json> ContentDataFile::Open(const std::filesystem::path& file, std::string_view without) {
  std::optional<std::string> text = storage::ReadFile(file);
  if (!text) {
    log::Error("Content file {} could not be read; {}", file.string(), without);
    return std::nullopt;
  }
  json::Json document = json::Parse(*text, file.string());
  if (document.is_discarded()) {
    log::Error("Content file {} is not valid JSON; {}", file.string(), without);
    return std::nullopt;
  }
  return document;
}

std::vector<std::size_t> ContentDataFile::Positions(const json::Json& document, std::string_view key) {
  std::vector<std::size_t> positions;
  if (!document.is_object()) return positions;
  auto list = document.find(key);
  if (list == document.end() || !list->is_array()) return positions;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].is_object()) positions.push_back(i);
  return positions;
}

}  // namespace zeno
