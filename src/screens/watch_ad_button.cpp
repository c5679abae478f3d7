#include "screens/watch_ad_button.h"

#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

void WatchAdButton::OnEnabled() {
  if (checkAdOnEnable) CheckAd(true);
}

void WatchAdButton::OnDisabled() {
  StopSequence(wait_);
  wait_ = 0;
  checkingForAd = false;
}

bool WatchAdButton::AdAvailable() const {
  return GameServices::Current().IsRewardedAvailable(adKey);
}

void WatchAdButton::CheckAd(bool onEnable) {
  StopSequence(wait_);
  checkingForAd = false;
  wait_ = StartSequence(WaitForAd(onEnable));
}

void WatchAdButton::ShowReady(bool ready) {
  interactable = ready;
  if (UiRect* content = contentHolder.get()) content->gameObject().SetActive(ready);
  if (UiRect* loading = loadingHolder.get()) loading->gameObject().SetActive(!ready);
}

Task WatchAdButton::WaitForAd(bool onEnable) {
  ShowReady(false);
  checkingForAd = true;
  if (!onEnable) co_await Wait::RealSeconds(waitDelay);
  co_await Wait::Until([this] { return AdAvailable(); });
  ShowReady(true);
  checkingForAd = false;
}

}  // namespace zeno
