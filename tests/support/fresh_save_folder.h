#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno::testing_support {

// An empty data folder of the running test's own, with fresh save records and preferences, as a
// new install would have. Removed when the test ends.
class FreshSaveFolder {
 public:
  explicit FreshSaveFolder(std::string_view prefix)
      : path_(std::filesystem::temp_directory_path() /
              (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + TestName())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    storage::SetDataFolder(path_);
    Preferences::Reload();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
  }
  ~FreshSaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FreshSaveFolder(const FreshSaveFolder&) = delete;
  FreshSaveFolder& operator=(const FreshSaveFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  // The running test's name as one path component: a parameterised test's "Name/Case" would
  // otherwise make a folder inside a folder, and only the inner one would be removed.
  static std::string TestName() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/' || c == '\\') c = '_';
    return name;
  }

  std::filesystem::path path_;
};

}  // namespace zeno::testing_support
