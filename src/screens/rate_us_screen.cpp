/*
 * Runs the rating dialog from opening to the return to the main menu. Open resets the dialog and
 * marks it as shown, StarPressed records the rating and reveals the ways out, and RateButton or
 * NoThanksButton leads to Continue. Waits run as sequences on longer-lived components where these
 * exist, so they look their targets up again through Ref after waiting.
 */
#include "screens/rate_us_screen.h"

#include <algorithm>

#include "config/orvo_game_config.h"
#include "platform/app/system_shell.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/star_controller.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// The panel's open clip starts it from nothing; without animation it stands at once.
void GrowFromNothing(const Ref<UiAnimator>& panel, bool animate) {
  if (UiAnimator* a = panel.get(); a && animate) a->SetTrigger(MenuScreen::OPEN_TRIGGER);
}

void Click() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

}  // namespace

void RateUsScreen::Open(bool useAnimation, bool setPreviousMenu) {
  if (Var::gameSaveData.showedRateUs || open) return;
  MenuScreen::Open(useAnimation, setPreviousMenu);
  GrowFromNothing(loveTheGame, useAnimation);
  GrowFromNothing(stars, useAnimation);
  if (GameUI* ui = The::gameUI.get()) ui->HideCurrency(false);
  if (UiButton* rate = rateUsButton.get()) {
    rate->interactable = true;
    rate->gameObject().SetActive(false);
  }
  if (UiCanvasGroup* noThanks = noThanksButton.get()) {
    // Hidden through alpha, not by deactivating the object, because FadeInNoThanks raises that
    // same alpha later.
    noThanks->alpha = 0;
    noThanks->interactable = false;
  }
  if (StarController* row = starController.get()) row->Clear();
  starCount_ = 0;
  starTriggered_ = false;
  // Asked once per save file, however the dialog is left.
  Var::gameSaveData.showedRateUs = true;
  Var::gameSaveData.Save();
  GameServices::Current().ShowRateAppNotice();
}

void RateUsScreen::StarPressed(int count) {
  Click();
  starCount_ = count;
  if (UiButton* rate = rateUsButton.get()) rate->gameObject().SetActive(true);
  // The rating can be changed by pressing again, but the fade is started only by the first press.
  if (starTriggered_) return;
  starTriggered_ = true;
  UiCanvasGroup* noThanks = noThanksButton.get();
  if (!noThanks) return;
  noThanks->interactable = true;
  GameLogic* logic = The::gameLogic.get();
  (logic ? static_cast<Component&>(*logic) : *this).StartSequence(FadeInNoThanks(noThanksButton));
}

// Static and given only a Ref, so it does not depend on the dialog while running on another
// component.
Task RateUsScreen::FadeInNoThanks(Ref<UiCanvasGroup> group) {
  co_await Wait::RealSeconds(NO_THANKS_DELAY);
  float t = 0;
  while (t < 1) {
    UiCanvasGroup* g = group.get();
    if (!g) co_return;
    t = std::min(t + Time::unscaledDeltaTime(), 1.0f);
    // The growing t is added each time, so the fade speeds up: with steps of 0.1, alpha goes 0.1,
    // 0.3, 0.6, 1.
    g->alpha = std::min(g->alpha + t, 1.0f);
    co_await Wait::RealSeconds(NO_THANKS_STEP);
  }
}

void RateUsScreen::RateButton() {
  if (!open) return;
  Click();
  DisableButtons();
  // Strictly more than the threshold: if it were 3, four stars would open the store page and three
  // would get only the thank-you.
  if (starCount_ > OrvoGameConfig::Current().rate_us_stars) {
    if (SystemShell* shell = engine().Get<SystemShell>())
      shell->OpenUrl(OrvoGameConfig::Current().storePageAddress);
    else
      log::Warning("No system shell: the store page stays closed");
  }
  // On the screen manager, which outlives the dialog's close.
  Component* owner = The::gameUI.get();
  (owner ? *owner : static_cast<Component&>(*this)).StartSequence(ThankYouThenContinue());
}

Task RateUsScreen::ThankYouThenContinue() {
  // The dialog may be destroyed during the wait, so it is reached through this Ref afterwards and
  // not through this.
  Ref<RateUsScreen> self(this);
  if (UiAnimator* a = animator.get()) a->SetTrigger(CLOSE_THANK_YOU);
  co_await Wait::RealSeconds(THANK_YOU_TIME);
  if (RateUsScreen* screen = self.get()) screen->Continue(true);
}

void RateUsScreen::NoThanksButton() {
  if (!open) return;
  Click();
  DisableButtons();
  Continue(true);
}

void RateUsScreen::Continue(bool /*withAnimation*/) {
  // The delayed call from ThankYouThenContinue may find the dialog already closed; it must not
  // open the main menu again then.
  if (!open) return;
  Close(false);
  if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(true);
  MenuScreen::Open("MainMenu", true);
}

// The dialog stays open during the thank-you, so the open checks alone would not stop a second
// press.
void RateUsScreen::DisableButtons() {
  if (UiButton* rate = rateUsButton.get()) rate->interactable = false;
  if (UiCanvasGroup* noThanks = noThanksButton.get()) noThanks->interactable = false;
}

}  // namespace zeno
