#pragma once

#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {

class UiRect;

// A button that pays out for a rewarded advert: it stays disabled behind a loading indicator until
// the advertising service has an advert ready for its placement.
class WatchAdButton : public UiButton {
 public:
  std::string adKey;
  Ref<UiRect> loadingHolder;
  Ref<UiRect> contentHolder;
  bool checkAdOnEnable = true;
  // Pause before looking for the next advert after one that did not pay out.
  float waitDelay = 1;
  bool checkingForAd = false;

  // (Re)starts the wait; after an advert that did not pay out, `onEnable` false waits waitDelay
  // first.
  void CheckAd(bool onEnable);
  bool AdAvailable() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Task WaitForAd(bool onEnable);
  void ShowReady(bool ready);
  SequenceId wait_ = 0;
};

}  // namespace zeno
