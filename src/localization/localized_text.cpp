/*
 * Every way of filling the label ends in Show, which looks up the key, applies the case and passes
 * the text on.
 */
#include "localization/localized_text.h"

#include "localization/localization_manager.h"

namespace zeno {

void LocalizedText::OnFirstFrame() {
  if (updateSelf) Show(nullptr);
}

void LocalizedText::UpdateText(std::string_view var) {
  const LocalizationArgs vars{std::string(var)};
  Show(&vars);
}

void LocalizedText::UpdateText(const LocalizationArgs& vars) {
  Show(&vars);
}

void LocalizedText::Show(const LocalizationArgs* vars) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  // Without an enabled manager the label keeps the text it had.
  if (manager == nullptr || !manager->enableLocalization) return;
  std::string value = vars ? manager->GetLocalizedValue(key, *vars) : manager->GetLocalizedValue(key);
  widget_.Show(*this, ApplyTextTransformation(value, textTransformation));
}

}  // namespace zeno
