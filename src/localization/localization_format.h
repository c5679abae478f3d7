#pragma once

#include <string>
#include <string_view>

#include "localization/localization_args.h"

namespace zeno {

// Positional placeholders of translated texts: "{0}", "{1}" ... take the arguments in order, and
// "{{" / "}}" write a literal brace. Formatting never fails: a stray brace, an argument left out and
// an index beyond the arguments all leave the text as written, so a faulty translation still shows
// something readable instead of losing the whole label.
class LocalizationFormat {
 public:
  static std::string Format(std::string_view text, const LocalizationArgs& args);
};

}  // namespace zeno
