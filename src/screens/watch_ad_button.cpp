/*
 * Switches an advert button between a loading look and a ready look. Enabling it or calling
 * CheckAd starts WaitForAdvert, which shows the loading look, waits until the advertising service
 * has an advert and then shows the contents. Disabling stops that wait. Whether the button can be
 * pressed also depends on the flag set through SetUsable.
 */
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
  UiRect* android = watchAdAndroid.get();
  UiRect* ios = watchAdIOS.get();
  // Where the platform has no picture of its own (a desktop, the page), whichever one there is.
  UiRect* shown = platform == DevicePlatform::Ios ? (ios ? ios : android) : (android ? android : ios);
  if (android) android->gameObject().SetActive(android == shown);
  if (ios) ios->gameObject().SetActive(ios == shown);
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
  // The previous wait is stopped first, so two waits never run side by side.
  StopSequence(wait_);
  checkingForAd = false;
  wait_ = StartSequence(WaitForAdvert(onEnable));
}

Task WatchAdButton::WaitForAdvert(bool onEnable) {
  checkingForAd = true;
  ShowReady(false);
  // The pause counts real seconds, independent of the game's time scale.
  if (!onEnable) co_await Wait::RealSeconds(waitDelay);
  co_await Wait::Until([this] { return AdAvailable(); });
  checkingForAd = false;
  ShowReady(true);
}

void WatchAdButton::SetUsable(bool usable) {
  // Remembered even during a wait, so ShowReady applies it once the advert arrives.
  usable_ = usable;
  interactable = usable_ && !checkingForAd;
}

void WatchAdButton::ShowReady(bool ready) {
  interactable = ready && usable_;
  if (UiRect* content = contentHolder.get()) content->gameObject().SetActive(ready);
  if (UiRect* loading = loadingHolder.get()) loading->gameObject().SetActive(!ready);
}

}  // namespace zeno
