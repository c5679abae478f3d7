#pragma once

#include <filesystem>
#include <string_view>

// Where the game's data files (assets/) are found. The build copies assets/ into the build tree
// beside the executables' folders; an installed game carries it next to the executable.
namespace zeno::assets {

// The environment variable that overrides the assets folder (tests use it).
inline constexpr const char* ASSETS_DIR_ENV = "ZENO_ASSETS_DIR";

// The first that exists: SetAssetsFolder's folder, $ZENO_ASSETS_DIR, "assets" beside the
// executable, "assets" in the executable's parent folder, the source tree's assets folder.
// Logged once when none exists (the game then runs on its compiled defaults).
std::filesystem::path AssetsFolder();
void SetAssetsFolder(const std::filesystem::path& folder);
// A file inside the assets folder, e.g. AssetPath("config/remote_config.json").
std::filesystem::path AssetPath(std::string_view relative);

}  // namespace zeno::assets
