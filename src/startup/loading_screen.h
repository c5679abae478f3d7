#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/component.h"

namespace zeno {

class Engine;
class Template;
struct SceneLoadOperation;

// The first scene's sequence: shows a bar while the services start, reads the game data lists,
// loads the game scene in the background, loads the progress file and then lets the game scene
// activate. The bar creeps forward at a fixed rate but never passes 85 % of the services' progress;
// the rest follows the game scene's load.
class LoadingScreen : public Component {
 public:
  // What the fade plays: triggers "OpenGame" and "CloseGame".
  class FadeAnimator {
   public:
    virtual ~FadeAnimator() = default;
    virtual void SetTrigger(std::string_view trigger) = 0;
  };
  // The bar: a fill amount from 0 to 1.
  class ProgressBar {
   public:
    virtual ~ProgressBar() = default;
    virtual void SetFillAmount(float fill) = 0;
  };

  static constexpr const char* SCENE_NAME = "Loading";
  static constexpr const char* GAME_SCENE_NAME = "Game";
  static constexpr const char* OPEN_TRIGGER = "OpenGame";
  static constexpr const char* CLOSE_TRIGGER = "CloseGame";
  // The part of the bar that waits for the services.
  static constexpr float SERVICES_SHARE = 0.85f;
  // A background load holds at this progress until it may activate.
  static constexpr float SCENE_READY_PROGRESS = 0.9f;
  static constexpr double OPEN_WAIT_SECONDS = 0.5;
  static constexpr double FILLED_WAIT_SECONDS = 0.2;
  static constexpr double CLOSE_WAIT_SECONDS = 0.5;

  // Designer-set; either may be null.
  FadeAnimator* fadeAnimator = nullptr;
  ProgressBar* loadingBar = nullptr;

  // The bar's current fill.
  float fill() const { return fill_; }
  // True once the game scene was allowed to activate.
  bool finished() const { return finished_; }

  // The loading scene's game objects: the initializer, the resource registry made from `registry`
  // (content names from remote resolve against it; the host hands in the content pack's) and this
  // screen.
  static void BuildScene(Engine& engine, const Template& registry);

 protected:
  void OnFirstFrame() override;

 private:
  Task Run();
  void SetFill(float fill);
  void Fire(std::string_view trigger);

  float fill_ = 0;
  bool finished_ = false;
  std::shared_ptr<SceneLoadOperation> gameLoad_;
};

}  // namespace zeno
