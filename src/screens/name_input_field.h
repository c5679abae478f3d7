#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiInputField;

// The player's name in the settings: shows the saved name and keeps what is typed, cleaned to the
// name rule (length, no control characters) and shown as plain text.
class NameInputField : public Component {
 public:
  Ref<UiInputField> inputField;

  // Stores the field's text, cleaned, as the player's name, saves, and shows what was kept.
  void SavePlayerName();

 protected:
  void OnFirstFrame() override;
};

}  // namespace zeno
