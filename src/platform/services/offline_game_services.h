#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/engine.h"
#include "platform/services/game_services.h"

namespace zeno {

// The service stand-in used without a network: configuration from the shipped default
// (assets/config/remote_config.json) or an override file, strings from the game's own table,
// analytics appended to "analytics.jsonl" in the data folder, adverts simulated with a chosen
// outcome and length. Advance it with real time, or attach it to an engine to be advanced every
// frame.
class OfflineGameServices : public GameServices, public EngineSystem {
 public:
  static constexpr const char* AD_OUTCOME_ENV = "ZENO_AD_OUTCOME";  // watched | skipped | unavailable
  static constexpr const char* AD_SECONDS_ENV = "ZENO_AD_SECONDS";
  static constexpr const char* DEFAULT_CONFIG = "config/remote_config.json";
  static constexpr const char* STRING_TABLE = "Localization/Localization.json";
  static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
  static constexpr double DEFAULT_AD_SECONDS = 2.0;
  static constexpr double DEFAULT_INITIALIZATION_SECONDS = 0.5;

  // Reads the advert settings from the environment.
  OfflineGameServices();

  // Provides this service to the engine and advances it every frame; Detach undoes both.
  void Attach(Engine& engine);
  void Detach(Engine& engine);

  // --- settings
  void SetAdOutcome(AdOutcome outcome) { adOutcome_ = outcome; }
  AdOutcome adOutcome() const { return adOutcome_; }
  void SetAdSeconds(double seconds) { adSeconds_ = seconds > 0 ? seconds : 0; }
  double adSeconds() const { return adSeconds_; }
  void SetInitializationSeconds(double seconds) { initializationSeconds_ = seconds > 0 ? seconds : 0; }
  void SetAnalyticsPath(std::filesystem::path path) { analyticsPath_ = std::move(path); }
  // Parses "watched", "skipped" or "unavailable" (any case).
  static std::optional<AdOutcome> ParseAdOutcome(std::string_view text);

  // --- configuration sources
  // The --config option: replaces the shipped default. A missing or unreadable file is logged and
  // the compiled defaults (an empty configuration) are used. Returns whether the file was taken.
  bool UseConfigFile(const std::filesystem::path& path);
  // Replaces the configuration outright (tests, developer tools).
  void SetRemoteConfig(const nlohmann::json& config);
  void SetStringTable(std::map<std::string, std::string, std::less<>> table);

  // --- state, for the developer panels and tests
  bool bannerVisible() const { return bannerVisible_; }
  bool advertShowing() const { return !adverts_.empty(); }
  bool consentWithdrawn() const { return consentWithdrawn_; }
  const Setup& setup() const { return setup_; }

  // Moves simulated time on: initialisation progress and running adverts.
  void Advance(double realSeconds);

  // --- GameServices
  void Initialize(const Setup& setup) override;
  float InitializationProgress() const override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial(std::string_view placement) override;
  void ShowRewarded(std::string_view placement, RewardedCallback onClosed) override;
  bool IsRewardedAvailable(std::string_view placement) const override;
  const nlohmann::json& RemoteConfig() const override;
  std::uint64_t RemoteConfigRevision() const override { return configRevision_; }
  const std::map<std::string, std::string, std::less<>>& StringTable() const override;
  void ReportEvent(std::string_view event, const nlohmann::json& parameters) override;
  void ShowRateAppNotice() override;
  void WithdrawConsent() override;

  // --- EngineSystem
  void OnFrameStart(Engine& engine) override;

  // The configuration as the service delivers it: objects and arrays in `file` become their JSON
  // text, since the record's data lists are texts. Non-objects give an empty configuration.
  static nlohmann::json ConfigFromFile(const nlohmann::json& file);

 private:
  struct Advert {
    std::string placement;
    double remaining = 0;
    bool rewarded = false;
    bool watched = false;
    RewardedCallback onClosed;
  };

  void EnsureConfig() const;
  void EnsureStrings() const;
  void LoadStringTable() const;

  Setup setup_;
  bool initializing_ = false;
  double initializationElapsed_ = 0;
  double initializationSeconds_ = DEFAULT_INITIALIZATION_SECONDS;
  AdOutcome adOutcome_ = AdOutcome::Watched;
  double adSeconds_ = DEFAULT_AD_SECONDS;
  bool bannerVisible_ = false;
  bool consentWithdrawn_ = false;
  std::deque<Advert> adverts_;
  std::filesystem::path analyticsPath_;
  mutable bool configLoaded_ = false;
  mutable nlohmann::json config_ = nlohmann::json::object();
  mutable std::uint64_t configRevision_ = NewConfigRevision();
  mutable bool stringsLoaded_ = false;
  mutable std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace zeno
