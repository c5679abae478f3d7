/*
 * Checks where data is stored and that files survive failed saves, broken content and leftovers of
 * processes that ended midway. The storage fixture points the global data folder at a fresh
 * temporary one, and the preferences fixture builds on it by also dropping values cached by an
 * earlier test. Tests plant files directly, call the storage code, then compare folder listings,
 * contents and captured log messages. Since the data folder is global, tests that move it set it
 * back before they end.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/json_record.h"
#include "platform/storage/preferences.h"

namespace zeno::storage {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator promises no order, and the tests compare whole lists.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Writes straight to the path, without the atomic write under test, so that broken or leftover
// files can be planted. Binary mode keeps the bytes as given.
void WritePlain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each test gets an empty data folder of its own.
class StorageTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("zeno-storage-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    SetDataFolder(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

// Restores an environment variable when it goes out of scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before the change, because setting the variable may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  // No value removes the variable, which differs from setting it to an empty string; the folder
  // cases below need both.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(StorageTest, DataFolderFollowsOverridesInOrder) {
  struct Case {
    std::optional<std::string> dataDir, xdg, home;
    fs::path expected;
  };
  // From first to last: the app's own variable wins, then the XDG folder, then the home folder.
  // The third case shows that an empty override and a relative XDG path are both passed over.
  const Case cases[] = {
      {(folder / "env").string(), (folder / "xdg").string(), folder.string(), folder / "env"},
      {std::nullopt, (folder / "xdg").string(), folder.string(), folder / "xdg" / "zenorally"},
      {"", "relative/xdg", folder.string(), folder / ".local" / "share" / "zenorally"},
      {std::nullopt, std::nullopt, folder.string(), folder / ".local" / "share" / "zenorally"},
  };
  for (const Case& c : cases) {
    ScopedEnv dataDir(DATA_DIR_ENV, c.dataDir), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    // An empty path drops the explicit choice, so the folder is worked out from the environment
    // again.
    SetDataFolder({});
    EXPECT_EQ(DataFolder(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    // An explicit folder beats all three variables, which are still set here.
    SetDataFolder(folder / "chosen");
    EXPECT_EQ(DataPath("SaveData.json"), folder / "chosen" / "SaveData.json");
  }
  SetDataFolder(folder);
}

TEST_F(StorageTest, AFolderThatCannotBeCreatedFallsBackToTheCurrentDirectory) {
  WritePlain(folder / "file", "x");
  log::Capture capture;
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions.
  SetDataFolder(folder / "file" / "inside");
  EXPECT_EQ(DataFolder(), fs::current_path());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "could not create the data folder"));
  SetDataFolder(folder);
}

TEST_F(StorageTest, ReadFileGivesWholeFilesOnly) {
  // The length is given because the text holds a zero byte, at which a plain literal would be cut
  // to one character.
  std::string binary("a\0b\nc", 5);
  WritePlain(folder / "data.bin", binary);
  fs::create_directory(folder / "dir");
  EXPECT_EQ(ReadFile(folder / "data.bin"), binary);
  EXPECT_EQ(ReadFile(folder / "missing"), std::nullopt);
  EXPECT_EQ(ReadFile(folder / "dir"), std::nullopt);
  log::Capture capture;
  EXPECT_EQ(ReadFile(folder / "data.bin", binary.size()), binary);
  // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4, giving
  // nothing rather than a shortened file.
  EXPECT_EQ(ReadFile(folder / "data.bin", binary.size() - 1), std::nullopt);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "too large"));
}

// The process id of a process that has ended.
pid_t EndedProcess() {
  pid_t child = ::fork();
  // Leaves without running exit handlers or flushing buffers inherited from the test process. The
  // parent's wait then reaps the child; until that is done its id would still count as existing.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(StorageTest, StartUpRemovesTemporaryFilesOfInterruptedSaves) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string own = std::to_string(::getpid());
  // The parent process is alive during the test, so its id stands for a save in progress.
  const std::string running = std::to_string(::getppid());
  // Just the first two should go: a leftover needs a file name before the marker and a process id
  // after it, and that process must have ended or be this one, which has no save under way at
  // start-up.
  const std::vector<std::string> files{"SaveData.json.tmp-" + ended,
                                       "Settings.json.tmp-" + own,
                                       "SaveData.json.tmp-" + running,
                                       "SaveData.json",
                                       "notes.tmp-later",
                                       "SaveData.json.corrupt-20260101T000000Z",
                                       ".tmp-" + ended};
  for (const std::string& name : files)
    WritePlain(folder / name, "x");
  fs::create_directory(folder / ("Folder.tmp-" + ended));

  log::Capture capture;
  // Setting the folder is what triggers the clean-up, even when the folder is the same as before.
  SetDataFolder(folder);

  // A temporary file of a save still running elsewhere, other files and folders stay.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{".tmp-" + ended, "Folder.tmp-" + ended, "SaveData.json",
                                                     "SaveData.json.corrupt-20260101T000000Z",
                                                     "SaveData.json.tmp-" + running, "notes.tmp-later"}));
  // One warning for each file removed.
  EXPECT_EQ(capture.Count(log::Level::Warning), 2);
}

TEST_F(StorageTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
  fs::path target = DataPath("SaveData.json");
  EXPECT_TRUE(WriteFileAtomic(target, "first"));
  EXPECT_TRUE(WriteFileAtomic(target, "second"));
  EXPECT_EQ(ReadFile(target), "second");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"SaveData.json"});
}

TEST_F(StorageTest, FailuresLeaveTheOldFileAndNoTemporary) {
  fs::path target = DataPath("SaveData.json");
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  // A directory in the target's place makes the final rename fail, after the temporary file can
  // already exist.
  fs::create_directory(folder / "Settings.json");

  log::Capture capture;
  FailNextWriteBeforeRename();
  EXPECT_FALSE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_FALSE(WriteFileAtomic(folder / "Settings.json", "x"));
  EXPECT_TRUE(fs::is_directory(folder / "Settings.json"));
  EXPECT_FALSE(WriteFileAtomic(folder / "missing" / "file.json", "x"));
  // One error per failed write: the stopped one, the one onto a directory and the one into a
  // missing folder.
  EXPECT_EQ(capture.Count(log::Level::Error), 3);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"SaveData.json", "Settings.json"}));

  // The hook stops one write only.
  EXPECT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(StorageTest, KeepAsideMovesTheFileToAStampedName) {
  fs::path target = DataPath("SaveData.json");
  // The optional number at the end keeps names apart when two files are set aside within the same
  // second, as the loop below is likely to do.
  const std::regex stamped(R"(SaveData\.json\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  std::vector<fs::path> moved;
  for (const char* text : {"one", "two"}) {
    WritePlain(target, text);
    std::optional<fs::path> aside = KeepAside(target);
    ASSERT_TRUE(aside);
    EXPECT_TRUE(std::regex_match(aside->filename().string(), stamped)) << *aside;
    EXPECT_EQ(ReadFile(*aside), text);
    moved.push_back(*aside);
  }
  EXPECT_NE(moved[0], moved[1]);
  EXPECT_FALSE(fs::exists(target));
  // With the file already moved there is nothing to keep, which is reported as no path.
  EXPECT_EQ(KeepAside(target), std::nullopt);

  WritePlain(target, "three");
  std::optional<fs::path> old = KeepAside(target, "old");
  ASSERT_TRUE(old);
  EXPECT_NE(old->filename().string().find("SaveData.json.old-"), std::string::npos);
}

class PreferencesTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    Preferences::Reload();
  }
  fs::path File() const { return folder / "Preferences.json"; }
};

TEST_F(PreferencesTest, ValuesSurviveAReload) {
  Preferences::SetInt("quality", 2);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("name", "Zed");
  Preferences::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  // Forgets the values in memory, so the checks below see what was written to disk.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("quality"), 2);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("name"), "Zed");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
  // Compares parsed values, so layout and key order do not matter; 0.25 is exact in binary and
  // survives the trip through text.
  EXPECT_EQ(json::Parse(*ReadFile(File()), "test"),
            json::Parse(R"({"quality":2,"volume":0.25,"name":"Zed"})", "x"));

  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("quality"));
}

TEST_F(PreferencesTest, WrongTypesGiveTheFallback) {
  Preferences::SetString("quality", "high");
  Preferences::SetFloat("volume", 0.5f);
  log::Capture capture;
  EXPECT_EQ(Preferences::GetInt("quality", 1), 1);
  EXPECT_EQ(Preferences::GetString("volume", "x"), "x");
  // A float is not cut down to an integer: 0.5 gives the fallback 3, not 0.
  EXPECT_EQ(Preferences::GetInt("volume", 3), 3);
  EXPECT_EQ(Preferences::GetFloat("quality", 0.75f), 0.75f);
  EXPECT_EQ(capture.Count(log::Level::Error), 4);
}

TEST_F(PreferencesTest, ABrokenFileIsKeptAsideAndReplaced) {
  // The first text is cut off and does not parse; the second is valid JSON, but an array where an
  // object is needed.
  for (const char* broken : {"{\"quality\": 2", "[1, 2]"}) {
    WritePlain(File(), broken);
    Preferences::Reload();
    // Starting the capture after the reload still catches the error, because the file is read only
    // when a value is first asked for.
    log::Capture capture;
    EXPECT_EQ(Preferences::GetInt("quality", 7), 7) << broken;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Preferences.json")) << broken;
    EXPECT_FALSE(fs::exists(File()));
    Preferences::SetInt("quality", 1);
    // The new value is on disk as soon as it is set, with no separate save call.
    EXPECT_TRUE(json::Parse(*ReadFile(File()), "test").is_object());
  }
  int keptAside = 0;
  for (const std::string& name : Names(folder))
    keptAside += name.starts_with("Preferences.json.corrupt-") ? 1 : 0;
  EXPECT_EQ(keptAside, 2);
}

TEST_F(PreferencesTest, FollowsAChangeOfDataFolder) {
  Preferences::SetInt("quality", 2);
  // No reload is called here: the change of folder alone must make the cached values give way to
  // those of the new folder, and back again below.
  SetDataFolder(folder / "other");
  EXPECT_FALSE(Preferences::HasKey("quality"));
  SetDataFolder(folder);
  EXPECT_EQ(Preferences::GetInt("quality"), 2);
}

}  // namespace
}  // namespace zeno::storage
