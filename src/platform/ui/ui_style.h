/*
 * Gathers design values as compile-time constants, with no state and nothing to construct, so a
 * changed value takes effect once the code that includes it is rebuilt. Colours are red, green and
 * blue bytes with an optional fourth for alpha; lengths and times are plain floats, so their unit
 * comes from the group they stand in.
 */
#pragma once

#include "platform/render/color.h"

namespace zeno {

// The one visual style of every screen: colours, corner radii, type sizes and motion times, in
// canvas units of the reference portrait screen.
struct UiStyle {
  // --- colours
  static constexpr Color INK = Color::FromBytes(255, 255, 255);
  static constexpr Color INK_DARK = Color::FromBytes(36, 30, 64);
  // Alpha runs from 0 to 255, so 150 gives about 59% cover (150 / 255).
  static constexpr Color SHADOW = Color::FromBytes(20, 12, 48, 150);
  static constexpr Color PANEL = Color::FromBytes(44, 36, 92, 235);
  // Same alpha as PANEL, so a blend between the two changes the colour but not how much shows
  // through.
  static constexpr Color PANEL_TOP = Color::FromBytes(70, 58, 140, 235);
  static constexpr Color PILL = Color::FromBytes(20, 16, 48, 150);
  static constexpr Color PRIMARY = Color::FromBytes(255, 178, 20);
  static constexpr Color PRIMARY_TOP = Color::FromBytes(255, 214, 64);
  static constexpr Color PRIMARY_EDGE = Color::FromBytes(196, 104, 8);
  static constexpr Color SECONDARY = Color::FromBytes(40, 170, 255);
  static constexpr Color SECONDARY_TOP = Color::FromBytes(110, 210, 255);
  static constexpr Color SECONDARY_EDGE = Color::FromBytes(18, 96, 190);
  static constexpr Color SUCCESS = Color::FromBytes(90, 214, 80);
  static constexpr Color DANGER = Color::FromBytes(240, 70, 80);
  // PILL's colour at a higher alpha, about 67% cover against 59%.
  static constexpr Color TRACK = Color::FromBytes(20, 16, 48, 170);
  static constexpr Color PROGRESS = Color::FromBytes(120, 230, 90);
  static constexpr Color PROGRESS_TOP = Color::FromBytes(180, 250, 120);
  static constexpr Color COIN = Color::FromBytes(255, 196, 36);
  static constexpr Color COIN_DARK = Color::FromBytes(214, 132, 10);
  static constexpr Color COIN_LIGHT = Color::FromBytes(255, 236, 130);
  static constexpr Color GEM = Color::FromBytes(236, 70, 200);
  static constexpr Color GEM_DARK = Color::FromBytes(150, 30, 150);
  static constexpr Color GEM_LIGHT = Color::FromBytes(255, 170, 240);
  static constexpr Color KEY = Color::FromBytes(255, 200, 60);
  // White at about 27% cover (70 / 255), so what lies behind still shows.
  static constexpr Color KEY_EMPTY = Color::FromBytes(255, 255, 255, 70);
  static constexpr Color DISABLED = Color::FromBytes(150, 150, 160);
  static constexpr Color BLOCKER = Color::FromBytes(0, 0, 0, 160);

  // --- shapes
  static constexpr float RADIUS_SMALL = 16;
  static constexpr float RADIUS = 28;
  static constexpr float RADIUS_LARGE = 44;
  static constexpr float BUTTON_DEPTH = 10;  // the darker lip under a raised button
  static constexpr float SHADOW_OFFSET = 5;

  // --- type
  static constexpr float TEXT_SMALL = 34;
  // UiText's fontSize default is a separate 44 that does not read this constant; change both to
  // keep them equal.
  static constexpr float TEXT = 44;
  static constexpr float TEXT_LARGE = 64;
  static constexpr float TEXT_TITLE = 96;
  static constexpr float TEXT_HUGE = 150;

  // --- motion, seconds
  static constexpr float POP_TIME = 0.25f;
  static constexpr float FADE_TIME = 0.2f;
  // A pressed button shrinks to this.
  static constexpr float PRESSED_SCALE = 0.93f;
};

}  // namespace zeno
