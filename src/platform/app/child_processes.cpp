/*
 * Starts programs with posix_spawn, sending their output and errors to files, and reports their
 * ends one at a time. Start files each new pid under the caller's id; WaitForOne blocks until one
 * of those pids ends and hands that id back. Destruction drains the same list, so it waits for
 * children still running.
 */
#include "platform/app/child_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

extern char** environ;

namespace zeno {

namespace {

// The file actions of one start, released whatever happens.
class FileActions {
 public:
  FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  bool Open(int descriptor, const std::filesystem::path& path, int flags) {
    // After one failure the later calls add nothing and return false. The mode 0644 matters only
    // when the open creates the file.
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), flags, 0644) == 0;
    return ok_;
  }
  bool ok() const { return ok_; }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

}  // namespace

ChildProcesses::~ChildProcesses() {
  while (WaitForOne()) {
  }
}

bool ChildProcesses::Start(int id, const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, const std::filesystem::path& output,
                           const std::filesystem::path& errors) {
  FileActions files;
  const int written = O_WRONLY | O_CREAT | O_TRUNC;
  if (!files.Open(STDIN_FILENO, "/dev/null", O_RDONLY) || !files.Open(STDOUT_FILENO, output, written) ||
      !files.Open(STDERR_FILENO, errors, written)) {
    log::Error("Could not set up the files of {}", program.string());
    return false;
  }
  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(program.string());
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The pointers lead into the strings in words, so words must be complete before this loop and
  // outlive the spawn.
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), files.get(), nullptr, argv.data(), environ);
  // posix_spawn returns its error number instead of setting errno, so that result is what strerror
  // gets.
  if (failed != 0) {
    log::Error("Could not start {}: {}", program.string(), std::strerror(failed));
    return false;
  }
  running_[pid] = id;
  return true;
}

std::optional<ChildProcesses::Ended> ChildProcesses::WaitForOne() {
  while (!running_.empty()) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      // A signal cut the wait short; no child was lost, so wait again.
      if (errno == EINTR) continue;
      // No child left to wait for: whatever was still listed is gone.
      log::Error("Lost track of {} child processes: {}", running_.size(), std::strerror(errno));
      running_.clear();
      return std::nullopt;
    }
    const auto found = running_.find(pid);
    // A child started elsewhere in this process is not ours to report.
    if (found == running_.end()) continue;
    // A child that exits with 3 reports 3; one killed by a signal has no exit code and reports -1.
    Ended ended{found->second, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    // The system may give a reaped pid to a later child, so the old entry must go.
    running_.erase(found);
    return ended;
  }
  return std::nullopt;
}

std::filesystem::path ChildProcesses::ThisProgram() {
  std::error_code error;
  // Passing an error code makes a failed read give an empty path instead of throwing.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace zeno
