#include "platform/log/log.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>

namespace zeno::log {
namespace {

// Everything lives behind a function-local static so no global constructor can throw at start-up,
// and a failure to set up a sink only costs that sink.
struct Sinks {
  std::shared_ptr<spdlog::sinks::sink> out;
  std::shared_ptr<spdlog::sinks::sink> err;
  std::shared_ptr<spdlog::sinks::sink> file;
  Level consoleLevel = Level::Info;
};

constexpr const char* CONSOLE_PATTERN = "[%H:%M:%S.%e] [%l] %v";
constexpr const char* FILE_PATTERN = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
  try {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_pattern(CONSOLE_PATTERN);
    return sink;
  } catch (...) {
    return nullptr;
  }
}

Sinks& State() {
  // Standard output belongs to the game's own machine-readable lines (race results, track dumps,
  // state changes), so the diagnostic log writes only to standard error.
  static Sinks sinks{MakeConsoleSink(), MakeConsoleSink(), nullptr, Level::Info};
  return sinks;
}

std::vector<Capture*>& Captures() {
  static std::vector<Capture*> captures;
  return captures;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::err;
}

void Emit(spdlog::sinks::sink* sink, const spdlog::details::log_msg& message, bool flush) {
  if (sink == nullptr) return;
  try {
    sink->log(message);
    if (flush) sink->flush();
  } catch (...) {
    // A broken terminal or a full disk must not take the game down with it.
  }
}

bool Recorded(const Entry& entry, const Level* level, std::string_view text) {
  if (level != nullptr && entry.level != *level) return false;
  return entry.message.find(text) != std::string::npos;
}

}  // namespace

void Write(Level level, std::string_view message) {
  for (Capture* capture : Captures())
    capture->entries_.push_back({level, std::string(message)});

  Sinks& sinks = State();
  const spdlog::details::log_msg entry("zeno", ToSpdlog(level), message);
  if (level < Level::Warning) {
    if (level >= sinks.consoleLevel) Emit(sinks.out.get(), entry, false);
    return;
  }
  if (level >= sinks.consoleLevel || level == Level::Error) Emit(sinks.err.get(), entry, true);
  Emit(sinks.file.get(), entry, true);
}

void SetConsoleLevel(Level level) {
  State().consoleLevel = level;
}

void SetLogFile(const std::filesystem::path& path) {
  Sinks& sinks = State();
  sinks.file.reset();
  if (path.empty()) return;
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    sink->set_pattern(FILE_PATTERN);
    sinks.file = std::move(sink);
  } catch (const std::exception& e) {
    Error("could not open the log file {}: {}", path.string(), e.what());
  }
}

Capture::Capture() {
  Captures().push_back(this);
}

Capture::~Capture() {
  std::erase(Captures(), this);
}

bool Capture::Contains(std::string_view text) const {
  for (const Entry& entry : entries_)
    if (Recorded(entry, nullptr, text)) return true;
  return false;
}

bool Capture::Contains(Level level, std::string_view text) const {
  for (const Entry& entry : entries_)
    if (Recorded(entry, &level, text)) return true;
  return false;
}

int Capture::Count(Level level) const {
  int count = 0;
  for (const Entry& entry : entries_)
    count += entry.level == level ? 1 : 0;
  return count;
}

}  // namespace zeno::log
