/*
 * Builds a label's text in a fixed order: look up the key, fill in the arguments, resolve the
 * plural blocks, then change the case. The static GetLocalizedValue does all but the last step and
 * needs no label; UpdateText adds the case and shows the result.
 */
#include "localization/orvo_localized_text.h"

#include "localization/localization_format.h"
#include "localization/localization_manager.h"
#include "localization/plural_block.h"
#include "platform/log/log.h"
#include "platform/services/game_services.h"

namespace zeno {

// The service's table wins over the game's own. A key found in neither is returned without
// formatting.
std::string OrvoLocalizedText::TranslatedText(std::string_view key, const LocalizationArgs& vars) {
  const auto& table = GameServices::Current().StringTable();
  if (auto it = table.find(key); it != table.end()) return LocalizationFormat::Format(it->second, vars);
  const LocalizationManager* manager = LocalizationManager::Instance();
  // The own table is consulted only while localization is enabled.
  const std::string* own = manager && manager->enableLocalization ? manager->FindTranslation(key) : nullptr;
  if (own != nullptr) return LocalizationFormat::Format(*own, vars);
  return std::string(key);
}

std::string OrvoLocalizedText::GetLocalizedValue(std::string_view key, Arg var1, Arg var2, Arg var3, Arg var4,
                                                 Arg var5) {
  // Always five entries, left-out ones in their places, so a block that counts a missing argument
  // is malformed rather than out of range.
  const LocalizationArgs vars{std::move(var1), std::move(var2), std::move(var3), std::move(var4),
                              std::move(var5)};
  const std::string text = TranslatedText(key, vars);
  // Runs after the arguments are filled in, and the blocks read their count from the same vars.
  // The lambda may hold a reference because ReplaceAll calls it before returning.
  return PluralBlock::ReplaceAll(text,
                                 [&vars](std::string_view block) { return ParsePluralization(block, vars); });
}

std::string OrvoLocalizedText::ParsePluralization(std::string_view suffix, const LocalizationArgs& vars) {
  PluralBlock::Result result = PluralBlock::Resolve(suffix, vars);
  switch (result.status) {
    case PluralBlock::Status::Resolved:
      return result.text;
    case PluralBlock::Status::WrongFieldCount:
      // Logs the number of fields found, which helps to spot a missing or extra ";" in the
      // translation.
      log::Error("{} Suffix length: {}", FAILED_TO_PARSE_SUFFIX_SUFFIX, result.fieldCount);
      return {};
    case PluralBlock::Status::Malformed:
      break;
  }
  log::Error("{}", FAILED_TO_PARSE_SUFFIX_SUFFIX);
  return {};
}

// Left-out arguments stay as empty optionals; a plural block that counts one is reported as
// malformed.
void OrvoLocalizedText::UpdateText(Arg var1, Arg var2, Arg var3, Arg var4, Arg var5) {
  std::string value = GetLocalizedValue(key, std::move(var1), std::move(var2), std::move(var3),
                                        std::move(var4), std::move(var5));
  widget_.Show(*this, ApplyTextTransformation(value, textTransformation));
}

void OrvoLocalizedText::OnFirstFrame() {
  if (updateSelfOnStart) UpdateText();
}

}  // namespace zeno
