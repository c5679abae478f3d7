/*
 * Simulates the game's services locally. Configuration and strings are loaded from files on first
 * use unless something was set earlier, and reports are appended to a file as JSON lines. Adverts
 * wait in one queue that Advance drains from the front, which is also where rewarded callbacks are
 * fired. Once attached, the engine drives Advance through OnFrameStart; otherwise the owner has to
 * call it, or adverts never close and initialisation makes no progress.
 */
#include "platform/services/offline_game_services.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/log/log.h"
#include "platform/services/asset_folder.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"

namespace zeno {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<double> ParseSeconds(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // Writing !(value >= 0) also rejects NaN, which value < 0 would let through. The check on *end
  // refuses trailing text, so "2.5" gives 2.5 while "2s" gives nothing.
  if (end == text || *end != '\0' || !(value >= 0) || value > 3600) return std::nullopt;
  return value;
}

// Reads a whole JSON file; nothing (logged) when it is missing, unreadable or not JSON.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string_view what) {
  auto text = storage::ReadFile(path);
  if (!text) {
    log::Error("{} {} could not be read", what, path.string());
    return std::nullopt;
  }
  auto document = json::ParseDocument<nlohmann::json>(*text, fmt::format("{} {}", what, path.string()));
  if (document.is_discarded()) {
    log::Error("{} {} is not valid JSON", what, path.string());
    return std::nullopt;
  }
  return document;
}

}  // namespace

// An unset, empty or unparsable variable leaves the member's default in place.
OfflineGameServices::OfflineGameServices() {
  if (const char* outcome = std::getenv(AD_OUTCOME_ENV); outcome && *outcome) {
    if (auto parsed = ParseAdOutcome(outcome))
      adOutcome_ = *parsed;
    else
      log::Error("{}=\"{}\" is not one of watched, skipped, unavailable; adverts are watched", AD_OUTCOME_ENV,
                 outcome);
  }
  if (const char* seconds = std::getenv(AD_SECONDS_ENV); seconds && *seconds) {
    if (auto parsed = ParseSeconds(seconds))
      adSeconds_ = *parsed;
    else
      log::Error("{}=\"{}\" is not a number of seconds from 0 to 3600; keeping {}", AD_SECONDS_ENV, seconds,
                 adSeconds_);
  }
}

void OfflineGameServices::Attach(Engine& engine) {
  engine.Provide<GameServices>(this);
  engine.AddSystem(this);
}

void OfflineGameServices::Detach(Engine& engine) {
  engine.RemoveSystem(this);
  // Another service may have been provided since Attach; that one must stay, so only this
  // service's own registration is cleared.
  if (engine.Get<GameServices>() == this) engine.Provide<GameServices>(nullptr);
}

std::optional<GameServices::AdOutcome> OfflineGameServices::ParseAdOutcome(std::string_view text) {
  std::string lower = Lower(text);
  if (lower == "watched") return AdOutcome::Watched;
  if (lower == "skipped") return AdOutcome::Skipped;
  if (lower == "unavailable") return AdOutcome::Unavailable;
  return std::nullopt;
}

