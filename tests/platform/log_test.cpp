/*
 * Exercises the three places a log message can go: captures in memory, the console and a log file.
 * Messages are sent through the level functions, and each destination is checked for what it keeps
 * and what it filters out. The console level and the log file are settings shared by the whole
 * process, so the tests put them back.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zeno::log {
namespace {

namespace fs = std::filesystem;

// Returns the whole file, or an empty string if it cannot be opened.
std::string Contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogTest, NestedCapturesAllRecord) {
  Capture outer;
  Info("before {}", 1);
  {
    // Opened after the first message, so it misses "before", while the outer capture goes on
    // recording and ends with three entries.
    Capture inner;
    Warning("inside {}", "both");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains(Level::Warning, "inside both"));
  }
  Error("after");
  EXPECT_EQ(outer.entries().size(), 3u);
  EXPECT_TRUE(outer.Contains(Level::Warning, "inside both"));
  EXPECT_FALSE(outer.Contains(Level::Error, "inside"));
  EXPECT_EQ(outer.Count(Level::Error), 1);
  outer.Clear();
  EXPECT_FALSE(outer.Contains("after"));
}

TEST(LogTest, ConsoleHidesDebugUnlessAskedFor) {
  struct Case {
    Level consoleLevel;
    bool debugShown, infoShown;
  };
  const Case cases[] = {
      {Level::Info, false, true}, {Level::Debug, true, true}, {Level::Warning, false, false}};
  for (const Case& c : cases) {
    SetConsoleLevel(c.consoleLevel);
    testing::internal::CaptureStderr();
    Debug("debug line");
    Info("info line");
    std::fflush(stderr);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.find("debug line") != std::string::npos, c.debugShown);
    EXPECT_EQ(shown.find("info line") != std::string::npos, c.infoShown);
  }
  // Later tests would otherwise inherit the last case's Warning level.
  SetConsoleLevel(Level::Info);
}

TEST(LogTest, WarningsAndErrorsAreAppendedToTheLogFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("zeno-log-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path file = folder / "log.txt";
  // The temporary stream closes at the end of the statement, so the line is on disk before the log
  // opens the file.
  std::ofstream(file) << "earlier run\n";

  SetLogFile(file);
  Debug("debug line");
  Info("info line");
  Warning("warning line");
  Error("error line");
  // An empty path closes the log file.
  SetLogFile({});
  Error("after closing");

  std::string text = Contents(file);
  // Searching backwards from position 0 can match at the very start alone, which proves the old
  // text was kept.
  EXPECT_EQ(text.rfind("earlier run\n", 0), 0u);
  EXPECT_NE(text.find("warning line"), std::string::npos);
  EXPECT_NE(text.find("error line"), std::string::npos);
  EXPECT_EQ(text.find("info line"), std::string::npos);
  EXPECT_EQ(text.find("debug line"), std::string::npos);
  EXPECT_EQ(text.find("after closing"), std::string::npos);

  Capture capture;
  SetLogFile(folder);  // a directory cannot be opened as the log
  EXPECT_TRUE(capture.Contains(Level::Error, "could not open the log file"));
  Error("still alive");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zeno::log
