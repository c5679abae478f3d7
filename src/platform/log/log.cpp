#include "platform/log/log.h"

#include <cstdio>

namespace zeno::log {
namespace {
std::vector<Capture*> captures;
}

void Write(Level level, std::string_view message) {
  for (Capture* c : captures) c->entries_.push_back({level, std::string(message)});
  if (level >= Level::Warning) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}
void SetConsoleLevel(Level) {}
void SetLogFile(const std::filesystem::path&) {}
Capture::Capture() { captures.push_back(this); }
Capture::~Capture() { std::erase(captures, this); }
bool Capture::Contains(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}
bool Capture::Contains(Level level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}
int Capture::Count(Level level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}
}  // namespace zeno::log
