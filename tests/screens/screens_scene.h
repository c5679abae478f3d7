/*
 * Base fixture for tests that need the whole game running. Load boots a GameHost on a new save
 * folder and a headless backend and runs it to the main menu; SetUp does not call it, so a test
 * must do so before using Run or the accessors, which go through host. Run then steps frames, and
 * the lookups find UI objects by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/game_host.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "registry/the.h"
#include "screens/game_ui.h"
#include "session/game_logic.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno::testing_support {

// The game booted headless on a fresh install up to its main menu, its UI pressed by name.
class ScreensScene : public testing::Test {
 protected:
  // May be called again within a test to start over from a fresh install.
  void Load(int width = 540, int height = 1170, bool autopilot = false) {
    // The host goes first because it was given a raw pointer to devices; the static data is reset
    // once it is gone, so nothing carries over into the next boot.
    host.reset();
    devices.reset();
    folder.reset();
    ZenoRallyInitializer::ResetStaticData();
    folder = std::make_unique<FreshSaveFolder>("zeno-screens");
    devices = std::make_unique<HeadlessBackend>(width, height);
    GameHost::Options options;
    options.seed = 3;
    options.servicesStartSeconds = 0;
    options.backend = devices.get();
    options.autopilot = autopilot;
    host = std::make_unique<GameHost>(options);
    ASSERT_TRUE(host->Boot());
    ASSERT_TRUE(host->RunToMainMenu());
  }
  void TearDown() override {
    host.reset();
    devices.reset();
    folder.reset();
    ZenoRallyInitializer::ResetStaticData();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      host->Frame();
  }
  Engine& engine() { return host->engine(); }
  UiCanvas& canvas() { return *engine().FindComponent<UiCanvas>(); }
  GameUI& ui() { return *The::gameUI.get(); }
  GameLogic::GameState State() const { return The::gameLogic->CurrentGameState(); }
  bool Shown(const char* name) { return canvas().FindShown(name) != nullptr; }
  // Returns null when no shown object has that name or it has no UiRect.
  UiRect* RectOf(const char* name) {
    GameObject* o = canvas().FindShown(name);
    return o ? o->GetComponent<UiRect>() : nullptr;
  }

  std::unique_ptr<FreshSaveFolder> folder;
  std::unique_ptr<HeadlessBackend> devices;
  std::unique_ptr<GameHost> host;
};

}  // namespace zeno::testing_support
