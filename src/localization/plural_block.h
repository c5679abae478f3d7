#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localization_args.h"

namespace zeno {

// A plural block lets one translated text agree with a number: "[index;rules;default]", where index
// names the argument that holds the count and rules is a comma list of "selector=text". A selector
// is a number ("1"), a range ("2-4"), or either of them prefixed by "*" to compare last digits only
// ("*1", "*2-4"). The first matching rule wins; no match gives the default.
//   [0;1=key,*1=key,2-4=keys;keys] with 21 gives "key".
class PluralBlock {
 public:
  enum class Status { Resolved, WrongFieldCount, Malformed };

  struct Result {
    Status status = Status::Malformed;
    std::string text;       // the chosen text; empty unless resolved
    size_t fieldCount = 0;  // fields between the brackets, for the field-count error
  };

  // Where a block sits in a text.
  struct Match {
    size_t offset = 0;
    size_t length = 0;
  };

  static Result Resolve(std::string_view block, const LocalizationArgs& vars);

  // Every bracket block of `text` in order: from each "[" to the nearest "]" on the same line.
  static std::vector<Match> Find(std::string_view text);

  // Rebuilds `text` with every block replaced by resolve(block). Equal blocks are resolved once and
  // replaced everywhere; the replacement texts are never searched again.
  static std::string ReplaceAll(std::string_view text,
                                const std::function<std::string(std::string_view)>& resolve);

  // A whole number as a translator writes it: optional spaces around, an optional sign, digits.
  static std::optional<long long> ParseWholeNumber(std::string_view text);
};

}  // namespace zeno
