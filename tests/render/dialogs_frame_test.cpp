// The dialogs and the developer tools on real pixels, drawn by the GL renderer on SDL's offscreen
// driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/game_host.h"
#include "offscreen_frame.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted_input.h"
#include "platform/render/shader_globals.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "save/game_save_data.h"
#include "screens/level_screen_shots.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

constexpr int WIDTH = 360;
constexpr int HEIGHT = 780;

class DialogsFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window = testing_support::OpenOffscreenBackend(WIDTH, HEIGHT); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_TRUE(window->window().open()) << "no offscreen GL context";
    window->renderer().SetDrawableSize(WIDTH, HEIGHT);
    window->renderer().SetKeepFrame(true);
    GameHost::Options options;
    options.backend = window.get();
    options.seed = 2;
    options.servicesStartSeconds = 0;
    host = std::make_unique<GameHost>(options);
    ASSERT_TRUE(host->Boot());
    ASSERT_TRUE(host->RunToMainMenu());
  }
  void TearDown() override {
    host.reset();
    window->renderer().SetKeepFrame(false);
    LevelScreenShots::takingScreenShots = false;
    LevelScreenShots::taken = 0;
    ShaderGlobals::Reset();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      host->Frame();
  }

  static inline std::unique_ptr<WindowBackend> window;
  testing_support::FreshSaveFolder saveFolder{"zeno-dialogs-frame"};
  std::unique_ptr<GameHost> host;
};

// The exit question is drawn over the menu: its red confirm button is where the layout puts it, so
// a tap there answers it.
TEST_F(DialogsFrameTest, TheExitDialogDrawsOverTheMenu) {
  host->script().Push(InputEvent::KeyDown(KeyCode::Escape));
  host->script().Push(InputEvent::KeyUp(KeyCode::Escape));
  Run(60);
  UiCanvas& canvas = *host->engine().FindComponent<UiCanvas>();
  GameObject* yes = canvas.FindShown("ExitYesButton");
  ASSERT_NE(yes, nullptr);
  // Beside the label, on the button's face.
  const UiRect& rect = *yes->GetComponent<UiRect>();
  const glm::vec2 at = canvas.CanvasToScreen(rect.CanvasCenter() - glm::vec2(rect.sizeDelta.x * 0.4f, 0));
  testing_support::Image frame{WIDTH, HEIGHT, window->renderer().ReadPixels()};
  EXPECT_LT(testing_support::ColorDistance(frame.At(static_cast<int>(at.x), static_cast<int>(at.y)),
                                           UiStyle::DANGER),
            0.25f);
}

// Each level of the series is written as a PNG named after it, and the series goes on level by
// level until it has them all.
TEST_F(DialogsFrameTest, LevelScreenshotsWriteOnePictureALevel) {
  LevelScreenShots& shots = *host->engine().FindComponent<LevelScreenShots>(true);
  shots.screenShotCount = 2;
  LevelScreenShots::requestedCount = 2;
  shots.StartMakingScreenShots();
  for (int frame = 0; frame < 4000 && LevelScreenShots::takingScreenShots; ++frame)
    host->Frame();
  LevelScreenShots::requestedCount = 1;
  EXPECT_FALSE(LevelScreenShots::takingScreenShots);
  ASSERT_EQ(LevelScreenShots::taken, 2);
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(storage::DataPath(LevelScreenShots::FOLDER))) {
    std::ifstream png(entry.path(), std::ios::binary);
    char header[4] = {};
    png.read(header, 4);
    EXPECT_EQ(std::string(header + 1, 3), "PNG") << entry.path();
    EXPECT_EQ(entry.path().filename().string().rfind("Level_", 0), 0u) << entry.path();
    ++pictures;
  }
  EXPECT_EQ(pictures, 2);
}

}  // namespace
}  // namespace zeno
