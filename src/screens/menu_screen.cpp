/*
 * Runs the life of a screen and keeps the list through which others find it. The static calls look
 * a screen up, close its rivals and then use the instance Open and Close, which subclasses may
 * override. The open flag changes at once while the object may stay active for its closing
 * animation, so the flag, not the object's activity, tells whether a screen is open.
 * SetupMenuScreens has to fill the list before a lookup can find anything.
 */
#include "screens/menu_screen.h"

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "racers/race_sound_requests.h"
#include "registry/the.h"
#include "screens/game_ui.h"

namespace zeno {

Ref<MenuScreen> MenuScreen::activeScreen;
Ref<MenuScreen> MenuScreen::currentMenu;
std::vector<Ref<MenuScreen>> MenuScreen::screens;

void MenuScreen::OnCreated() {
  FindParts();
}

void MenuScreen::OnFirstFrame() {
  if (autoOpen) Open(true, true);
}

void MenuScreen::FindParts() {
  // Handles that are already set are kept; only empty ones are looked up on the object.
  if (!animator) animator = gameObject().GetComponent<UiAnimator>();
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<UiCanvasGroup>();
}

void MenuScreen::PlaySound(const std::string& sound) {
  if (!sound.empty()) Service<RaceSoundRequests>().PlaySound(sound, {}, false);
}

void MenuScreen::Open(bool useAnimation, bool setPreviousMenu) {
  if (open) return;
  gameObject().SetActive(true);
  FindParts();
  if (UiCanvasGroup* group = canvasGroup.get()) group->interactable = true;
  open = true;
  activeScreen = this;
  PlaySound(openSound);
  if (UiCanvasGroup* group = canvasGroup.get(); group && resetAlphaOnOpen) group->alpha = 0;
  if (useAnimation) {
    if (useAnimationSequence) {
      StopSequence(openSequenceRoutine_);
      openSequenceRoutine_ = StartSequence(openSequence.StartAnimation());
    } else if (UiAnimator* a = animator.get()) {
      a->SetTrigger(OPEN_TRIGGER);
    }
  }
  if (autoOrder) {
    // The old current menu is saved before it is replaced, and a screen never records itself. Back
    // passes false here: if A opened B, going back to A leaves A's own previous menu alone instead
    // of pointing it at B, which would make the two lead to each other forever.
    if (setPreviousMenu && currentMenu.get() != this) previousMenu = currentMenu;
    currentMenu = this;
  }
  if (closePreviousMenu && !overlay)
    if (MenuScreen* previous = previousMenu.get(); previous && previous != this) previous->Close(true);
}

void MenuScreen::Close(bool useAnimation) {
  if (!open || !gameObject().activeInHierarchy()) return;
  // A wait from an earlier close can still be running if the screen was reopened and closed again
  // within one frame; its elapsed time would cut this animation short.
  StopSequence(closeRoutine_);
  closeRoutine_ = 0;
  if (UiCanvasGroup* group = canvasGroup.get()) group->interactable = false;
  open = false;
  activeScreen = nullptr;
  PlaySound(closeSound);
  UiAnimator* a = animator.get();
  // Past this return there is a sequence or an animator, so the trigger further down can use the
  // animator without a test.
  if (!useAnimation || (!a && !useAnimationSequence)) {
    gameObject().SetActive(false);
    return;
  }
  if (useAnimationSequence) {
    StopSequence(closeSequenceRoutine_);
    closeSequenceRoutine_ = StartSequence(closeSequence.StartAnimation());
    return;
  }
  a->SetTrigger(CLOSE_TRIGGER);
  closeRoutine_ = StartSequence(CloseAfterAnimation());
}

// Counts unscaled time, so a paused game still finishes closing. With 0.24 seconds at 60 frames
// per second the object goes after 15 frames; a reopening ends the wait early.
Task MenuScreen::CloseAfterAnimation() {
  float elapsed = 0;
  while (elapsed < closeDuration && !open) {
    co_await Wait::NextFrame();
    elapsed += Time::unscaledDeltaTime();
  }
  // Reopened during the close animation: it stays.
  gameObject().SetActive(open);
}

void MenuScreen::Back(bool waitForAnimation) {
  Close(true);
  MenuScreen* previous = previousMenu.get();
  if (!previous) return;
  if (!waitForAnimation) {
    previous->Open(true, false);
    return;
  }
  // On the screen manager, which outlives this screen's deactivation.
  if (GameUI* ui = The::gameUI.get())
    ui->StartSequence(OpenAfterClose(previous, true, false));
  else
    previous->Open(true, false);
}

// Coming from Back, the current menu is normally the screen just closed, so the Close here does
// nothing and only its closing time matters. With no current menu the target opens without a wait.
// The target is held weakly, as it may be destroyed meanwhile.
Task MenuScreen::OpenAfterClose(Ref<MenuScreen> target, bool useAnimation, bool setPreviousMenu) {
  if (MenuScreen* current = currentMenu.get()) {
    const float wait = current->closeDuration;
    current->Close(true);
    co_await Wait::RealSeconds(wait);
  }
  if (MenuScreen* t = target.get()) t->Open(useAnimation, setPreviousMenu);
}

void MenuScreen::SetupMenuScreens(GameObject& menuParent) {
  // Starts from an empty list, so a second call does not keep entries from an earlier scene.
  screens.clear();
  for (MenuScreen* s : menuParent.GetComponentsInChildren<MenuScreen>(true)) {
    screens.emplace_back(s);
    if (!s->autoOpen) s->gameObject().SetActive(false);
  }
}

MenuScreen* MenuScreen::Open(MenuScreen* targetMenu, bool useAnimation) {
  if (!targetMenu) return nullptr;
  // The current menu that was closed meanwhile may open again.
  if (currentMenu.get() == targetMenu && targetMenu->open) return nullptr;
  // Closing the others leaves currentMenu in place, so the target still records it as its previous
  // menu; the target's own attempt to close that one then finds it closed.
  if (targetMenu->closePreviousMenu && !targetMenu->overlay)
    for (const Ref<MenuScreen>& s : screens)
      if (MenuScreen* other = s.get(); other && other != targetMenu && other->open) other->Close(true);
  const bool registered = std::any_of(screens.begin(), screens.end(),
                                      [&](const Ref<MenuScreen>& s) { return s.get() == targetMenu; });
  // A screen outside the list is not opened, yet its pointer is returned, so a result that is not
  // null does not prove that it is open.
  if (registered) targetMenu->Open(useAnimation, true);
  return targetMenu;
}

MenuScreen* MenuScreen::Open(std::string_view targetMenuName, bool useAnimation) {
  MenuScreen* target = GetByName(targetMenuName);
  if (!target) {
    log::Error("Can't find menu screen {}", targetMenuName);
    return nullptr;
  }
  return Open(target, useAnimation);
}

// Forgets the current menu if it has one to go back to, or if forced. A first menu with no
// predecessor otherwise stays current, even when it is the screen being closed.
void MenuScreen::TestWhipeCurrentMenu(bool whipeCurrentMenu) {
  MenuScreen* current = currentMenu.get();
  if (!current) return;
  if (current->previousMenu || whipeCurrentMenu) currentMenu = nullptr;
}

void MenuScreen::Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool /*useAnimation*/) {
  TestWhipeCurrentMenu(whipeCurrentMenu);
  for (const Ref<MenuScreen>& s : screens)
    if (MenuScreen* screen = s.get(); screen && screen == targetMenu) {
      screen->Close(true);
      return;
    }
}

