#pragma once

#include <string>
#include <string_view>

#include "localization/localization_args.h"
#include "localization/localized_text_transformation.h"
#include "localization/localized_text_widget.h"
#include "platform/scene/component.h"

namespace zeno {

// A label that shows a key of the game's own text table (LocalizationManager).
class LocalizedText : public Component {
 public:
  std::string key;
  // Fill the label once before its first frame.
  bool updateSelf = true;
  TextTransformation textTransformation = TextTransformation::AsIs;

  void UpdateText(std::string_view var);
  void UpdateText(const LocalizationArgs& vars);

  // The last text shown (also handed to the text widget on this object, when there is one).
  const std::string& text() const { return widget_.text; }

 protected:
  void OnFirstFrame() override;

 private:
  void Show(const LocalizationArgs* vars);

  LocalizedTextWidget widget_;
};

}  // namespace zeno
