#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <utility>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_icon.h"
#include "platform/ui/ui_rect.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiCanvasGroup;
class UiImage;
class UiText;
class WatchAdButton;

// The pieces every screen of the game is built from, in one look: outlined labels, screen roots,
// panels and advert buttons.
class ScreenKit {
 public:
  // Below the status bar and camera notch of a phone.
  static constexpr float TOP_SAFE = 48;

  static std::string Text(const char* key);
  static UiText& Outlined(UiText& text, float outline = 5);
  // A bold outlined label.
  static UiText& Label(UiRect& parent, const char* name, std::string text, float size, const Color& color,
                       float outline = 5);
  // A screen object: stretched over the canvas, faded by its canvas group, opened and closed by its
  // animator.
  template <class T>
  static T& Screen(UiRect& parent, const char* name, UiClip open, UiClip close) {
    UiRect& rect = ScreenRoot(parent, name, std::move(open), std::move(close));
    return rect.gameObject().AddComponent<T>();
  }
  // A dimmed backdrop and a raised panel over it, popping in.
  static UiImage& Panel(UiRect& screen, glm::vec2 size);
  // A button that pays for an advert of `placement`: an advert badge, the label, and a turning
  // wheel while no advert is ready.
  static WatchAdButton& AdButton(UiRect& parent, const char* name, std::string label, glm::vec2 size,
                                 const char* placement, UiBuilder::ButtonStyle style,
                                 UiIcon trailing = UiIcon::None);
  // The text shown on a button.
  static UiText* LabelOf(const Component& button);

 private:
  static UiRect& ScreenRoot(UiRect& parent, const char* name, UiClip open, UiClip close);
};

}  // namespace zeno
