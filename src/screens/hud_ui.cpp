/*
 * Fills and switches the widgets drawn over a race, reading the player, race and save data afresh
 * on each call. Setup writes the texts that stay fixed for the level, and Refresh then copies
 * progress and place from the player. The place label can be switched at once or by animator
 * triggers, while the speed read-outs follow both the progress bar and the showReadouts switch.
 * Widget refs are checked before use, so an unset one is skipped.
 */
#include "screens/hud_ui.h"

#include <fmt/format.h>

#include "config/orvo_game_config.h"
#include "localization/orvo_localized_text.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// Without a game logic this counts as no tutorial, so the normal place text applies.
bool InTutorialRace() {
  const GameLogic* logic = The::gameLogic.get();
  return logic && logic->tutorial;
}

bool OnBonusLevel() {
  return Var::gameSaveData.transitionLevelActive;
}

void SetActive(const Ref<UiRect>& rect, bool active) {
  if (UiRect* r = rect.get()) r->gameObject().SetActive(active);
}

}  // namespace

// Places count from 1 and the list from 0, so place 1 reads entry 0. With 8 strings, places 0 and
// 9 both give an empty string, as does a missing race.
std::string HudUI::PlaceTextFor(int racePosition) {
  const RaceLogic* race = The::raceLogic.get();
  if (!race || racePosition < 1 || racePosition > static_cast<int>(race->placeStrings.size())) return {};
  return race->placeStrings[static_cast<size_t>(racePosition - 1)];
}

void HudUI::Setup() {
  // Development read-outs show with the race, not over the menus.
  SetActive(debugContent, false);
  SetActive(tutorialFinger, false);
  // The saved level counts from 0 and is shown from 1: a stored 4 reads "5".
  if (UiText* t = levelText.get())
    t->SetText(fmt::format("{}", Var::gameSaveData.levelPack.overallLevel + 1));
  // This caption survives the race because UpdatePlaceText returns early in the tutorial.
  if (InTutorialRace())
    if (UiText* t = placeText.get())
      t->SetText("<size=60>" + OrvoLocalizedText::GetLocalizedValue("practiceRace") + "</size>");
}

void HudUI::Refresh() {
  const Player* player = The::player.get();
  if (UiImage* bar = progressBar.get(); bar && player)
    bar->fillAmount = std::clamp(player->raceProgress, 0.0f, 1.0f);
  UpdatePlaceText();
}

void HudUI::UpdatePlaceText() {
  // Both kinds of level keep whatever the label already says.
  if (InTutorialRace() || OnBonusLevel()) return;
  const Player* player = The::player.get();
  UiText* label = placeText.get();
  if (!player || !label) return;
  // Only a place the race knows is shown; an unknown one keeps the last text.
  const std::string text = PlaceTextFor(player->racePosition);
  // Leaving here also keeps shownPlace_, so the next known place is compared with the last one
  // really shown.
  if (text.empty()) return;
  label->SetText(text);
  // The label pops on a change between two known places. Going from the initial -1 to 3 sets the
  // text quietly; going from 3 to 2 pops.
  if (player->racePosition != shownPlace_ && shownPlace_ > 0)
    if (UiAnimator* a = placeTextAnimator.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Pop");
  shownPlace_ = player->racePosition;
}

void HudUI::ShowProgressBar() {
  SetActive(progressBarObject, true);
  SetActive(debugContent, showReadouts);
}

// Lets a changed showReadouts take effect during a race. A missing bar counts as hidden, so the
// read-outs go too.
void HudUI::RefreshReadoutsShown() {
  const UiRect* bar = progressBarObject.get();
  SetActive(debugContent, showReadouts && bar && bar->gameObject().activeSelf());
}

void HudUI::HideProgressBar() {
  SetActive(progressBarObject, false);
  SetActive(debugContent, false);
}

void HudUI::ShowPlaceText() {
  if (UiAnimator* a = placeTextAnimator.get()) a->Rebind();
  if (UiText* t = placeText.get()) t->gameObject().SetActive(true);
}

void HudUI::HidePlaceText() {
  if (UiText* t = placeText.get()) t->gameObject().SetActive(false);
}

// Fires the trigger without switching the label's object on, unlike ShowPlaceText.
void HudUI::ShowPlaceTextWithAnimation() {
  if (UiAnimator* a = placeTextAnimator.get()) a->SetTrigger("Show");
}

void HudUI::HidePlaceTextWithAnimation() {
  if (UiAnimator* a = placeTextAnimator.get()) a->SetTrigger("Hide");
}

void HudUI::ShowTutorialFinger() {
  SetActive(tutorialFinger, true);
  if (UiAnimator* a = tutorialFingerAnimator.get()) a->SetBool("Swipe", true);
  // The game logic runs the sequence when there is one, and the HUD itself is the fallback.
  GameLogic* logic = The::gameLogic.get();
  (logic ? static_cast<Component&>(*logic) : *this).StartSequence(FingerSequence());
}

Task HudUI::FingerSequence() {
  // The sequence may belong to another component, so the HUD is held by a Ref and looked up again
  // after each wait. The hide trigger fires at 2.5 s and the finger is switched off at 3 s, which
  // leaves the clip half a second.
  Ref<HudUI> self(this);
  co_await Wait::Seconds(FINGER_SHOW_TIME);
  if (HudUI* hud = self.get())
    if (UiAnimator* a = hud->tutorialFingerAnimator.get(); a && a->isActiveAndEnabled())
      a->SetTrigger(HIDE_TRIGGER);
  co_await Wait::Seconds(FINGER_HIDE_TIME);
  if (HudUI* hud = self.get()) SetActive(hud->tutorialFinger, false);
}

void HudUI::RefreshDebug() {
  Player* player = The::player.get();
  const UiRect* readouts = debugContent.get();
  // Skips the formatting while the read-outs or one of their parents are switched off.
  if (!player || !readouts || !readouts->gameObject().activeInHierarchy()) return;
  const float max = player->GetMaxSpeed();
  // Forward speed as a share of the current maximum: 15 out of 30 fills half the bar.
  if (UiImage* bar = speedBarImage.get()) bar->fillAmount = math::InverseLerp(0, max, player->velocity.z);
  if (UiText* t = speedText.get()) t->SetText(fmt::format("{:.1f}/{:.1f}", player->velocity.z, max));
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  if (UiText* t = AddedDownHillText.get())
    t->SetText(fmt::format("Downhill Max: {:.1f}/{:.1f}", player->addedDownhillMaxSpeed,
                           config.pawnSpeedDownhillMax));
  if (UiText* t = addedTempMaxText.get())
    t->SetText(fmt::format("Boost Max: {:.1f}/{:.1f}", player->addedTempMaxSpeed, config.pawnSpeedTempBoost));
}

}  // namespace zeno
