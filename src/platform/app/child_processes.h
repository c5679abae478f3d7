#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zeno {

// Other processes started from this one and waited for, each with its output and errors in a file
// of its own: the way a long job (a balance report) spreads its work over every core while each
// run keeps its own data folder. Children still running when the pool is destroyed are waited for.
class ChildProcesses {
 public:
  struct Ended {
    int id = 0;
    // The exit status, or -1 when the child was stopped by a signal.
    int status = -1;
  };

  ChildProcesses() = default;
  ~ChildProcesses();
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;

  // Starts `program` with `arguments`, reading nothing, writing its standard output to `output` and
  // its errors to `errors` (both created or emptied). `id` is the caller's name for it. False
  // (logged) when it cannot be started.
  bool Start(int id, const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& output, const std::filesystem::path& errors);
  // Waits until one of the running children ends; none when no child is running.
  std::optional<Ended> WaitForOne();
  int running() const { return static_cast<int>(running_.size()); }

  // The program this process runs, to start more of itself; empty when the system cannot say.
  static std::filesystem::path ThisProgram();

 private:
  // Process id to the caller's id.
  std::map<int, int> running_;
};

}  // namespace zeno
