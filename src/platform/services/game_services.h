#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The advertising, analytics and remote-configuration service as the game sees it. Reach it with
//   GameServices::Current()
// which returns the service provided to the current engine (engine.Provide<GameServices>(&s)),
// else the one installed with GameServices::Install, else a null service that does nothing and
// answers "not available". A missing service therefore never crashes the game.
namespace zeno {

class GameServices {
 public:
  // How a rewarded advert ended. Only Watched earns the reward.
  enum class AdOutcome { Watched = 0, Skipped = 1, Unavailable = 2 };

  // Told once when a rewarded advert closes: true only when it was watched to the end. A request
  // that cannot be served calls it with false, so callers never wait forever.
  using RewardedCallback = std::function<void(bool watchedToEnd)>;

  // The parameters the service is started with.
  class Setup {
   public:
    std::string applicationKey;
    std::string languageOverride = "English";
    int analyticsSegment = -1;  // -1: no segment override
  };

  // Analytics event names shared by every caller, so reports stay comparable.
  static constexpr std::string_view EVENT_LEVEL_STARTED = "level_started";
  static constexpr std::string_view EVENT_LEVEL_COMPLETED = "level_completed";
  static constexpr std::string_view EVENT_LEVEL_FAILED = "level_failed";
  static constexpr std::string_view EVENT_BONUS_LEVEL_STARTED = "bonus_level_started";
  static constexpr std::string_view EVENT_BONUS_LEVEL_COMPLETED = "bonus_level_completed";
  static constexpr std::string_view EVENT_BONUS_LEVEL_FAILED = "bonus_level_failed";
  static constexpr std::string_view EVENT_TRACK_CHUNK_STARTED = "track_chunk_started";
  static constexpr std::string_view EVENT_TRACK_CHUNK_COMPLETED = "track_chunk_completed";
  static constexpr std::string_view EVENT_TRACK_CHUNK_FAILED = "track_chunk_failed";
  static constexpr std::string_view EVENT_ITEM_ACQUIRED = "item_acquired";

  virtual ~GameServices() = default;

  // --- life cycle
  // Starts the service once; later calls are ignored.
  virtual void Initialize(const Setup& setup) = 0;
  // 0 before Initialize, 1 once fully initialised.
  virtual float InitializationProgress() const = 0;

  // --- adverts
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
  virtual void ShowRewarded(std::string_view placement, RewardedCallback onClosed) = 0;
  virtual bool IsRewardedAvailable(std::string_view placement) const = 0;

  // --- remote configuration and strings
  // The current remote configuration: a JSON object whose keys are the fields of the game's
  // configuration record. Read it at every use; it may change while the game runs.
  virtual const nlohmann::json& RemoteConfig() const = 0;
  // Changes whenever RemoteConfig() changes, so readers may cache what they derive from it. Take
  // every new value from NewConfigRevision(): revisions are unique across all services of the
  // process, so a reader never confuses two services. 0 means "never changes".
  virtual std::uint64_t RemoteConfigRevision() const { return 0; }
  static std::uint64_t NewConfigRevision();
  // The translated strings of the current language, key -> text.
  virtual const std::map<std::string, std::string, std::less<>>& StringTable() const = 0;

  // --- analytics
  // One report: an event name and its parameters (a JSON object, possibly empty).
  virtual void ReportEvent(std::string_view event, const nlohmann::json& parameters) = 0;

  // --- dialogs and privacy
  virtual void ShowRateAppNotice() = 0;
  virtual void WithdrawConsent() = 0;

  // --- conveniences over ReportEvent with the shared event names
  void ReportLevelStarted(int level);
  void ReportLevelCompleted(int level, int score);
  void ReportLevelFailed(int level);
  void ReportBonusLevelStarted();
  void ReportBonusLevelCompleted(int coins);
  void ReportBonusLevelFailed();
  void ReportTrackChunkStarted(std::string_view chunk, int number);
  void ReportTrackChunkCompleted(std::string_view chunk, int number);
  void ReportTrackChunkFailed(std::string_view chunk, int number);
  void ReportItemAcquired(std::string_view item);
  // The text of `key` in the string table, or `key` itself when it has none.
  std::string Translate(std::string_view key) const;

  // --- access
  // The engine's service, else the installed one, else the null service. Never fails.
  static GameServices& Current();
  // Installs a process-wide service used when the current engine provides none (nullptr removes it).
  // The caller keeps ownership and must outlive its use.
  static void Install(GameServices* services);
  static GameServices& Null();
};

// Does nothing: no adverts (rewarded requests close at once unwatched), an empty configuration and
// string table, progress 1 so start-up never waits on it.
class NullGameServices : public GameServices {
 public:
  void Initialize(const Setup&) override {}
  float InitializationProgress() const override { return 1.0f; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowInterstitial(std::string_view) override {}
  void ShowRewarded(std::string_view, RewardedCallback onClosed) override {
    if (onClosed) onClosed(false);
  }
  bool IsRewardedAvailable(std::string_view) const override { return false; }
  const nlohmann::json& RemoteConfig() const override;
  const std::map<std::string, std::string, std::less<>>& StringTable() const override;
  void ReportEvent(std::string_view, const nlohmann::json&) override {}
  void ShowRateAppNotice() override {}
  void WithdrawConsent() override {}
};

}  // namespace zeno
