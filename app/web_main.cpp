// The game in a browser: the page boots the host on the canvas's devices and hands every frame to
// the browser's main loop. Under node (no page) the same build runs headless, as the desktop
// executable's --headless does, so its races can be compared with the desktop's.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "content/sound_kit.h"
#include "host/game_host.h"
#include "host/race_runner.h"
#include "launch_options.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_haptics.h"
#include "platform/log/log.h"
#include "platform/services/asset_folder.h"

namespace zeno {
namespace {

// Where the page's script mounted the browser's persistent storage, and where the build packed the
// assets.
constexpr const char* PAGE_DATA_FOLDER = "/zeno";
constexpr const char* PACKED_ASSETS = "/assets";
// Wall time after each frame for making sounds not made yet (there is no thread to make them on).
constexpr double SOUND_SECONDS_PER_FRAME = 0.004;

// clang-format off
EM_JS(bool, zeno_web_has_page, (), {
  return typeof document !== 'undefined';
});
// clang-format on

// Tells the page's script what the game is doing (the loading cover goes once the first frame is
// drawn; tests read it).
// clang-format off
EM_JS(void, zeno_web_report_frame, (double frames), {
  if (Module.zenoOnFrame) Module.zenoOnFrame(frames);
});
// clang-format on

// Puts a message for the player where the game would be.
// clang-format off
EM_JS(void, zeno_web_show_message, (const char* text), {
  if (Module.zenoShowMessage) Module.zenoShowMessage(UTF8ToString(text));
});
// clang-format on

GameHost::Options HostOptions(const LaunchOptions& launch) {
  GameHost::Options options;
  options.dataFolder = launch.dataDir;
  options.configFile = launch.configFile;
  options.seed = launch.seed;
  options.autopilot = launch.autopilot;
  options.autopilotSkill =
      AutopilotSkill::Parse(launch.autopilotSkill).value_or(AutopilotSkill::Level::Expert);
  options.stateLog = launch.stateLog;
  return options;
}

// Flushed by hand: the runtime stays up after main returns, so nothing flushes at exit.
void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int RunHeadless(const LaunchOptions& launch) {
  GameHost host(HostOptions(launch));
  if (!host.Boot()) return 1;
  if (launch.races > 0) {
    RaceRunner::Options races;
    races.races = launch.races;
    races.hashSteps = launch.stateHash;
    std::ostringstream out;
    const auto results = RaceRunner::Run(host, races, out);
    Print(out.str());
    return static_cast<int>(results.size()) == launch.races ? 0 : 1;
  }
  if (launch.frames > 0) {
    host.Run(launch.frames);
    return 0;
  }
  return host.RunToMainMenu() ? 0 : 1;
}

// Everything the page's game is made of; lives until the page goes.
class PageGame {
 public:
  explicit PageGame(const LaunchOptions& launch) : launch_(launch) {}

  bool Boot() {
    // A run of a fixed number of frames is a check of the page, not a person playing: fixed steps.
    backend_.SetFixedStep(launch_.frames > 0);
    GameHost::Options options = HostOptions(launch_);
    if (options.dataFolder.empty()) options.dataFolder = PAGE_DATA_FOLDER;
    options.backend = &backend_;
    // The page's sound sleeps until the player's first touch; the sounds are made a little after
    // every frame, music first.
    audio_ = OpenAlAudio::OpenDefault();
    options.audio = audio_.get();
    host_ = std::make_unique<GameHost>(options);
    host_->engine().context().Offer<Haptics>(haptics_);
    return host_->Boot();
  }

  static void Frame(void* game) { static_cast<PageGame*>(game)->Frame(); }

 private:
  void Frame() {
    if (launch_.frames > 0 && host_->app().framesRun() >= launch_.frames) {
      emscripten_cancel_main_loop();
      return;
    }
    host_->Frame();
    zeno_web_report_frame(static_cast<double>(host_->app().framesRun()));
    if (audio_ && !soundsMade_) soundsMade_ = SoundKit::Shared().MakeSamplesFor(SOUND_SECONDS_PER_FRAME);
  }

  LaunchOptions launch_;
  WebBackend backend_;
  WebHaptics haptics_;
  std::unique_ptr<OpenAlAudio> audio_;
  std::unique_ptr<GameHost> host_;
  bool soundsMade_ = false;
};

}  // namespace
}  // namespace zeno

int main(int argc, char** argv) {
  zeno::ParseResult parsed = zeno::ParseLaunchOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  zeno::assets::SetAssetsFolder(zeno::PACKED_ASSETS);
  if (parsed.options.headless || !zeno::zeno_web_has_page()) {
    const int status = zeno::RunHeadless(parsed.options);
    emscripten_force_exit(status);
    return status;
  }
  // The page's main loop outlives main: the game stays until the page is closed.
  static zeno::PageGame game(parsed.options);
  if (!game.Boot()) {
    zeno::log::Error("The game could not start on this page");
    zeno::zeno_web_show_message(
        "This browser cannot show the game: it needs WebGL 2. Try an up-to-date browser, or turn on its "
        "hardware acceleration.");
    return 1;
  }
  emscripten_set_main_loop_arg(zeno::PageGame::Frame, &game, 0, 0);
  return 0;
}
