#pragma once

#include <string>
#include <string_view>

namespace zeno {

// The environment variable that overrides the device language, as a name ("German") or a locale
// ("de_DE.UTF-8"); for testing translations on a desktop.
inline constexpr const char* LANGUAGE_ENV = "ZENO_LANGUAGE";

// The device's language in the engine's naming: "English", "German", "Chinese", "ChineseSimplified",
// "ChineseTraditional", ... ("Unknown" when it cannot be told). Read from ZENO_LANGUAGE, then the
// POSIX locale variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
std::string SystemLanguageName();

// The language name of a locale such as "de_DE.UTF-8", "pt-BR" or "zh_TW"; a value that already is a
// language name ("german") is returned in the engine's spelling. "Unknown" when not recognised.
std::string LanguageNameFromLocale(std::string_view locale);

bool IsChineseLanguageName(std::string_view name);

}  // namespace zeno
