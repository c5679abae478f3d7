#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/localization_args.h"
#include "localization/localized_text_transformation.h"
#include "localization/localized_text_widget.h"
#include "platform/scene/component.h"

namespace zeno {

// A label that shows a key of the advertising service's translated string table. A key the
// service does not know is looked up in the game's own table (LocalizationManager), so labels still
// read well offline; a key neither knows shows as itself.
class OrvoLocalizedText : public Component {
 public:
  using Arg = std::optional<std::string>;

  static constexpr const char* FAILED_TO_PARSE_SUFFIX_SUFFIX = "Failed to parse suffix!";
  static constexpr size_t ARGUMENT_COUNT = 5;

  std::string key;
  // Fill the label once before its first frame.
  bool updateSelfOnStart = true;
  TextTransformation textTransformation = TextTransformation::AsIs;

  // The translated text of `key` with up to five positional arguments (leave out the ones a text
  // does not use) and its plural blocks resolved against them.
  static std::string GetLocalizedValue(std::string_view key, Arg var1 = std::nullopt, Arg var2 = std::nullopt,
                                       Arg var3 = std::nullopt, Arg var4 = std::nullopt,
                                       Arg var5 = std::nullopt);
  // One plural block; a malformed block logs an error and gives the empty string.
  static std::string ParsePluralization(std::string_view suffix, const LocalizationArgs& vars);

  void UpdateText(Arg var1 = std::nullopt, Arg var2 = std::nullopt, Arg var3 = std::nullopt,
                  Arg var4 = std::nullopt, Arg var5 = std::nullopt);

  // The last text shown (also handed to the text widget on this object, when there is one).
  const std::string& text() const { return widget_.text; }

 protected:
  void OnFirstFrame() override;

 private:
  static std::string TranslatedText(std::string_view key, const LocalizationArgs& vars);

  LocalizedTextWidget widget_;
};

}  // namespace zeno
