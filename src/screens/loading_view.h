#pragma once

#include <string>

#include "platform/scene/component.h"
#include "startup/loading_screen.h"

namespace zeno {

class Engine;

// What the loading scene shows while the game starts: the game's name and the loading bar over a
// plain backdrop, drawn as the renderer's overlay text until the screens have widgets.
class LoadingView : public Component, public LoadingScreen::ProgressBar {
 public:
  static constexpr int BAR_CELLS = 20;

  // The loading scene's view: a camera over a plain backdrop and this bar, wired to the scene's
  // loading screen (build that first).
  static void Build(Engine& engine);
  static std::string Text(float fill);

  void SetFillAmount(float fill) override { fill_ = fill; }

 protected:
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  float fill_ = 0;
};

}  // namespace zeno
