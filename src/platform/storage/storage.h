#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The application's private data folder and whole-file writes that never leave a half-written file.
namespace zeno::storage {

// The environment variable that overrides the data folder (tests use it).
inline constexpr const char* DATA_DIR_ENV = "ZENO_DATA_DIR";

// The folder for save files and logs. Defaults to the platform's per-user application folder
// ($XDG_DATA_HOME/zenorally or ~/.local/share/zenorally); overridden by ZENO_DATA_DIR and then by
// SetDataFolder (the --data-dir option). Created on first use.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);
// A file inside the data folder.
std::filesystem::path DataPath(std::string_view fileName);

// No file the game reads whole comes near this; a larger one is refused rather than read into memory.
inline constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{64} << 20;

// The whole file, or nothing if it cannot be read (missing, a directory, unreadable, larger than
// `maxBytes`; all but missing are logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::uintmax_t maxBytes = MAX_FILE_BYTES);

// Writes the whole file atomically: a temporary file beside it is written and flushed to disk, then
// renamed over the target. On any failure the old file is left intact, the error is logged and
// false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);

// Whether the regular file at `path` holds exactly `contents`, byte for byte. Quiet: a file that is
// missing, not regular or unreadable simply does not hold them.
bool FileHolds(const std::filesystem::path& path, std::string_view contents);

// Test hook: the next atomic write fails just before its rename, as a crash there would.
void FailNextWriteBeforeRename();

// Moves a damaged file aside as "<name>.corrupt-<UTC stamp>" so it can be recovered by hand; returns
// the new path, or nothing (logged) if it could not be moved.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string_view reason = "corrupt");

}  // namespace zeno::storage
