#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/localization_args.h"
#include "localization/localization_list.h"
#include "platform/scene/component.h"

namespace zeno {

// Holds the game's own text table "Localization/Localization" and resolves keys in the player's
// language. One lives for the whole application and offers itself to the scene context: a second
// one destroys itself.
class LocalizationManager : public Component {
 public:
  static constexpr const char* MISSING_TEXT_STRING = "Localized text not found";
  static constexpr const char* DISABLED_TEXT_STRING = "Localization disabled";
  static constexpr const char* TABLE_RESOURCE = "Localization/Localization";
  static constexpr const char* FAILED_TO_PARSE_SUFFIX = "Failed to parse suffix!";
  static constexpr const char* DEFAULT_LANGUAGE = "english";
  static constexpr const char* CHINESE_LANGUAGE = "chinese";

  // When off, no table is loaded and every lookup gives DISABLED_TEXT_STRING.
  bool enableLocalization = true;
  std::string currentLanguage = DEFAULT_LANGUAGE;
  LocalizationList localizedData;
  bool debugLanguageOn = false;
  std::string debugLanguage;
  // The device language the table is matched against ("German"); empty asks the device at load.
  std::string systemLanguage;

  // The manager offered in the running engine, or null.
  static LocalizationManager* Instance();

  // Loads the table resource and picks the language; a missing or broken table leaves it empty.
  void LoadLocalizedText();
  // The same from the table's text, for tools and tests.
  void LoadLocalizedText(std::string_view tableText);

  // The key's text in the current language, formatted with `vars` and with its plural blocks
  // resolved; MISSING_TEXT_STRING when the key or its translation is absent.
  std::string GetLocalizedValue(std::string_view key) const;
  std::string GetLocalizedValue(std::string_view key, const LocalizationArgs& vars) const;

  // The raw text of `key` in the current language, or null when the table has none.
  const std::string* FindTranslation(std::string_view key) const;

  // Formats an already translated text. Without arguments, placeholders and plural blocks are left
  // as written; with them, placeholders are filled and every plural block resolved.
  static std::string ParseString(std::string_view text);
  static std::string ParseString(std::string_view text, const LocalizationArgs& vars);
  // One plural block; a malformed block logs an error and gives the empty string.
  static std::string ParsePluralization(std::string_view suffix, const LocalizationArgs& vars);

  // The table file behind TABLE_RESOURCE, or nothing when it cannot be found or read.
  static std::optional<std::string> LoadTableResource();

 protected:
  void OnCreated() override;

 private:
  std::string ChooseLanguage(const std::string& systemName) const;
};

}  // namespace zeno
