// The cost of the game's sound. Synthesis: every sound group and both music loops made from
// scratch (a window makes them on a background thread while it starts; headless makes none), and
// what starting that background work costs the main thread. The main thread's share of a busy race
// frame: the audio system setting every voice of the OpenAL device (mixing itself runs on OpenAL
// Soft's own thread and is left out) plus the sounds started in that frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "audio/audio.h"
#include "content/sound_kit.h"
#include "host/game_host.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/log/log.h"
#include "platform/services/asset_folder.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "racers/pawn_effects.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

void BM_SynthesizeEverySound(benchmark::State& state) {
  SoundKit kit;
  kit.Load(assets::AssetsFolder());
  std::vector<const SoundKit::GroupRecord*> records;
  ResourceManager::Sounds names;
  names.VisitGroups([&](std::string_view name, ResourceManager::AudioGroupRef&) {
    if (const SoundKit::GroupRecord* r = kit.Record(name)) records.push_back(r);
  });
  double samples = 0;
  for (auto _ : state) {
    for (const SoundKit::GroupRecord* r : records)
      for (int v = 0; v < r->variants; ++v)
        samples += static_cast<double>(SoundKit::Synthesize(*r, v).size());
  }
  state.counters["clips"] = kit.ClipCount();
  state.counters["samples"] = samples / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesizeMenuMusic(benchmark::State& state) {
  SoundKit kit;
  kit.Load(assets::AssetsFolder());
  const SoundKit::GroupRecord* music = kit.Record("mainMenuLoop");
  for (auto _ : state)
    benchmark::DoNotOptimize(SoundKit::Synthesize(*music, 0));
}
BENCHMARK(BM_SynthesizeMenuMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the window's start-up pays for its sounds: starting the background synthesis.
void BM_StartBackgroundSynthesis(benchmark::State& state) {
  for (auto _ : state) {
    SoundKit kit;
    kit.Load(assets::AssetsFolder());
    const auto start = std::chrono::steady_clock::now();
    kit.StartBackgroundSynthesis();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    kit.WaitForSynthesis();
  }
}
BENCHMARK(BM_StartBackgroundSynthesis)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// A race two seconds in on a generated level, the sound device being OpenAL's loopback: every frame
// a coin chimes, a boost whooshes and every fourth frame something explodes beside the player.
void BM_AudioMainThreadInABusyRace(benchmark::State& state) {
  log::SetConsoleLevel(log::Level::Error);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zeno-audio-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  storage::SetDataFolder(folder);
  Preferences::Reload();
  Var::gameSaveData = Var::GameSaveData();
  Var::settingsSaveData = SettingsSaveData();
  Var::gameSaveData.levelPack.overallLevel = 12;
  Var::gameSaveData.levelPack.allTutorialsFinished = true;
  std::unique_ptr<OpenAlAudio> device = OpenAlAudio::OpenLoopback();
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  SoundKit::Shared().MakeAllSamples();
  GameHost::Options options;
  options.dataFolder = folder;
  options.seed = 5;
  options.servicesStartSeconds = 0;
  options.loadingScene = false;
  options.audio = device.get();
  GameHost host(options);
  host.Boot();
  host.RunToMainMenu();
  host.StartRace();
  for (int i = 0; i < 240; ++i)
    host.Frame();
  Engine& engine = host.engine();
  ResourceManager::Sounds& sounds = The::resources->sounds;
  PawnEffects& fx = *The::player->effects;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.Frame();
    const glm::vec3 at = The::player->transform().position();
    state.ResumeTiming();
    fx.PlayPickupSound(sounds.collectCoin.get());
    Audio::PlayClip(sounds.speedBoostCharge.get());
    if (++frame % 4 == 0) Audio::PlayClipAt(sounds.vehicleKilled.get(), at, 1, 1, 1, true, false);
    host.audio().OnFrameEnd(engine);
  }
  state.counters["sources"] = host.audio().ActiveSourceCount();
  state.counters["voices"] = host.audio().VoicesInUse();
  host.Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AudioMainThreadInABusyRace)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace zeno
