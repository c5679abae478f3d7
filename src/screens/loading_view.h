#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "startup/loading_screen.h"

namespace zeno {

class Engine;
class UiAnimator;
class UiImage;
class UiText;

// What the loading scene shows while the game starts: the game's name and the loading bar over a
// plain backdrop, and the fade that brings them in and takes them away before the game scene.
class LoadingView : public Component, public LoadingScreen::ProgressBar, public LoadingScreen::FadeAnimator {
 public:
  static constexpr float FADE_SECONDS = 0.45f;

  // The loading scene's view: a camera over a plain backdrop, the UI with the bar and the fade,
  // wired to the scene's loading screen (build that first).
  static void Build(Engine& engine);
  // The bar's label for a fill: "0%" to "100%", whatever the fill.
  static std::string PercentText(float fill);
  // The fill the bar shows: within 0..1, 0 for no number.
  static float ShownFill(float fill);

  void SetFillAmount(float fill) override;
  void SetTrigger(std::string_view trigger) override;

  UiImage* bar() const { return bar_.get(); }
  UiAnimator* fade() const { return fade_.get(); }

 private:
  Ref<UiImage> bar_;
  Ref<UiText> label_;
  Ref<UiAnimator> fade_;
};

}  // namespace zeno
