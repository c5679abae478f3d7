/*
 * Builds the loading scene's camera and UI in code, then hands the view to the loading screen as
 * both its progress bar and its fade. From there the view only reacts: fills move the bar and its
 * label together, and triggers play the fade on a cover over the whole canvas. It keeps Refs to
 * the three parts it changes later and skips a part that is gone.
 */
#include "screens/loading_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"

namespace zeno {
namespace {

using B = UiBuilder;

// The camera's clear colour, the backdrop's base and the cover share this colour, so they blend
// into one another.
constexpr Color BACKDROP = Color::FromBytes(24, 36, 64);
constexpr Color BACKDROP_TOP = Color::FromBytes(58, 46, 120);
constexpr glm::vec2 BAR_SIZE{760, 56};

}  // namespace

float LoadingView::ShownFill(float fill) {
  // The finite test comes first because clamp would let NaN through; infinity also ends up as 0,
  // not 1.
  return std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
}

std::string LoadingView::PercentText(float fill) {
  // Rounded to the nearest whole: 0.456 reads "46%", and 0.996 already reads "100%".
  return fmt::format("{}%", static_cast<int>(std::lround(ShownFill(fill) * 100)));
}

void LoadingView::Build(Engine& engine) {
  GameObject& cameraObject = engine.CreateObject("Loading Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetClearFlags(Camera::ClearFlags::SolidColor);
  camera.SetBackgroundColor(BACKDROP);

  GameObject& ui = engine.CreateObject("LoadingUI");
  UiRect& root = ui.AddComponent<UiCanvas>().root();
  LoadingView& view = ui.AddComponent<LoadingView>();

  UiImage& backdrop = B::Image(root, "Backdrop", UiImage::Shape::Rect, BACKDROP);
  backdrop.gradient = true;
  backdrop.topColor = BACKDROP_TOP;
  B::RectOf(backdrop).Stretch();

  UiText& title = B::Text(root, "Title", "ZENO RALLY", UiStyle::TEXT_HUGE, UiStyle::INK);
  title.shadowColor = UiStyle::SHADOW;
  title.shadowOffset = {0, -10};
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_HUGE;
  B::RectOf(title).Size({980, 200}).At({0, 260});

  UiImage& track = B::Pill(root, "LoadingBar", BAR_SIZE);
  B::RectOf(track).Anchor({0.5f, 0.3f});
  // The 6-unit inset on each side leaves a fill 56 - 12 = 44 high; a radius of half that, 22,
  // rounds its ends fully.
  UiImage& fill = B::Image(B::RectOf(track), "Fill", UiImage::Shape::Rounded, UiStyle::PROGRESS,
                           (BAR_SIZE.y - 12) * 0.5f);
  fill.gradient = true;
  fill.topColor = UiStyle::PROGRESS_TOP;
  fill.fillMethod = UiImage::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  B::RectOf(fill).Stretch(6, 6, 6, 6);
  UiText& label = B::Text(B::RectOf(track), "Percent", PercentText(0), UiStyle::TEXT_SMALL, UiStyle::INK);
  label.shadowColor = UiStyle::SHADOW;
  B::RectOf(label).Anchor({0.5f, 0}).Pivot({0.5f, 1}).At({0, -16});

  // Opaque until the loading screen asks it to open, so the first frame never flashes the bar.
  UiImage& cover = B::Image(root, "Fade", UiImage::Shape::Rect, BACKDROP);
  cover.raycastTarget = false;
  B::RectOf(cover).Stretch();
  cover.gameObject().AddComponent<UiCanvasGroup>().blocksRaycasts = false;
  UiAnimator& fade = cover.gameObject().AddComponent<UiAnimator>();
  // The clips act on the cover, not the content, so they look reversed: opening fades the cover
  // out to reveal the screen, closing fades it back in.
  fade.SetClip(LoadingScreen::OPEN_TRIGGER, UiClips::FadeOut(FADE_SECONDS));
  fade.SetClip(LoadingScreen::CLOSE_TRIGGER, UiClips::FadeIn(FADE_SECONDS));

  view.bar_ = &fill;
  view.label_ = &label;
  view.fade_ = &fade;
  // Looked up once, here. A loading screen created later would not be wired, leaving the bar at 0%
  // behind an opaque cover.
  if (LoadingScreen* screen = engine.FindComponent<LoadingScreen>()) {
    screen->loadingBar = &view;
    screen->fadeAnimator = &view;
  }
}

void LoadingView::SetFillAmount(float fill) {
  if (UiImage* b = bar_.get()) b->fillAmount = ShownFill(fill);
  if (UiText* l = label_.get()) l->SetText(PercentText(fill));
}

void LoadingView::SetTrigger(std::string_view trigger) {
  if (UiAnimator* f = fade_.get()) f->SetTrigger(trigger);
}

}  // namespace zeno
