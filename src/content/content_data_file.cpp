/*
 * Loads JSON content files and turns a failed read or parse into a logged empty result. Parsed
 * documents can also be shared: while a ParseOnce exists, ParseShared keeps each file's text and
 * document in one process-wide map. Outside such a scope the same calls still work but parse every
 * time.
 */
#include "content/content_data_file.h"

#include <map>

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace zeno {

namespace {

struct Parsed {
  std::string text;
  std::shared_ptr<const json::Json> document;
};

// The documents parsed while a ParseOnce is alive, by file; null outside one.
std::map<std::string, Parsed>*& SharedDocuments() {
  static std::map<std::string, Parsed>* documents = nullptr;
  return documents;
}

}  // namespace

ContentDataFile::ParseOnce::ParseOnce() {
  // A map that is already open is kept, with the documents parsed so far.
  if (SharedDocuments() == nullptr) SharedDocuments() = new std::map<std::string, Parsed>();
}

ContentDataFile::ParseOnce::~ParseOnce() {
  // Callers that still hold a document keep it alive through their own shared pointer; only the
  // map's share ends here.
  delete SharedDocuments();
  SharedDocuments() = nullptr;
}

std::shared_ptr<const json::Json> ContentDataFile::ParseShared(std::string text,
                                                               const std::filesystem::path& file) {
  std::map<std::string, Parsed>* shared = SharedDocuments();
  // The path alone is not enough for a match: if the file's text has changed, it is parsed anew
  // and replaces the old entry.
  if (shared != nullptr)
    if (auto found = shared->find(file.string()); found != shared->end() && found->second.text == text)
      return found->second.document;
  auto document = std::make_shared<const json::Json>(json::Parse(text, file.string()));
  // The text is moved only now, after the parser has used it. A discarded document is stored too,
  // so a broken file is not parsed twice.
  if (shared != nullptr) (*shared)[file.string()] = Parsed{std::move(text), document};
  return document;
}

std::shared_ptr<const json::Json> ContentDataFile::OpenShared(const std::filesystem::path& file,
                                                              std::string_view without) {
  std::optional<std::string> text = storage::ReadFile(file);
  if (!text) {
    log::Error("Content file {} could not be read; {}", file.string(), without);
    return nullptr;
  }
  std::shared_ptr<const json::Json> document = ParseShared(std::move(*text), file);
  if (document->is_discarded()) {
    log::Error("Content file {} is not valid JSON; {}", file.string(), without);
    return nullptr;
  }
  return document;
}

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

// For the list [{}, 5, {}] this gives 0 and 2. A missing key or a value that is not an array gives
// no positions, and PositionOf then falls back to the plain index.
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
