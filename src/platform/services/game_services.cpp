/*
 * Turns typed report calls into named events with JSON parameters, which all leave through the
 * virtual ReportEvent, and picks the service that Current() hands out. The choice is made afresh
 * on each call, so providing or installing another service redirects later callers at once.
 */
#include "platform/services/game_services.h"

#include "platform/scene/engine.h"

namespace zeno {

namespace {

// Not owned: the pointer must stay valid until another Install call replaces or clears it.
GameServices* installedServices = nullptr;

}  // namespace

void GameServices::ReportLevelStarted(int level) {
  ReportEvent(EVENT_LEVEL_STARTED, {{"level", level}});
}

void GameServices::ReportLevelCompleted(int level, int score) {
  ReportEvent(EVENT_LEVEL_COMPLETED, {{"level", level}, {"score", score}});
}

void GameServices::ReportLevelFailed(int level) {
  ReportEvent(EVENT_LEVEL_FAILED, {{"level", level}});
}

void GameServices::ReportBonusLevelStarted() {
  // An explicit object is passed because a default-constructed json is null, not {}.
  ReportEvent(EVENT_BONUS_LEVEL_STARTED, nlohmann::json::object());
}

void GameServices::ReportBonusLevelCompleted(int coins) {
  ReportEvent(EVENT_BONUS_LEVEL_COMPLETED, {{"coins", coins}});
}

void GameServices::ReportBonusLevelFailed() {
  ReportEvent(EVENT_BONUS_LEVEL_FAILED, nlohmann::json::object());
}

void GameServices::ReportTrackChunkStarted(std::string_view chunk, int number) {
  ReportEvent(EVENT_TRACK_CHUNK_STARTED, {{"chunk", chunk}, {"number", number}});
}

void GameServices::ReportTrackChunkCompleted(std::string_view chunk, int number) {
  ReportEvent(EVENT_TRACK_CHUNK_COMPLETED, {{"chunk", chunk}, {"number", number}});
}

void GameServices::ReportTrackChunkFailed(std::string_view chunk, int number) {
  ReportEvent(EVENT_TRACK_CHUNK_FAILED, {{"chunk", chunk}, {"number", number}});
}

void GameServices::ReportItemAcquired(std::string_view item) {
  ReportEvent(EVENT_ITEM_ACQUIRED, {{"item", item}});
}

std::string GameServices::Translate(std::string_view key) const {
  const auto& table = StringTable();
  // The table's std::less<> comparator lets find take the string_view without building a
  // std::string.
  auto it = table.find(key);
  return it == table.end() ? std::string(key) : it->second;
}

GameServices& GameServices::Current() {
  if (Engine::HasCurrent())
    if (auto* provided = Engine::Current().Get<GameServices>()) return *provided;
  if (installedServices) return *installedServices;
  return Null();
}

std::uint64_t GameServices::NewConfigRevision() {
  static std::uint64_t last = 0;
  // Incrementing first makes the earliest revision 1, so 0 stays reserved for services whose
  // configuration never changes.
  return ++last;
}

void GameServices::Install(GameServices* services) {
  installedServices = services;
}

GameServices& GameServices::Null() {
  static NullGameServices null;
  return null;
}

const nlohmann::json& NullGameServices::RemoteConfig() const {
  // The caller receives a reference, so the empty object has to outlive the call.
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

const std::map<std::string, std::string, std::less<>>& NullGameServices::StringTable() const {
  static const std::map<std::string, std::string, std::less<>> empty;
  return empty;
}

}  // namespace zeno
