#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

// The progress of a player some weeks in: a few dozen levels, most items unlocked, full shuffle
// bags. Written once into a data folder of the benchmark's own.
class PlayedSave {
 public:
  PlayedSave()
      : folder_(std::filesystem::temp_directory_path() / ("zeno-save-bench-" + std::to_string(::getpid()))) {
    log::SetConsoleLevel(log::Level::Error);
    std::filesystem::remove_all(folder_);
    storage::SetDataFolder(folder_);
    Preferences::Reload();
    Var::GameSaveData& save = Var::gameSaveData;
    save = Var::GameSaveData();
    save.levelPack.overallLevel = 48;
    for (int i = 0; i < 12; ++i) {
      const std::string n = std::to_string(i);
      save.unlockedVehicles.push_back("Vehicle" + n);
      save.unlockedCharSkins.push_back("Character" + n);
      save.unlockedEmotes.push_back("Emote" + n);
      save.boughtOffers.push_back("Offer" + n);
      save.randomizedContentSets.push_back("ContentSet" + n);
      save.trackRhythmShuffleBag.push_back("ceCOOJVcoore" + n);
      save.levelPack.levelBuffer.push_back("Level" + n);
    }
    save.AddCurrency(CurrencyType::Coins, 12345);
    save.AddCurrency(CurrencyType::Gems, 67);
    save.Save();
    text_ = storage::ReadFile(save.SavePath()).value_or("");
  }
  ~PlayedSave() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PlayedSave(const PlayedSave&) = delete;
  PlayedSave& operator=(const PlayedSave&) = delete;

  const std::string& text() const { return text_; }

 private:
  std::filesystem::path folder_;
  std::string text_;
};

// Start-up's read of the progress file: read, parse with the depth and size checks, take every
// field, migrate.
void BM_LoadPlayedSave(benchmark::State& state) {
  PlayedSave played;
  for (auto _ : state) {
    Var::gameSaveData = Var::GameSaveData();
    Var::gameSaveData.Load();
    benchmark::DoNotOptimize(Var::gameSaveData.levelPack.overallLevel);
  }
  state.counters["bytes"] = static_cast<double>(played.text().size());
}
BENCHMARK(BM_LoadPlayedSave)->Unit(benchmark::kMicrosecond);

// The parse alone, with the game's checks and without them, to show what the checks cost.
void BM_ParseSaveChecked(benchmark::State& state) {
  PlayedSave played;
  for (auto _ : state)
    benchmark::DoNotOptimize(json::Parse(played.text(), "SaveData.json"));
}
BENCHMARK(BM_ParseSaveChecked)->Unit(benchmark::kMicrosecond);

void BM_ParseSaveUnchecked(benchmark::State& state) {
  PlayedSave played;
  for (auto _ : state)
    benchmark::DoNotOptimize(json::Json::parse(played.text(), nullptr, false));
}
BENCHMARK(BM_ParseSaveUnchecked)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeno
