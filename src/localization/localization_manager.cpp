/*
 * Loads the text table, settles on one language and turns keys into finished texts. Creation
 * offers the manager to the context and loads the table, which also picks the language. A lookup
 * then finds the raw text, fills its placeholders and resolves its plural blocks. The table and
 * the chosen language are shared by all lookups and replaced together by a successful load.
 */
#include "localization/localization_manager.h"

#include <algorithm>
#include <filesystem>

#include "localization/localization_format.h"
#include "localization/localization_system_language.h"
#include "localization/plural_block.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/asset_folder.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return text;
}

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().context().Find<LocalizationManager>();
}

// The search for another manager must come before the offer, so that a second one finds the first
// and leaves without replacing it or loading a table.
void LocalizationManager::OnCreated() {
  debugLanguageOn = false;
  engine().DontDestroyOnLoad(gameObject());
  if (LocalizationManager* other = context().Find<LocalizationManager>(); other && other != this) {
    engine().Destroy(gameObject());
    return;
  }
  OfferService<LocalizationManager>(*this);
  if (enableLocalization) LoadLocalizedText();
}

std::optional<std::string> LocalizationManager::LoadTableResource() {
  const std::filesystem::path path = assets::AssetPath(std::string(TABLE_RESOURCE) + ".json");
  std::optional<std::string> text = storage::ReadFile(path);
  if (!text) log::Error("The text table \"{}\" was not found at {}", TABLE_RESOURCE, path.string());
  return text;
}

void LocalizationManager::LoadLocalizedText() {
  std::optional<std::string> text = LoadTableResource();
  // The old table is dropped, but the current language stays as it was.
  if (!text) {
    localizedData = {};
    return;
  }
  LoadLocalizedText(*text);
}

void LocalizationManager::LoadLocalizedText(std::string_view tableText) {
  localizedData = LocalizationList::Parse(tableText, TABLE_RESOURCE);
  const std::string systemName = systemLanguage.empty() ? SystemLanguageName() : systemLanguage;
  currentLanguage = ChooseLanguage(systemName);
}

// Tries the device's language, then Chinese for its variants, then the default, then the first
// language in the table. "German" becomes "german" and is taken if any item has a text in it;
// single keys may still lack one.
std::string LocalizationManager::ChooseLanguage(const std::string& systemName) const {
  const std::vector<std::string> available = localizedData.Languages();
  const auto has = [&](const std::string& language) {
    return std::find(available.begin(), available.end(), language) != available.end();
  };
  const std::string wanted = Lower(systemName);
  if (has(wanted)) return wanted;
  // Every Chinese variant reads the one Chinese text; only a language the table has is taken, so
  // a missing translation never blanks every label.
  if (IsChineseLanguageName(systemName) && has(CHINESE_LANGUAGE)) return CHINESE_LANGUAGE;
  // An empty table ends here too, so the first entry below is read only when there is one.
  if (has(DEFAULT_LANGUAGE) || available.empty()) return DEFAULT_LANGUAGE;
  log::Warning("The text table has no {} texts; showing {}", DEFAULT_LANGUAGE, available.front());
  return available.front();
}

const std::string* LocalizationManager::FindTranslation(std::string_view key) const {
  // The debug language replaces the current one without a fallback and is compared as written, so
  // it must be in lower case.
  const std::string& language = debugLanguageOn ? debugLanguage : currentLanguage;
  const LocalizationItem* item = localizedData.Find(key);
  const LanguageValue* translation = item ? item->Find(language) : nullptr;
  // Points into the loaded table, so it must not be kept across another load.
  return translation ? &translation->value : nullptr;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  if (!enableLocalization) return DISABLED_TEXT_STRING;
  const std::string* text = FindTranslation(key);
  return text ? ParseString(*text) : MISSING_TEXT_STRING;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key, const LocalizationArgs& vars) const {
  if (!enableLocalization) return DISABLED_TEXT_STRING;
  const std::string* text = FindTranslation(key);
  return text ? ParseString(*text, vars) : MISSING_TEXT_STRING;
}

std::string LocalizationManager::ParseString(std::string_view text) {
  // With no arguments every placeholder stays, but doubled braces still shrink to one.
  return LocalizationFormat::Format(text, {});
}

std::string LocalizationManager::ParseString(std::string_view text, const LocalizationArgs& vars) {
  // Placeholders go first, so plural blocks are looked for in the filled text, inserted arguments
  // included.
  const std::string formatted = LocalizationFormat::Format(text, vars);
  return PluralBlock::ReplaceAll(formatted,
                                 [&vars](std::string_view block) { return ParsePluralization(block, vars); });
}

// Gives what stands in place of one block. A failure gives an empty string rather than stopping,
// so the other blocks are still resolved.
std::string LocalizationManager::ParsePluralization(std::string_view suffix, const LocalizationArgs& vars) {
  PluralBlock::Result result = PluralBlock::Resolve(suffix, vars);
  switch (result.status) {
    case PluralBlock::Status::Resolved:
      return result.text;
    case PluralBlock::Status::WrongFieldCount:
      log::Error("Failed to parse suffix! suffix lenght: {}", result.fieldCount);
      return {};
    case PluralBlock::Status::Malformed:
      break;
  }
  log::Error("{}", FAILED_TO_PARSE_SUFFIX);
  return {};
}

}  // namespace zeno
