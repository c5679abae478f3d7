#pragma once

namespace zeno {

// Keys the game reads. Escape and the device back key both count as "back" (Input::backPressed).
enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  W,
  S,
  Space,
  Return,
  Escape,
  Back,
  F1,
  F2,
  F12,
  Backspace,
};

inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Backspace) + 1;

}  // namespace zeno
