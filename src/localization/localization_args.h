#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeno {

// Arguments of a localised text, by position. An empty entry is an argument the caller left out: a
// placeholder for it stays as written and a plural block that counts it is malformed.
using LocalizationArgs = std::vector<std::optional<std::string>>;

}  // namespace zeno
