/*
 * Maps the device's locale settings to one of the engine's language names. SystemLanguageName goes
 * through the environment variables by priority and hands each non-empty value to
 * LanguageNameFromLocale, which splits it into a language code and a region. The special cases
 * come first, then the code table, and last a comparison with the language names themselves.
 * Nothing is cached, so a call sees the environment as it is at that moment.
 */
#include "localization/localization_system_language.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace zeno {
namespace {

struct Language {
  const char* code;
  const char* name;
};

// Chinese is left out because its name depends on the region, and "no" and "nn" are handled in
// LanguageNameFromLocale; the table only has "nb".
constexpr std::array<Language, 34> LANGUAGES{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},   {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},  {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},   {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"es", "Spanish"},   {"sv", "Swedish"},  {"tr", "Turkish"},    {"uk", "Ukrainian"},
}};

// Changes ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return out;
}

std::string ChineseName(std::string_view region) {
  const std::string r = Lower(region);
  if (r == "tw" || r == "hk" || r == "mo" || r == "hant") return "ChineseTraditional";
  if (r == "cn" || r == "sg" || r == "hans") return "ChineseSimplified";
  return "Chinese";
}

// Expects text already in lower case; an empty result means no name matched.
std::string NameOfKnown(std::string_view lowered) {
  for (const Language& language : LANGUAGES)
    if (Lower(language.name) == lowered) return language.name;
  for (const char* chinese : {"Chinese", "ChineseSimplified", "ChineseTraditional"})
    if (Lower(chinese) == lowered) return chinese;
  return {};
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  // "de_DE.UTF-8@euro": the language, an optional region, then encoding and modifier.
  locale = locale.substr(0, locale.find_first_of(".@:"));
  // With no separator, substr takes the whole value as the code, which is how a plain name such as
  // "German" reaches NameOfKnown.
  const size_t separator = locale.find_first_of("_-");
  const std::string code = Lower(locale.substr(0, separator));
  const std::string_view region = separator == std::string_view::npos ? "" : locale.substr(separator + 1);
  if (code.empty()) return "Unknown";
  // "C" and "POSIX" are the default locales and name no language.
  if (code == "c" || code == "posix") return "English";
  if (code == "zh") return ChineseName(region);
  if (code == "no" || code == "nn") return "Norwegian";
  for (const Language& language : LANGUAGES)
    if (code == language.code) return language.name;
  std::string known = NameOfKnown(code);
  return known.empty() ? "Unknown" : known;
}

std::string SystemLanguageName() {
  for (const char* variable : {LANGUAGE_ENV, "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name = LanguageNameFromLocale(value);
    // An unrecognised value does not end the search: LANGUAGE=xx with LANG=fr_FR still gives
    // "French".
    if (name != "Unknown") return name;
  }
  return "Unknown";
}

bool IsChineseLanguageName(std::string_view name) {
  const std::string lowered = Lower(name);
  return lowered == "chinese" || lowered == "chinesesimplified" || lowered == "chinesetraditional";
}

}  // namespace zeno
