#pragma once

#include <string>
#include <vector>

#include "platform/services/game_services.h"

namespace zeno {

// A fake service for tests: keeps every call in order and answers with the values set on it.
// Rewarded adverts close at once with `rewardedResult`, or, with `holdRewarded`, wait for
// CloseRewarded.
class RecordingGameServices : public GameServices {
 public:
  class Call {
   public:
    std::string what;    // the method name, e.g. "ShowRewarded"
    std::string detail;  // the placement, event name or application key
    nlohmann::json parameters;
  };

  std::vector<Call> calls;
  float progress = 1.0f;
  bool rewardedAvailable = true;
  bool rewardedResult = true;
  bool holdRewarded = false;
  std::map<std::string, std::string, std::less<>> strings;
  std::vector<RewardedCallback> heldRewarded;

  // Replaces the configuration and tells cached readers it changed.
  void SetConfig(nlohmann::json value) {
    config_ = std::move(value);
    configRevision_ = NewConfigRevision();
  }
  // Closes the oldest held rewarded advert.
  void CloseRewarded(bool watched) {
    if (heldRewarded.empty()) return;
    RewardedCallback callback = std::move(heldRewarded.front());
    heldRewarded.erase(heldRewarded.begin());
    if (callback) callback(watched);
  }
  // The calls named `what`, in order.
  std::vector<Call> CallsOf(std::string_view what) const {
    std::vector<Call> found;
    for (const auto& call : calls)
      if (call.what == what) found.push_back(call);
    return found;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& call : calls)
      names.push_back(call.what);
    return names;
  }

  void Initialize(const Setup& setup) override {
    Record("Initialize", setup.applicationKey,
           {{"language", setup.languageOverride}, {"segment", setup.analyticsSegment}});
  }
  float InitializationProgress() const override { return progress; }
  void ShowBanner() override { Record("ShowBanner"); }
  void HideBanner() override { Record("HideBanner"); }
  void ShowInterstitial(std::string_view placement) override { Record("ShowInterstitial", placement); }
  void ShowRewarded(std::string_view placement, RewardedCallback onClosed) override {
    Record("ShowRewarded", placement);
    if (holdRewarded) {
      heldRewarded.push_back(std::move(onClosed));
      return;
    }
    if (onClosed) onClosed(rewardedAvailable && rewardedResult);
  }
  bool IsRewardedAvailable(std::string_view) const override { return rewardedAvailable; }
  const nlohmann::json& RemoteConfig() const override { return config_; }
  std::uint64_t RemoteConfigRevision() const override { return configRevision_; }
  const std::map<std::string, std::string, std::less<>>& StringTable() const override { return strings; }
  void ReportEvent(std::string_view event, const nlohmann::json& parameters) override {
    Record("ReportEvent", event, parameters);
  }
  void ShowRateAppNotice() override { Record("ShowRateAppNotice"); }
  void WithdrawConsent() override { Record("WithdrawConsent"); }

 private:
  nlohmann::json config_ = nlohmann::json::object();
  std::uint64_t configRevision_ = NewConfigRevision();

  void Record(std::string_view what, std::string_view detail = {}, nlohmann::json parameters = {}) {
    calls.push_back(Call{std::string(what), std::string(detail), std::move(parameters)});
  }
};

}  // namespace zeno
