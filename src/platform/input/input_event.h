#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/input/key_code.h"

namespace zeno {

// A raw happening reported by an input source; Input turns these into per-frame state.
struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Resize, Quit, Text };

  Kind kind = Kind::FingerDown;
  int fingerId = 0;
  glm::vec2 position{0};  // pixels from the bottom-left; for Resize, the new width and height
  KeyCode key = KeyCode::None;
  // Typed text, UTF-8 as the platform gave it (Text only).
  std::string text;

  static InputEvent FingerDown(int finger, glm::vec2 at) {
    return {Kind::FingerDown, finger, at, KeyCode::None, {}};
  }
  static InputEvent FingerMove(int finger, glm::vec2 at) {
    return {Kind::FingerMove, finger, at, KeyCode::None, {}};
  }
  static InputEvent FingerUp(int finger, glm::vec2 at) {
    return {Kind::FingerUp, finger, at, KeyCode::None, {}};
  }
  static InputEvent KeyDown(KeyCode code) { return {Kind::KeyDown, 0, {0, 0}, code, {}}; }
  static InputEvent KeyUp(KeyCode code) { return {Kind::KeyUp, 0, {0, 0}, code, {}}; }
  static InputEvent Resize(int width, int height) {
    return {Kind::Resize, 0, {static_cast<float>(width), static_cast<float>(height)}, KeyCode::None, {}};
  }
  static InputEvent Quit() { return {Kind::Quit, 0, {0, 0}, KeyCode::None, {}}; }
  static InputEvent Text(std::string typed) {
    return {Kind::Text, 0, {0, 0}, KeyCode::None, std::move(typed)};
  }
};

// Where input comes from: the window, a script, nothing. Polled once at the start of every frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends what happened since the previous poll. `frame` is the engine's frame count and
  // `gameSeconds` its game clock at the start of this frame.
  virtual void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) = 0;
  // A text field wants typed text (on a phone: the on-screen keyboard shows) or no longer does.
  virtual void SetTextInput(bool /*active*/) {}
};

}  // namespace zeno