void MenuScreen::Close(std::string_view targetMenuName, bool whipeCurrentMenu, bool /*useAnimation*/) {
  TestWhipeCurrentMenu(whipeCurrentMenu);
  for (const Ref<MenuScreen>& s : screens)
    if (MenuScreen* screen = s.get(); screen && screen->gameObject().name() == targetMenuName) {
      screen->Close(true);
      return;
    }
}

void MenuScreen::CloseAll(bool whipeCurrentMenu, bool useAnimation) {
  TestWhipeCurrentMenu(whipeCurrentMenu);
  // Screens that are already closed ignore the base Close, but an override such as the main menu's
  // still runs its own steps.
  for (const Ref<MenuScreen>& s : screens)
    if (MenuScreen* screen = s.get()) screen->Close(useAnimation);
}

void MenuScreen::OpenPrevious() {
  if (MenuScreen* current = currentMenu.get()) current->Back(false);
}

// Compares exact object names and returns the first match in list order, so of two screens with
// the same name only the earlier can be reached.
MenuScreen* MenuScreen::GetByName(std::string_view name) {
  for (const Ref<MenuScreen>& s : screens)
    if (MenuScreen* screen = s.get(); screen && screen->gameObject().name() == name) return screen;
  return nullptr;
}

bool MenuScreen::IsOpen(std::string_view name) {
  const MenuScreen* screen = GetByName(name);
  return screen && screen->open;
}

}  // namespace zeno
