/*
 * Keeps one cached record per process and reads it again from the service's JSON only when the
 * service or its configuration revision has changed.
 */
#include "config/orvo_game_config.h"

#include "platform/services/game_services.h"

namespace zeno {

namespace {

constexpr std::string_view CONTEXT = "Remote configuration";

class CachedConfig {
 public:
  const GameServices* source = nullptr;
  std::uint64_t revision = 0;
  bool filled = false;
  OrvoGameConfig record;
};

}  // namespace

const OrvoGameConfig& OrvoGameConfig::Current() {
  static CachedConfig cache;
  const GameServices& services = GameServices::Current();
  std::uint64_t revision = services.RemoteConfigRevision();
  // The address is compared as well, because two services may report the same revision number.
  if (cache.filled && cache.source == &services && cache.revision == revision) return cache.record;
  // The record is overwritten in place, so references returned earlier show the new values.
  cache.record = Read(services.RemoteConfig());
  cache.source = &services;
  cache.revision = revision;
  cache.filled = true;
  return cache.record;
}

OrvoGameConfig OrvoGameConfig::Read(const nlohmann::json& config) {
  return Read(json::Json(config));
}

OrvoGameConfig OrvoGameConfig::Read(const json::Json& config) {
  OrvoGameConfig record;
  json::ReadRecord(config, record, CONTEXT);
  return record;
}

json::Json OrvoGameConfig::Write() const {
  return json::WriteRecord(*this);
}

}  // namespace zeno
