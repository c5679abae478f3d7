/*
 * Resolves the folder that data files are read from: candidate paths are listed in priority order
 * and the first that is an existing directory wins. The result is not cached, so each lookup
 * repeats the search and a newly chosen folder takes effect on the next call.
 */
#include "platform/services/asset_folder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/log/log.h"

namespace zeno::assets {

namespace {

// A function-local static is built on first use, so it is ready even during static initialisation.
std::filesystem::path& ChosenFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload turns a failed check into false instead of an exception.
  return !path.empty() && std::filesystem::is_directory(path, error);
}

std::vector<std::filesystem::path> Candidates() {
  std::vector<std::filesystem::path> candidates;
  if (!ChosenFolder().empty()) candidates.push_back(ChosenFolder());
  if (const char* env = std::getenv(ASSETS_DIR_ENV); env && *env) candidates.emplace_back(env);
  auto exe = ExecutableFolder();
  if (!exe.empty()) {
    candidates.push_back(exe / "assets");
    // For /game/bin/app the two entries are /game/bin/assets, then /game/assets.
    candidates.push_back(exe.parent_path() / "assets");
  }
#ifdef ZENO_SOURCE_ASSETS_DIR
  candidates.emplace_back(ZENO_SOURCE_ASSETS_DIR);
#endif
  return candidates;
}

}  // namespace

std::filesystem::path AssetsFolder() {
  for (const auto& candidate : Candidates())
    if (IsFolder(candidate)) return candidate;
  static bool reported = false;
  if (!reported) {
    reported = true;
    log::Error("No assets folder found (set {} to point at one); running on compiled defaults",
               ASSETS_DIR_ENV);
  }
  return "assets";
}

void SetAssetsFolder(const std::filesystem::path& folder) {
  ChosenFolder() = folder;
}

std::filesystem::path AssetPath(std::string_view relative) {
  // An absolute `relative` replaces the folder entirely, as operator/ does for paths.
  return AssetsFolder() / std::filesystem::path(relative);
}

}  // namespace zeno::assets
