#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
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
  // The position in the file of each object of the list `key`, in order. The record reader leaves
  // out elements that are not objects, so the n-th entry it reads sits at the n-th position here.
  static std::vector<std::size_t> Positions(const json::Json& document, std::string_view key);
  static std::size_t PositionOf(const std::vector<std::size_t>& positions, std::size_t index) {
    return index < positions.size() ? positions[index] : index;
  }
};

}  // namespace zeno
