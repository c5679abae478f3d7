// The screens between races on real pixels: the chest game and the letter challenge, drawn by the
// GL renderer on SDL's offscreen driver. ZENO_RENDER_SHOTS=folder keeps a PNG of every checked frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/game_host.h"
#include "offscreen_frame.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/chest_game_screen.h"
#include "screens/letters_screen.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

constexpr int WIDTH = 360;
constexpr int HEIGHT = 780;

using testing_support::ColorDistance;
using testing_support::Image;

class MetaScreensFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window = testing_support::OpenOffscreenBackend(WIDTH, HEIGHT); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_TRUE(window->window().open()) << "no offscreen GL context";
    renderer().SetDrawableSize(WIDTH, HEIGHT);
    renderer().SetShowFrameRate(false);
    GameHost::Options options;
    options.backend = window.get();
    options.seed = 5;
    host = std::make_unique<GameHost>(options);
    ASSERT_TRUE(host->Boot() && host->RunToMainMenu());
    // The screens cover the whole view: the race behind them need not be drawn.
    if (Camera* camera = Camera::main()) camera->SetEnabled(false);
  }
  void TearDown() override { host.reset(); }

  static GlRenderer& renderer() { return window->renderer(); }
  UiCanvas& canvas() { return *host->engine().FindComponent<UiCanvas>(); }
  void RunFrames(int frames) { host->Run(host->app().framesRun() + frames); }
  template <class F>
  bool RunUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i)
      RunFrames(1);
    return done();
  }
  Image Shot(const std::string& name) {
    RunFrames(1);
    Image image{WIDTH, HEIGHT, renderer().ReadPixels()};
    if (const char* shots = std::getenv("ZENO_RENDER_SHOTS"))
      renderer().SaveScreenshot(std::filesystem::path(shots) / (name + ".png"));
    return image;
  }
  // The share of the widget's pixels that differ from `background` by more than a little.
  float Drawn(const Image& image, const char* name, const Color& background) {
    GameObject* object = canvas().FindShown(name);
    if (!object) return -1;
    glm::vec2 lo, hi;
    object->GetComponent<UiRect>()->CanvasBounds(lo, hi);
    lo = canvas().CanvasToScreen(lo);
    hi = canvas().CanvasToScreen(hi);
    int total = 0, differ = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(HEIGHT, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(WIDTH, static_cast<int>(hi.x)); ++x) {
        ++total;
        if (ColorDistance(image.At(x, y), background) > 0.15f) ++differ;
      }
    return total > 0 ? static_cast<float>(differ) / static_cast<float>(total) : -1;
  }

  static inline std::unique_ptr<WindowBackend> window;
  testing_support::FreshSaveFolder saveFolder{"zeno-meta-frame"};
  std::unique_ptr<GameHost> host;
};

// The intro shows its chest and keys; the grid then shows nine chests; an opened chest shows what
// it held over its open lid; the big reward shows the coin pouch and its amount.
TEST_F(MetaScreensFrameTest, TheChestGameDrawsItsIntroGridOpenedChestsAndTheBigReward) {
  // The main prize in the first try, so one visit shows every part.
  nlohmann::json config = host->offlineServices()->RemoteConfig();
  config["chestRewardChanceFirstTry"] = 1;
  host->offlineServices()->SetRemoteConfig(config);
  Var::gameSaveData.chestGameFirstPlay = false;
  Var::gameSaveData.keyCount = 3;
  // Every skin prize already owned, so the main prize is the coin pouch.
  if (const ResourceManager* resources = The::resources.get())
    for (const Template* prize : resources->chestGamePrizes) {
      Var::gameSaveData.unlockedVehicles.push_back(prize->name());
      Var::gameSaveData.unlockedCharSkins.push_back(prize->name());
    }
  auto* screen = MenuScreen::GetMenuScreen<ChestGameScreen>();
  ASSERT_NE(screen, nullptr);
  MenuScreen::Open(screen, true);
  ASSERT_TRUE(RunUntil([&] { return canvas().FindShown("GetRewardButton") != nullptr; }, 400));
  RunFrames(30);
  const Image intro = Shot("chest_intro");
  const Color panel = UiStyle::PANEL;
  EXPECT_GT(Drawn(intro, "IntroChest", panel), 0.3f) << "the intro's chest is not drawn";
  EXPECT_GT(Drawn(intro, "GetRewardButton", panel), 0.5f);

  ASSERT_TRUE(canvas().Press("GetRewardButton"));
  ASSERT_TRUE(RunUntil([&] { return screen->canOpenChests; }, 600));
  RunFrames(60);
  const Image grid = Shot("chest_grid");
  const Color back = grid.At(WIDTH / 2, 8);
  for (int i = 0; i < ChestPrizeDraw::BAG_SIZE; ++i) {
    const std::string name = "Chest" + std::to_string(i);
    EXPECT_GT(Drawn(grid, name.c_str(), back), 0.2f) << name << " is not drawn";
  }
  for (int i = 0; i < 3 && !screen->bigRewardShown(); ++i) {
    ASSERT_TRUE(RunUntil([&] { return screen->canOpenChests; }, 600));
    ASSERT_TRUE(canvas().Press("Chest" + std::to_string(i)));
    RunUntil([&] { return screen->bigRewardShown(); }, 120);
  }
  const Image opened = Shot("chest_opened");
  EXPECT_GT(Drawn(opened, "Prize", back), 0.05f) << "the opened chest shows no prize";
  ASSERT_TRUE(RunUntil([&] { return canvas().FindShown("ClaimButton") != nullptr; }, 200));
  RunFrames(45);
  const Image big = Shot("chest_big_reward");
  EXPECT_GT(Drawn(big, "BigRewardCurrency", back), 0.3f) << "the coin pouch is not drawn";
  EXPECT_GT(Drawn(big, "ClaimButton", back), 0.5f);
}

// The letter challenge after the race that completed its word: the lit word, the markers and the
// prize; then the countdown to the next word.
TEST_F(MetaScreensFrameTest, TheLetterChallengeDrawsTheWordMarkersPrizeAndCountdown) {
  Var::GameSaveData& save = Var::gameSaveData;
  save.currentLetterText = "KICKFLIP";
  save.collectedLetterCharsCount = 6;
  save.letterWordsToCollect = 4;
  save.collectedLetterWordsCount = 1;
  The::gameLogic->collectedLetterCount = 2;
  The::gameLogic->collectedLetterOnTrack = true;
  auto* screen = MenuScreen::GetMenuScreen<LettersScreen>();
  ASSERT_NE(screen, nullptr);
  MenuScreen::Open(screen, true);
  RunFrames(150);
  const Image word = Shot("letters_word");
  const Color back = word.At(WIDTH / 2, 8);
  EXPECT_GT(Drawn(word, "LetterTextContainer", back), 0.5f) << "the word is not drawn";
  EXPECT_GT(Drawn(word, "Prize", back), 0.5f) << "the prize is not drawn";
  EXPECT_GT(Drawn(word, "ChallengeHolder", back), 0.1f) << "the markers are not drawn";
  ASSERT_TRUE(RunUntil([&] { return canvas().FindShown("NoThanksButton") != nullptr; }, 600));
  RunFrames(30);
  const Image wait = Shot("letters_countdown");
  EXPECT_GT(Drawn(wait, "Timer", back), 0.1f) << "the countdown is not drawn";
  EXPECT_GT(Drawn(wait, "StartNowButton", back), 0.5f);
}

}  // namespace
}  // namespace zeno
