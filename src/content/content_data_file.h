#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json_record.h"

namespace zeno {

// What the content data files of assets/content/ share: how one is opened and how its entries are
// named in the log.
class ContentDataFile {
 public:
  // The document of the file, or nothing (logged, with `without`: what the game does instead)
  // when it cannot be read or is not JSON.
  static std::optional<json::Json> Open(const std::filesystem::path& file, std::string_view without);
  // As Open, for a file that more than one reader takes in: see ParseOnce.
  static std::shared_ptr<const json::Json> OpenShared(const std::filesystem::path& file,
                                                      std::string_view without);
  // The document of a file's text (discarded when it is not JSON), shared as OpenShared's is.
  static std::shared_ptr<const json::Json> ParseShared(std::string text, const std::filesystem::path& file);

  // While one is alive, a file read again with the same text is not parsed again: the vehicles' and
  // riders' files are read once for their looks and once more for their shop entries.
  class ParseOnce {
   public:
    ParseOnce();
    ~ParseOnce();
    ParseOnce(const ParseOnce&) = delete;
    ParseOnce& operator=(const ParseOnce&) = delete;
  };
  // The position in the file of each object of the list `key`, in order. The record reader leaves
  // out elements that are not objects, so the n-th entry it reads sits at the n-th position here.
  static std::vector<std::size_t> Positions(const json::Json& document, std::string_view key);
  static std::size_t PositionOf(const std::vector<std::size_t>& positions, std::size_t index) {
    return index < positions.size() ? positions[index] : index;
  }
};

}  // namespace zeno