nlohmann::json OfflineGameServices::ConfigFromFile(const nlohmann::json& file) {
  nlohmann::json config = nlohmann::json::object();
  if (!file.is_object()) return config;
  // Scalars pass through and containers become compact text: {"speed": 3, "levels": [1, 2]} turns
  // into {"speed": 3, "levels": "[1,2]"}. The replace handler substitutes invalid UTF-8, where the
  // default handler would throw.
  for (const auto& [key, value] : file.items())
    config[key] = value.is_structured()
                      ? nlohmann::json(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                      : value;
  return config;
}

bool OfflineGameServices::UseConfigFile(const std::filesystem::path& path) {
  // Set before reading, so a file that fails is not tried again on every RemoteConfig() call. The
  // revision changes on failure too, because the previous configuration is then replaced by an
  // empty one.
  configLoaded_ = true;
  configRevision_ = NewConfigRevision();
  auto document = ReadJsonFile(path, "Configuration file");
  if (document && !document->is_object()) {
    log::Error("Configuration file {} holds no JSON object", path.string());
    document.reset();
  }
  if (!document) {
    log::Error("Using the compiled configuration defaults");
    config_ = nlohmann::json::object();
    return false;
  }
  config_ = ConfigFromFile(*document);
  log::Info("Configuration read from {}", path.string());
  return true;
}

void OfflineGameServices::SetRemoteConfig(const nlohmann::json& config) {
  // Marking the configuration as loaded keeps EnsureConfig from later overwriting it with the
  // shipped default.
  configLoaded_ = true;
  configRevision_ = NewConfigRevision();
  config_ = config.is_object() ? config : nlohmann::json::object();
}

void OfflineGameServices::SetStringTable(std::map<std::string, std::string, std::less<>> table) {
  stringsLoaded_ = true;
  strings_ = std::move(table);
}

// Runs from const getters, which is why the cached members are mutable. The first RemoteConfig()
// call can therefore change the revision as well.
void OfflineGameServices::EnsureConfig() const {
  if (configLoaded_) return;
  // The shipped default is read on first use so an override given before start-up wins.
  const_cast<OfflineGameServices*>(this)->UseConfigFile(assets::AssetPath(DEFAULT_CONFIG));
}

void OfflineGameServices::EnsureStrings() const {
  if (stringsLoaded_) return;
  // Set first, so a missing or malformed table is reported once rather than at each lookup.
  stringsLoaded_ = true;
  LoadStringTable();
}

// Offline, the service translates with the game's own table in the chosen language.
void OfflineGameServices::LoadStringTable() const {
  auto document = ReadJsonFile(assets::AssetPath(STRING_TABLE), "String table");
  if (!document) return;
  // The language is read from setup_ at this moment and the table is loaded only once, so
  // Initialize must come before the first StringTable() or Translate() call for its language to
  // count.
  std::string language = Lower(setup_.languageOverride.empty() ? "english" : setup_.languageOverride);
  auto items = document->find("localizations");
  if (items == document->end() || !items->is_array()) {
    log::Error("String table has no \"localizations\" list");
    return;
  }
  for (const auto& item : *items) {
    // A malformed entry is skipped by itself and the rest of the table still loads.
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
    auto translations = item.find("translations");
    if (translations == item.end() || !translations->is_array()) continue;
    for (const auto& translation : *translations) {
      if (!translation.is_object()) continue;
      auto lang = translation.find("language");
      auto value = translation.find("value");
      if (lang == translation.end() || value == translation.end() || !lang->is_string() ||
          !value->is_string())
        continue;
      // Language names match in any case, and a repeated key keeps its last text. A key without
      // this language stays absent, so Translate returns the key itself.
      if (Lower(lang->get<std::string>()) == language) strings_[item["key"].get<std::string>()] = *value;
    }
  }
}

void OfflineGameServices::Advance(double realSeconds) {
  // Negative and NaN steps count as zero, so time never runs backwards.
  if (!(realSeconds > 0)) realSeconds = 0;
  if (initializing_) initializationElapsed_ += realSeconds;
  if (adverts_.empty()) return;
  Advert& running = adverts_.front();
  // Only the front advert's time runs, and at most one closes per call with no time carried over.
  // With two 2 s adverts queued, Advance(5) closes the first and leaves the second its full 2 s.
  running.remaining -= realSeconds;
  if (running.remaining > 0) return;
  // Moved out before pop_front, which destroys the element that `running` refers to.
  Advert done = std::move(running);
  adverts_.pop_front();
  log::Info("Advert \"{}\" closed{}", done.placement,
            done.rewarded ? (done.watched ? ", watched" : ", not watched") : "");
  // The callback may request the next advert, so it runs after the queue is consistent.
  if (done.rewarded && done.onClosed) done.onClosed(done.watched);
}

void OfflineGameServices::Initialize(const Setup& setup) {
  // The flag is never cleared, so it means "started" rather than "in progress", and a second call
  // cannot change the setup.
  if (initializing_) return;
  initializing_ = true;
  setup_ = setup;
  EnsureConfig();
  log::Info("Offline services started (key \"{}\", language {})", setup.applicationKey,
            setup.languageOverride);
}

float OfflineGameServices::InitializationProgress() const {
  if (!initializing_) return 0;
  // A zero duration means ready at once and must not reach the division below.
  if (initializationSeconds_ <= 0) return 1;
  // With 0.25 s elapsed of 0.5 s this gives 0.5; the minimum holds it at 1 afterwards.
  return static_cast<float>(std::min(1.0, initializationElapsed_ / initializationSeconds_));
}

void OfflineGameServices::ShowBanner() {
  bannerVisible_ = true;
}

void OfflineGameServices::HideBanner() {
  bannerVisible_ = false;
}

void OfflineGameServices::ShowInterstitial(std::string_view placement) {
  if (adOutcome_ == AdOutcome::Unavailable) {
    log::Info("No interstitial advert for \"{}\"", placement);
    return;
  }
  log::Info("Interstitial advert \"{}\" for {} s", placement, adSeconds_);
  // Interstitials share the queue with rewarded adverts, so they delay any rewarded advert
  // requested after them.
  adverts_.push_back(Advert{std::string(placement), adSeconds_, false, false, nullptr});
}

// Outcome and length are fixed at request time; changing the settings later does not affect queued
// adverts. A skipped advert still runs its full length, then calls back with false.
void OfflineGameServices::ShowRewarded(std::string_view placement, RewardedCallback onClosed) {
  bool available = adOutcome_ != AdOutcome::Unavailable;
  log::Info("Rewarded advert \"{}\" {}", placement, available ? "starts" : "is unavailable");
  // An unavailable advert still closes through the queue, on the next advance, never inside the call.
  adverts_.push_back(Advert{std::string(placement), available ? adSeconds_ : 0, true,
                            adOutcome_ == AdOutcome::Watched, std::move(onClosed)});
}

bool OfflineGameServices::IsRewardedAvailable(std::string_view) const {
  return adOutcome_ != AdOutcome::Unavailable;
}

const nlohmann::json& OfflineGameServices::RemoteConfig() const {
  EnsureConfig();
  return config_;
}

const std::map<std::string, std::string, std::less<>>& OfflineGameServices::StringTable() const {
  EnsureStrings();
  return strings_;
}

void OfflineGameServices::ReportEvent(std::string_view event, const nlohmann::json& parameters) {
  if (consentWithdrawn_) return;
  // Reports are stamped in game seconds, or 0 when there is no current engine.
  double gameTime = Engine::HasCurrent()
                        ? static_cast<double>(Engine::Current().time().gameMicros) / TimeState::MICROS
                        : 0.0;
  nlohmann::ordered_json line;
  line["event"] = event;
  line["parameters"] = parameters.is_object() ? parameters : nlohmann::json::object();
  line["time"] = gameTime;
  // Resolved at the first report, so a path given through SetAnalyticsPath before then is kept.
  if (analyticsPath_.empty()) analyticsPath_ = storage::DataPath(ANALYTICS_FILE);
  // Opened in append mode for each report and closed on return, so earlier lines survive and a
  // path change applies to the next report.
  std::ofstream out(analyticsPath_, std::ios::app | std::ios::binary);
  out << json::Dump(line, -1) << '\n';
  if (!out) log::Error("Analytics report \"{}\" could not be written to {}", event, analyticsPath_.string());
}

void OfflineGameServices::ShowRateAppNotice() {
  log::Info("Rate-app notice shown");
}

void OfflineGameServices::WithdrawConsent() {
  // Nothing in this class sets the flag back. Only ReportEvent checks it; adverts and
  // configuration carry on.
  consentWithdrawn_ = true;
  log::Info("Consent withdrawn: analytics reports stop");
}

void OfflineGameServices::OnFrameStart(Engine& engine) {
  // Adverts and initialisation follow the real frame time, not the game clock used to stamp
  // reports.
  Advance(static_cast<double>(engine.time().realDeltaMicros) / TimeState::MICROS);
}

}  // namespace zeno
