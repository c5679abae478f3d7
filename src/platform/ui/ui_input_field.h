#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {

class UiText;

// A one-line text field: a tap starts editing (the window sends typed text, a phone shows its
// keyboard), Backspace takes back a character, Return or a tap elsewhere ends the edit. What it
// holds is always valid UTF-8 of printable characters, at most `characterLimit` of them, whatever
// bytes were typed or set, and it is shown as written (no rich-text tags). Headless, code and tests
// set it with SetText, or type into the devices' script.
class UiInputField : public UiSelectable {
 public:
  // Characters (code points); 0: no limit.
  int characterLimit = 0;
  // Shows the text; the placeholder is shown instead while the text is empty and not edited.
  Ref<UiText> textComponent;
  Ref<UiText> placeholder;
  UiEvent<const std::string&> onValueChanged;
  // The edit ended (Return, a tap elsewhere, the field hidden) with this text.
  UiEvent<const std::string&> onEndEdit;

  UiInputField() { pressedScale = 1; }

  const std::string& text() const { return text_; }
  // Keeps what is valid of `text`, within the limit; `notify` false keeps the listeners out of it.
  void SetText(std::string_view text, bool notify = true);
  // `text` made safe to hold: invalid UTF-8, control characters and line breaks dropped, cut to
  // `limit` characters (0: no limit).
  static std::string Sanitize(std::string_view text, int limit);
  static int CharacterCount(std::string_view text);

  bool editing() const { return editing_; }
  void BeginEdit();
  void EndEdit();

  void PointerDown(glm::vec2 at) override;
  void Click() override { BeginEdit(); }

 protected:
  void OnFirstFrame() override { Show(); }
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Show();
  void Type(std::string_view typed);
  void Backspace();

  std::string text_;
  bool editing_ = false;
  bool caretShown_ = false;
  float caretTime_ = 0;
  std::int64_t touchedFrame_ = -1;
};

}  // namespace zeno
