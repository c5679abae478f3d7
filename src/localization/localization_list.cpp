/*
 * Reads the text table from JSON into plain lists and answers lookups by scanning them. Parse
 * walks the items and hands each one's translations to the helpers, which accept both file layouts
 * and drop only the entry that is wrong. Language names are lower-cased on the way in, because the
 * lookups compare exactly.
 */
#include "localization/localization_list.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"

namespace zeno {
namespace {

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through untouched
// and the result does not depend on the locale.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; });
  return text;
}

void ReadTranslation(const json::Json& entry, LocalizationItem& item, std::string_view what) {
  LanguageValue translation;
  if (!entry.is_object() || !json::ReadField(entry, "language", translation.language, what) ||
      !json::ReadField(entry, "value", translation.value, what)) {
    log::Error("{}: a translation of \"{}\" needs a \"language\" and a \"value\"; skipped", what, item.key);
    return;
  }
  translation.language = Lower(translation.language);
  item.translations.push_back(std::move(translation));
}

void ReadTranslations(const json::Json& translations, LocalizationItem& item, std::string_view what) {
  if (translations.is_array()) {
    for (const json::Json& entry : translations)
      ReadTranslation(entry, item, what);
    return;
  }
  if (!translations.is_object()) {
    log::Error("{}: the translations of \"{}\" are neither a list nor an object", what, item.key);
    return;
  }
  for (const auto& [language, value] : translations.items()) {
    if (!value.is_string()) {
      log::Error("{}: the {} text of \"{}\" is not a string; skipped", what, language, item.key);
      continue;
    }
    item.translations.push_back({Lower(language), value.get<std::string>()});
  }
}

}  // namespace

// The name must be given in lower case. An empty text still counts as found. The pointer leads
// into the item's own list and is invalid once that list changes.
const LanguageValue* LocalizationItem::Find(std::string_view language) const {
  for (const LanguageValue& translation : translations)
    if (translation.language == language) return &translation;
  return nullptr;
}

// Keys are compared exactly, case included. When a key occurs twice, the later item is never
// reached, even if only it has the wanted language.
const LocalizationItem* LocalizationList::Find(std::string_view key) const {
  for (const LocalizationItem& item : localizations)
    if (item.key == key) return &item;
  return nullptr;
}

// The order matters to LocalizationManager, which falls back to the first entry.
std::vector<std::string> LocalizationList::Languages() const {
  std::vector<std::string> languages;
  for (const LocalizationItem& item : localizations)
    for (const LanguageValue& translation : item.translations)
      if (std::find(languages.begin(), languages.end(), translation.language) == languages.end())
        languages.push_back(translation.language);
  return languages;
}

LocalizationList LocalizationList::Parse(std::string_view text, std::string_view what) {
  LocalizationList list;
  json::Json document = json::Parse(text, what);
  if (document.is_discarded()) return list;
  // A document that is no object takes the same end marker as a missing list, so one test covers
  // both.
  auto items = document.is_object() ? document.find("localizations") : document.end();
  if (items == document.end() || !items->is_array()) {
    log::Error("{}: expected an object with a \"localizations\" list; the table is empty", what);
    return list;
  }
  for (const json::Json& entry : *items) {
    LocalizationItem item;
    if (!entry.is_object() || !json::ReadField(entry, "key", item.key, what)) {
      log::Error("{}: an item without a \"key\" was skipped", what);
      continue;
    }
    // The id is optional: the result is ignored and the item stays without one.
    json::ReadField(entry, "id", item.id, what);
    auto translations = entry.find("translations");
    // An item without translations is kept; its key is found, but a lookup in any language gives
    // null.
    if (translations != entry.end()) ReadTranslations(*translations, item, what);
    list.localizations.push_back(std::move(item));
  }
  return list;
}

}  // namespace zeno
