#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The diagnostic log. Bad data is reported here and the game goes on with defaults; nothing of it
// reaches the player. Errors also go to stderr and to "log.txt" in the data folder once that is known.
namespace zeno::log {

enum class Level { Debug, Info, Warning, Error };

struct Entry {
  Level level;
  std::string message;
};

void Write(Level level, std::string_view message);

// Least level printed to the console (errors always reach stderr and the log file).
void SetConsoleLevel(Level level);
// Starts appending errors and warnings to this file; an empty path stops it.
void SetLogFile(const std::filesystem::path& path);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Records every entry written while it lives (nested captures all record). For tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(Level level, std::string_view text) const;
  int Count(Level level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> entries_;
};

}  // namespace zeno::log
