#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

constexpr int KILLS = 250;
constexpr double COINS_PER_RACE = 25;
// What the child tells the parent: a race's save is starting, or (a level above 0) it has returned.
constexpr int SAVE_STARTS = 0;

// Files in `folder` whose names contain `part`.
std::vector<std::string> NamesWith(const fs::path& folder, const std::string& part) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(part) != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

// The child: finishes race after race from the progress it was started with, saving each as the
// game does and telling the parent the level of every race whose save has returned. Settings are
// saved between races too, so a kill can land in either file's write. Never returns.
void Report(int to, int message) {
  if (::write(to, &message, sizeof message) != sizeof message) ::_exit(3);
}

[[noreturn]] void FinishRacesUntilKilled(int reportTo) {
  for (;;) {
    Report(reportTo, SAVE_STARTS);
    Var::GameSaveData& save = Var::gameSaveData;
    ++save.levelPack.overallLevel;
    save.AddCurrency(CurrencyType::Coins, COINS_PER_RACE);
    if (save.Save()) Report(reportTo, save.levelPack.overallLevel);
    Var::settingsSaveData.musicEnabled = !Var::settingsSaveData.musicEnabled;
    Var::settingsSaveData.Save();
  }
}

// Reads the child's reports until `starts` saves have begun (or, with 0, until it is gone); keeps
// the highest level reported saved in `saved`.
void ReadReports(int from, int starts, int& saved) {
  int message = 0;
  while (::read(from, &message, sizeof message) == sizeof message) {
    if (message == SAVE_STARTS) {
      if (starts > 0 && --starts == 0) return;
    } else {
      saved = std::max(saved, message);
    }
  }
}

// How long both saves of one race take here, so kills can be spread over them.
int MicrosOfOneRacesSaves() {
  const auto start = std::chrono::steady_clock::now();
  Var::gameSaveData.Save();
  Var::settingsSaveData.Save();
  const auto took = std::chrono::steady_clock::now() - start;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

// A player's game killed at random moments while it saves: after every kill the next start finds
// whole, valid save files (nothing kept aside as broken), every race whose save had finished is
// there, and no temporary file of the interrupted write is left behind.
TEST(SaveCrashTest, AKillAtAnyMomentOfASaveLosesNoFinishedRace) {
  testing_support::FreshSaveFolder fresh("zeno-save-crash");
  const fs::path& folder = fresh.path();
  // The kill comes after one to three saves have begun, at a random point of the next two races'
  // saves: inside a write, between write and rename, after the rename, between the two files.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> startsBeforeKill(1, 3);
  std::uniform_int_distribution<int> delay(0, std::max(50, 2 * MicrosOfOneRacesSaves()));
  int saved = 0;
  int temporariesLeft = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      FinishRacesUntilKilled(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    ReadReports(pipeEnds[0], startsBeforeKill(random), saved);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    ReadReports(pipeEnds[0], 0, saved);
    ::close(pipeEnds[0]);
    temporariesLeft += static_cast<int>(NamesWith(folder, ".tmp-").size());

    // The next start, as the game makes it.
    log::Capture capture;
    storage::SetDataFolder(folder);
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    Var::gameSaveData.Load();
    Var::settingsSaveData.Load();
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_EQ(capture.Count(log::Level::Error), 0);
    ASSERT_TRUE(NamesWith(folder, ".corrupt-").empty());
    ASSERT_TRUE(NamesWith(folder, ".tmp-").empty());
    const int level = Var::gameSaveData.levelPack.overallLevel;
    ASSERT_GE(level, saved) << "a race whose save had finished was lost";
    // One whole save: the coins belong to the same race as the level.
    ASSERT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), COINS_PER_RACE * level);
    saved = level;
  }
  RecordProperty("racesSaved", saved);
  RecordProperty("temporariesLeftByKills", temporariesLeft);
}

}  // namespace
}  // namespace zeno
