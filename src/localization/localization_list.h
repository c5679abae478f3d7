#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeno {

// One text of a key in one language ("english", "german", ...: lower-case language names).
struct LanguageValue {
  std::string language;
  std::string value;
};

struct LocalizationItem {
  std::string id;
  std::string key;
  std::vector<LanguageValue> translations;

  // The first translation into `language`, or null.
  const LanguageValue* Find(std::string_view language) const;
};

// The game's own text table. In the file, "localizations" is a list of items, each with its
// "translations" as a list of {"language", "value"} records:
//   {"localizations": [{"id": "1", "key": "play", "translations": [
//       {"language": "english", "value": "Play"}, {"language": "german", "value": "Los"}]}]}
// A hand-written table may also give "translations" as an object from language to text.
struct LocalizationList {
  std::vector<LocalizationItem> localizations;

  // The first item with this key, or null.
  const LocalizationItem* Find(std::string_view key) const;
  // Every language any item is translated into, in order of first appearance.
  std::vector<std::string> Languages() const;

  // Parses a table; a broken document logs an error and gives an empty table, a broken item is
  // logged and skipped, so one bad entry never costs the rest of the texts.
  static LocalizationList Parse(std::string_view text, std::string_view what);
};

}  // namespace zeno
