/*
 * Edits one line of text at its end. Typed text and Backspace both go through SetText, which
 * cleans the whole string with Sanitize, stores it, refreshes the label through Show and tells the
 * listeners. OnFrame drives this while an edit is open, and BeginEdit and EndEdit switch the
 * device's text input along with the editing state.
 */
#include "platform/ui/ui_input_field.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_text.h"

namespace zeno {
namespace {

constexpr float CARET_PERIOD = 1.0f;  // seconds of one blink, on and off

// The next code point of `text` from `at`, strictly decoded; false for a malformed sequence (an
// overlong form, a surrogate, a value past U+10FFFF, a cut-off or stray byte), of which `at` skips
// the first byte.
bool NextCodePoint(std::string_view text, size_t& at, char32_t& cp) {
  // The caller must pass `at` below the size, as the lead byte is read unchecked. A failure moves
  // one byte only, so a good character right after a broken lead is still found.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    ++at;
    return true;
  }
  // C0 and C1 could only start overlong forms, and leads from F5 up would pass U+10FFFF, so
  // neither is accepted.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    min = 0x10000;
  } else {
    ++at;
    return false;
  }
  if (at + static_cast<size_t>(extra) >= text.size()) {
    ++at;
    return false;
  }
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2 82 AC
  // starts with 2, then becomes 0x82, then 0x20AC.
  char32_t value = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(at + static_cast<size_t>(i));
    if ((b & 0xC0) != 0x80) {
      ++at;
      return false;
    }
    value = (value << 6) | (b & 0x3F);
  }
  // E0 80 80 decodes to 0, below the 0x800 a three-byte form must reach, so it is refused as
  // overlong.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return false;
  }
  at += static_cast<size_t>(extra) + 1;
  cp = value;
  return true;
}

// Refuses control codes, DEL, the line and paragraph separators and the byte order mark.
bool Printable(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F) && cp != 0x2028 && cp != 0x2029 &&
         cp != 0xFEFF;
}

}  // namespace

std::string UiInputField::Sanitize(std::string_view text, int limit) {
  std::string out;
  out.reserve(text.size());
  int count = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    char32_t cp = 0;
    // Dropped characters don't count towards the limit: with a limit of 3, "a", a line break and
    // "bcd" give "abc".
    if (!NextCodePoint(text, at, cp) || !Printable(cp)) continue;
    if (limit > 0 && count >= limit) break;
    out.append(text.substr(start, at - start));
    ++count;
  }
  return out;
}

// Counts what decodes, control characters included, so raw text can count higher than its
// sanitized form.
int UiInputField::CharacterCount(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t cp = 0;
    if (NextCodePoint(text, at, cp)) ++count;
  }
  return count;
}

void UiInputField::SetText(std::string_view text, bool notify) {
  std::string clean = Sanitize(text, characterLimit);
  // Typing past the limit ends here: the surplus is cut, the text is unchanged and no event fires.
  if (clean == text_) {
    Show();
    return;
  }
  text_ = std::move(clean);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void UiInputField::Type(std::string_view typed) {
  if (typed.empty()) return;
  std::string joined = text_;
  joined.append(typed);
  SetText(joined);
}

void UiInputField::Backspace() {
  if (text_.empty()) return;
  // Back over the continuation bytes to the start of the last character.
  size_t cut = text_.size() - 1;
  // For "a" followed by a two-byte character, cut goes from 2 to 1 and "a" stays.
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
    --cut;
  // The view points into text_, which works because SetText builds its own string before replacing
  // text_.
  SetText(std::string_view(text_).substr(0, cut));
}

void UiInputField::BeginEdit() {
  if (editing_ || !interactable) return;
  editing_ = true;
  // Restarting the blink makes the caret visible at once.
  caretTime_ = 0;
  if (Input* input = engine().Get<Input>()) input->SetTextInputActive(true);
  Show();
}

void UiInputField::EndEdit() {
  if (!editing_) return;
  // Cleared before the event, so a listener that calls EndEdit again returns at once.
  editing_ = false;
  if (Input* input = engine().Get<Input>()) input->SetTextInputActive(false);
  Show();
  onEndEdit.Invoke(text_);
}

void UiInputField::PointerDown(glm::vec2 /*at*/) {
  touchedFrame_ = Time::frameCount();
}

void UiInputField::OnDisabled() {
  EndEdit();
}

void UiInputField::OnFrame() {
  if (!editing_) return;
  const Input* input = engine().Get<Input>();
  if (!interactable) {
    EndEdit();
    return;
  }
  if (input) {
    // A press on this field has stamped the current frame in PointerDown, which must run before
    // this check; any other press ends the edit, and this frame's typed text is not read.
    if (input->pointerDown() && touchedFrame_ != Time::frameCount()) {
      EndEdit();
      return;
    }
    // Typed text goes in before Return is looked at, so characters arriving in the same frame are
    // kept.
    Type(input->typedText());
    if (input->GetKeyDown(KeyCode::Backspace)) Backspace();
    if (input->GetKeyDown(KeyCode::Return)) {
      EndEdit();
      return;
    }
  }
  caretTime_ += Time::unscaledDeltaTime();
  const bool caret = std::fmod(caretTime_, CARET_PERIOD) < CARET_PERIOD * 0.5f;
  // Refreshes only when the caret flips, every half second, rather than each frame.
  if (caret != caretShown_) Show();
}

void UiInputField::Show() {
  caretShown_ = editing_ && std::fmod(caretTime_, CARET_PERIOD) < CARET_PERIOD * 0.5f;
  if (UiText* label = textComponent.get()) {
    // Typed text is shown as typed: no tags, no icons in place of words.
    if (label->richText || !label->iconWords.empty()) {
      label->richText = false;
      label->iconWords.clear();
      label->MarkDirty();
    }
    // The caret is added to the label only; text_ and the events don't contain it.
    label->SetText(caretShown_ ? text_ + "|" : text_);
  }
  if (UiText* hint = placeholder.get()) hint->gameObject().SetActive(text_.empty() && !editing_);
}

}  // namespace zeno
