#include "screens/watch_ad_button.h"

#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

void WatchAdButton::OnCreated() {
  // Nothing can be pressed before the first check has found an advert.
  interactable = false;
}

void WatchAdButton::OnFirstFrame() {
  if (UiRect* android = watchAdAndroid.get()) {
    android->gameObject().SetActive(true);
    if (UiRect* ios = watchAdIOS.get()) ios->gameObject().SetActive(false);
  } else if (UiRect* ios = watchAdIOS.get()) {
    ios->gameObject().SetActive(true);
  }
}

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
  wait_ = StartSequence(WaitForAdvert(onEnable));
}

Task WatchAdButton::WaitForAdvert(bool onEnable) {
  checkingForAd = true;
  ShowReady(false);
  if (!onEnable) co_await Wait::RealSeconds(waitDelay);
  co_await Wait::Until([this] { return AdAvailable(); });
  checkingForAd = false;
  ShowReady(true);
}

void WatchAdButton::SetUsable(bool usable) {
  usable_ = usable;
  interactable = usable_ && !checkingForAd;
}

void WatchAdButton::ShowReady(bool ready) {
  interactable = ready && usable_;
  if (UiRect* content = contentHolder.get()) content->gameObject().SetActive(ready);
  if (UiRect* loading = loadingHolder.get()) loading->gameObject().SetActive(!ready);
}

}  // namespace zeno
