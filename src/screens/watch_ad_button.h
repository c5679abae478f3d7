#pragma once

#include <string>

#include "platform/app/device_platform.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {

class UiRect;

// A button that pays for a rewarded advert: while the advertising service has no advert ready for
// its placement it shows a loading indicator and cannot be pressed; once one is ready it shows its
// contents. A screen that switches all its buttons on and off goes through SetUsable, so switching
// the screen's buttons on never makes a waiting advert button pressable.
class WatchAdButton : public UiButton {
 public:
  std::string adKey;
  Ref<UiRect> loadingHolder;
  Ref<UiRect> contentHolder;
  // The store's own advert picture: the one of `platform` shows, the other hides.
  Ref<UiRect> watchAdAndroid;
  Ref<UiRect> watchAdIOS;
  DevicePlatform platform = CurrentDevicePlatform();
  bool checkAdOnEnable = true;
  // Pause before waiting again after an advert that did not pay out.
  float waitDelay = 1;
  bool checkingForAd = false;

  // (Re)starts the wait for an advert; after an advert that did not pay out, with onEnable false.
  void CheckAd(bool onEnable);
  bool AdAvailable() const;
  // Whether the screen lets its buttons be pressed now.
  void SetUsable(bool usable);
  bool usable() const { return usable_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Task WaitForAdvert(bool onEnable);
  void ShowReady(bool ready);

  SequenceId wait_ = 0;
  bool usable_ = true;
};

}  // namespace zeno
