/*
 * Finds the data folder and reads, replaces and sets aside whole files. The folder is resolved on
 * first use, kept in one shared state, and resolved again by SetDataFolder. A write goes to a
 * temporary file in the target's folder, is synced, and then takes the target's name by rename;
 * the process id in the temporary name lets a later start delete what a dead writer left. Once a
 * rename has succeeded, UpdateLastingCopy is asked to catch up.
 */
#include "platform/storage/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/lasting_copy.h"

namespace zeno::storage {
namespace {

namespace fs = std::filesystem;

constexpr const char* APP_FOLDER = "zenorally";
// An atomic write's temporary file is "<name>.tmp-<pid of the writer>".
constexpr std::string_view TEMP_MARK = ".tmp-";
// Enough for any real run of same-second failures; beyond it something else is wrong.
constexpr int MAX_ASIDE_COUNTER = 1000;

struct FolderState {
  fs::path chosen;  // set by SetDataFolder; empty means "from the environment"
  fs::path resolved;
  bool ready = false;
};

FolderState& Folder() {
  static FolderState state;
  return state;
}

bool failNextWrite = false;

std::string ErrnoText() {
  return std::strerror(errno);
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// An empty variable counts as unset. With only HOME=/home/a set, the result is
// /home/a/.local/share/zenorally; with none usable it is an empty path, which Resolve turns into
// the current directory.
fs::path DefaultFolder() {
  std::string explicitFolder = EnvOrEmpty(DATA_DIR_ENV);
  if (!explicitFolder.empty()) return explicitFolder;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / APP_FOLDER;
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return fs::path(home) / ".local" / "share" / APP_FOLDER;
  return {};
}

fs::path CurrentFolder() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? fs::path(".") : current;
}

// The temporary file shares the target's folder because rename cannot cross filesystems. For
// save.json and process 4242 the name is save.json.tmp-4242, the form TempFileWriter takes apart.
fs::path TempPathFor(const fs::path& path, pid_t writer) {
  return path.parent_path() / (path.filename().string() + std::string(TEMP_MARK) + std::to_string(writer));
}

// The writer's process id when `name` is a temporary file of an atomic write.
std::optional<pid_t> TempFileWriter(const std::string& name) {
  const std::size_t mark = name.rfind(TEMP_MARK);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const std::string digits = name.substr(mark + TEMP_MARK.size());
  // Nine digits at most keep the number below 1,000,000,000, so stol cannot overflow and a 32-bit
  // pid_t holds it exactly. A name such as save.json.tmp-12x is refused and its file is left
  // alone.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

// A writer that no longer runs (or is this process, which has no write in flight yet) left the file
// behind when it was killed between writing and renaming.
bool WriterIsGone(pid_t writer) {
  if (writer == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it runs under
  // another user, so only ESRCH counts as gone.
  return ::kill(writer, 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaryFiles(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::optional<pid_t> writer = TempFileWriter(entry.path().filename().string());
    if (!writer || !entry.is_regular_file(error) || !WriterIsGone(*writer)) continue;
    if (fs::remove(entry.path(), error))
      log::Warning("removed {}, left by an interrupted save", entry.path().string());
  }
}

fs::path Resolve(const fs::path& chosen) {
  fs::path folder = chosen.empty() ? DefaultFolder() : chosen;
  if (folder.empty()) {
    log::Error("no data folder could be found (HOME is not set); using the current directory");
    return CurrentFolder();
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    log::Error("could not create the data folder {} ({}); using the current directory", folder.string(),
               error ? error.message() : "not a directory");
    return CurrentFolder();
  }
  RemoveStaleTemporaryFiles(folder);
  return folder;
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  // write may take only part of the data: of 10 bytes, a return of 4 moves the pointer by 4 and
  // leaves 6 for the next round. Empty contents skip the loop and count as success.
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; the new contents are already safe, so a failure is only a warning.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0)
    log::Warning("could not sync the folder {}: {}", folder.string(), ErrnoText());
  if (fd >= 0) ::close(fd);
}

bool WriteTemp(const fs::path& temp, std::string_view contents) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::Error("could not create {}: {}", temp.string(), ErrnoText());
    return false;
  }
  // The fsync must come before the caller's rename; otherwise a crash could leave the new name on
  // disk pointing at data that never got there.
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  if (!ok) log::Error("could not write {}: {}", temp.string(), ErrnoText());
  // close can report a late write error, so it too decides success. The ok test keeps a second
  // message from following a failure already logged.
  if (::close(fd) != 0 && ok) {
    log::Error("could not close {}: {}", temp.string(), ErrnoText());
    ok = false;
  }
  return ok;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as existing and KeepAside will
  // not take its name as a free target.
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

const fs::path& DataFolder() {
  FolderState& state = Folder();
  if (!state.ready) {
    state.resolved = Resolve(state.chosen);
    state.ready = true;
  }
  return state.resolved;
}

// Resolves at once, so the folder is created and a problem logged here rather than at first use.
// An empty path goes back to the environment's choice. References obtained earlier from
// DataFolder() see the new value, as they refer to the same shared state.
void SetDataFolder(const fs::path& folder) {
  FolderState& state = Folder();
  state.chosen = folder;
  state.ready = false;
  DataFolder();
}

fs::path DataPath(std::string_view fileName) {
  return DataFolder() / fs::path(fileName);
}

std::optional<std::string> ReadFile(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) {
    log::Error("{} is not a regular file", path.string());
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > maxBytes) {
    log::Error("{} is too large to read ({} bytes, at most {})", path.string(), size, maxBytes);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  if (in) contents << in.rdbuf();
  // Copying an empty file sets the fail bit on contents, not on in, so testing the input alone
  // lets an empty file come back as an empty string instead of an error.
  if (!in || in.bad()) {
    log::Error("could not read {}", path.string());
    return std::nullopt;
  }
  return std::move(contents).str();
}

bool WriteFileAtomic(const fs::path& path, std::string_view contents) {
  fs::path folder = path.parent_path();
  // Only SyncFolder needs this: a bare file name has an empty parent, which open would refuse.
  if (folder.empty()) folder = ".";
  fs::path temp = TempPathFor(path, ::getpid());

  if (!WriteTemp(temp, contents)) {
    RemoveQuietly(temp);
    return false;
  }
  if (failNextWrite) {
    failNextWrite = false;
    RemoveQuietly(temp);
    log::Error("writing {} was stopped before the rename (test hook)", path.string());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    log::Error("could not replace {}: {}", path.string(), ErrnoText());
    RemoveQuietly(temp);
    return false;
  }
  SyncFolder(folder);
  UpdateLastingCopy();
  return true;
}

bool FileHolds(const fs::path& path, std::string_view contents) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  // When type or size already differs, same is false and nothing is read. For 5 expected bytes the
  // buffer holds 6: a file that grew fills the sixth and one that shrank stops short, and both
  // give false.
  bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::uintmax_t>(status.st_size) == contents.size();
  // One read past the expected end shows whether the file grew since the size was taken.
  std::string held(contents.size() + 1, '\0');
  size_t got = 0;
  while (same && got < held.size()) {
    const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return same && got == contents.size() && std::string_view(held.data(), got) == contents;
}

void FailNextWriteBeforeRename() {
  failNextWrite = true;
}

std::optional<fs::path> KeepAside(const fs::path& path, std::string_view reason) {
  if (!Exists(path)) {
    log::Error("cannot keep {} aside: it does not exist", path.string());
    return std::nullopt;
  }
  std::string base = path.string() + "." + std::string(reason) + "-" + UtcStamp();
  fs::path target = base;
  // rename would silently replace an existing file, so a free name is sought first: the plain
  // base, then base-1, base-2 and on to base-1000.
  for (int counter = 1; Exists(target); ++counter) {
    if (counter > MAX_ASIDE_COUNTER) {
      log::Error("cannot keep {} aside: too many files named {}", path.string(), base);
      return std::nullopt;
    }
    target = base + "-" + std::to_string(counter);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    log::Error("could not keep {} aside as {}: {}", path.string(), target.string(), ErrnoText());
    return std::nullopt;
  }
  log::Warning("kept {} aside as {}", path.string(), target.string());
  UpdateLastingCopy();
  return target;
}

}  // namespace zeno::storage
