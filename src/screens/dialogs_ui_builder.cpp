#include "screens/dialogs_ui_builder.h"

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/exit_game_screen.h"
#include "screens/game_ui.h"

namespace zeno {
namespace {

using B = UiBuilder;

std::string Text(const char* key) {
  return OrvoLocalizedText::GetLocalizedValue(key);
}

UiText& Outlined(UiText& text, float outline) {
  text.outlineWidth = outline;
  text.outlineColor = UiStyle::INK_DARK;
  text.shadowColor = UiStyle::SHADOW;
  text.shadowOffset = {0, -6};
  return text;
}

// A dialog: stretched over the canvas behind a dimmed backdrop that takes every touch, faded by its
// canvas group and popped in and out by its animator. It opens over whatever screen is showing and
// leaves the chain of screens as it was.
template <class T>
T& Dialog(UiRect& parent, const char* name, glm::vec2 panelSize, UiRect*& panelOut) {
  UiRect& rect = B::Node(parent, name);
  rect.Stretch();
  rect.gameObject().AddComponent<UiCanvasGroup>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::FadeIn(0.15f));
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::FadeOut(0.15f));
  UiImage& dim = B::Image(rect, "Dim", UiImage::Shape::Rect, Color(0.05f, 0.03f, 0.12f, 0.6f));
  B::RectOf(dim).Stretch();
  UiImage& panel = B::Image(rect, "Panel", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size(panelSize);
  panel.gameObject().AddComponent<UiAnimator>().SetClip(MenuScreen::OPEN_TRIGGER, UiClips::PopIn(0.3f));
  panelOut = &B::RectOf(panel);
  T& screen = rect.gameObject().AddComponent<T>();
  screen.overlay = true;
  screen.autoOrder = false;
  screen.closeDuration = 0.15f;
  return screen;
}

UiText& Title(UiRect& panel, const std::string& text, float y, float height) {
  UiText& title = B::Text(panel, "Title", text, UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({panel.sizeDelta.x - 80, height}).At({0, y});
  title.wrap = true;
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_LARGE;
  Outlined(title, 5);
  return title;
}

template <class T, class F>
void OnClick(UiButton& button, T& screen, F action) {
  button.onClick.AddListener([s = Ref<T>(&screen), action] {
    if (T* live = s.get()) (live->*action)();
  });
}

void BuildExitGame(UiRect& screens) {
  UiRect* panel = nullptr;
  ExitGameScreen& screen = Dialog<ExitGameScreen>(screens, "ExitGameScreen", {860, 600}, panel);
  UiText& title = Title(*panel, Text("exitTheGame"), -70, 220);
  UiRect& buttons = B::Node(*panel, "Buttons");
  buttons.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 170}).At({0, 70});
  UiCanvasGroup& group = buttons.gameObject().AddComponent<UiCanvasGroup>();
  UiButton& no = B::Button(buttons, "ExitNoButton", Text("cancel"), {340, 150}, B::ButtonStyle::Secondary);
  B::RectOf(no).Anchor({0.5f, 0.5f}).At({-190, 0});
  UiButton& yes = B::Button(buttons, "ExitYesButton", Text("exitGame"), {340, 150}, B::ButtonStyle::Danger);
  B::RectOf(yes).Anchor({0.5f, 0.5f}).At({190, 0});
  OnClick(yes, screen, &ExitGameScreen::Yes);
  OnClick(no, screen, &ExitGameScreen::No);
  screen.exitTitleText = &title;
  screen.quitButtonText = B::LabelOf(yes);
  screen.buttons = &group;
}

}  // namespace

void DialogsUiBuilder::Build(UiRect& screens, GameUI& /*ui*/) {
  BuildExitGame(screens);
}

}  // namespace zeno
