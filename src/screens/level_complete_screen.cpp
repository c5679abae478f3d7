/*
 * Runs the result screen after a race, from the place reached to the way onward. Open reads the
 * race and the save, picks the prize and starts a timed sequence; after that, Continue is the
 * switch that starts the next step, judging by rewardProgressShown_ and xpSequenceShown_. The
 * usual path is payout, experience, then NextScreen, and a practice race goes straight to the end.
 * Rewarded adverts branch off through WatchAdvert, whose reward handlers replace the running
 * sequence and come back to Continue. movedOn_ closes the switch for good once NextScreen has run.
 */
#include "screens/level_complete_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "config/orvo_game_config.h"
#include "inventory/inventory.h"
#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/math/number_suffix.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/game_camera.h"
#include "racers/inventory_item.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/keys_ui.h"
#include "screens/letters_screen.h"
#include "screens/watch_ad_button.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "track/environment.h"
#include "track/world.h"

namespace zeno {
namespace {

constexpr float RESTART_DELAY = 0.75f;
constexpr int KEYS_FOR_CHEST_GAME = 3;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Accepts null, so callers can pass ref.get() unchecked and a part that the layout lacks is simply
// passed over.
void SetShown(UiRect* rect, bool shown) {
  if (rect) rect->gameObject().SetActive(shown);
}

void SetShown(const Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

// Gives an empty Ref for a missing button; PayoutSequence then starts its animation from a fixed
// point instead.
Ref<UiRect> RectOfButton(const UiButton* button) {
  return Ref<UiRect>(button ? button->gameObject().GetComponent<UiRect>() : nullptr);
}

// Stays silent when no engine is current, since the sound service is reached through the engine's
// context.
void PlayUiSound(std::string_view sound) {
  if (Engine::HasCurrent()) Engine::Current().context().Get<RaceSoundRequests>().PlaySound(sound, {}, false);
}

// Rounds down before printing, so 12.9 shows as +12 and the text does not promise more than the
// amount.
std::string Plus(double amount) {
  return fmt::format("+{}", static_cast<long long>(std::floor(amount)));
}

// The place's ordinal suffix alone: "placeNrLevelComplete" with the number's digits taken out.
std::string PlaceSuffix(int place) {
  std::string text = OrvoLocalizedText::GetLocalizedValue("placeNrLevelComplete", std::to_string(place));
  // Digits go wherever they stand, so a text of "3rd" leaves "rd" and a language that puts the
  // number last works too. The unsigned char parameter is needed because isdigit is undefined for
  // negative values, which bytes of accented letters can be.
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }),
             text.end());
  return text;
}

// The menu music comes back a while after the result: later after a win, so the win sound is
// heard; after the bonus level it is the menu loop again instead of the bonus loop.
Task MusicAfterResult(Ref<GameLogic> logic, bool won, bool bonus) {
  co_await Wait::Seconds(won ? 8.0 : 3.0);
  // Seconds have passed since the start, so the Ref is looked up again; the game logic may be gone
  // by now.
  GameLogic* live = logic.get();
  if (!live) co_return;
  if (bonus) {
    GameAudio& audio = live->context().Get<GameAudio>();
    if (audio.PrepareLoop(false)) audio.Play();
  }
  live->FadeMainMenuSound(0.75f, 2);
}

}  // namespace

// Returns the name of the prize to offer, or an empty string for gems. The order of rewardItems
// decides. With A owned, B offered before and C new, the first pass gives C; once C has been
// offered too, the second pass gives B. Gems come up when forced or when every item is owned.
std::string LevelCompleteScreen::ChoosePrize(const std::vector<std::string>& rewardItems,
                                             const std::vector<std::string>& unlockedAdSkins,
                                             const std::vector<std::string>& unlockedVehicles,
                                             const std::vector<std::string>& unlockedCharSkins,
                                             bool forceGems) {
  if (forceGems) return {};
  const auto owned = [&](const std::string& name) {
    return Contains(unlockedVehicles, name) || Contains(unlockedCharSkins, name);
  };
  for (const std::string& item : rewardItems)
    if (!owned(item) && !Contains(unlockedAdSkins, item)) return item;
  // Every prize was offered once: offer the declined ones again. The offered list stays as it is,
  // since the shop's advert unlocks read it too.
  for (const std::string& item : rewardItems)
    if (!owned(item) && Contains(unlockedAdSkins, item)) return item;
  return {};
}

float LevelCompleteScreen::ProgressFraction(double value, int goal) {
  // A goal of nothing (bad remote data) is reached by anything: the bar shows full, never NaN.
  if (goal <= 0) return 1;
  const double fraction = value / static_cast<double>(goal);
  // Written as a negated comparison so that NaN lands here as well as zero and negative values.
  // Above that, 150 of 200 gives 0.75 and 250 of 200 is cut to 1.
  if (!(fraction > 0)) return 0;
  return static_cast<float>(std::min(fraction, 1.0));
}

// ---------------------------------------------------------------- opening

void LevelCompleteScreen::Open(bool useAnimation, bool setPreviousMenu) {
  // A second call while the screen is open would start another opening sequence and another music
  // task, and with them a second run through the payout.
  if (open) return;
  const Var::GameSaveData& save = Var::gameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  GameUI* ui = The::gameUI.get();
  GameLogic* logic = The::gameLogic.get();
  const GameRace& race = Service<GameRace>();
  // Without a player the place is 0, which counts as not won and takes the loser's sound, hint and
  // shorter music pause.
  place_ = race.HasPlayer() ? race.PlayerPlace() : 0;
  const bool won = place_ == 1;

  if (const World* world = The::world.get(); world && world->currentVariation)
    if (UiImage* v = vignette.get()) {
      // Takes the hue from the track variation but keeps both alphas, so the strength of the
      // vignette and its fade stay as laid out.
      const Color tint = world->currentVariation->vignetteColor;
      v->color = tint.WithAlpha(v->color.a);
      v->topColor = tint.WithAlpha(v->topColor.a);
    }
  // Both answers are taken once, here. Later steps read the fields and not the save, so the path
  // through the screen stays the same even if the save changes meanwhile.
  showPracticeContent_ = save.levelPack.tutorialLevel <= 0;
  isBonusLevel_ = save.transitionLevelActive;
  SetShown(practiceContent.get(), false);
  SetShown(letterObject.get(), false);
  SetShown(finishContent.get(), !showPracticeContent_);

  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (UiAnimator* a = animator.get()) a->SetBool(BONUS_BOOL, isBonusLevel_);

  if (isBonusLevel_) {
    // The base is paid without an advert and the advert adds five times as much on top. With 40
    // race coins and a configured 60, the base is 100 and the advert brings 500 more, 600
    // together.
    bonusBaseCurrency_ = race.PlayerRaceCoins() + config.bonusBaseAdReward;
    adBonusCurrencyCount_ = 5 * bonusBaseCurrency_;
    if (UiText* t = bonusCurrencyText.get()) t->SetText(GetNumberWithSuffix(bonusBaseCurrency_));
    if (UiText* t = bonusAdRewardText.get()) t->SetText(GetNumberWithSuffix(adBonusCurrencyCount_));
  }
  SetShown(receivedGemsHolderObject.get(), false);
  SetShown(bonusReceivedHolderObject.get(), false);
  HudUI* hud = ui ? ui->hud.get() : nullptr;
  if (hud) hud->HidePlaceText();
  Refresh();
  if (logic && isBonusLevel_) logic->FadeMainMenuSound(0, 1);
  PlayUiSound(won ? "raceWon" : "raceLost");
  // Runs on the game logic and not on this screen, so closing the screen does not cut it off and
  // the music still returns.
  if (logic) logic->StartSequence(MusicAfterResult(Ref<GameLogic>(logic), won, isBonusLevel_));
  SetShown(hintText.get(), !won);
  // Kept for the whole visit. The bar goes on measuring against this goal after
  // AdvanceRewardLevel, when the next goal may be a different one.
  rewardGoal_ = Var::GetNextRewardGoal();
  HideAllButtonContent();
  if (hud) hud->gameObject().SetActive(false);
  if (ui) ui->HideCurrency(false);
  // The keys come back with the payout.
  if (ui)
    if (KeysUI* keys = ui->keys.get()) keys->Hide(false);
  if (!showPracticeContent_) SetupReward();
  StartSequence(OpeningSequence());
}

void LevelCompleteScreen::Refresh() {
  if (UiText* t = placeNumberText.get()) t->SetText(std::to_string(place_));
  if (UiText* t = placeSuffixText.get()) t->SetText(PlaceSuffix(place_));
  if (UiText* t = congratsText.get())
    t->SetText(OrvoLocalizedText::GetLocalizedValue(place_ == 1 ? "youTheBest" : "youDidYourBest"));
  // From place 10 on the number has a second digit, so the holder moves by 80 to make room.
  if (UiRect* holder = finishContentHolder.get()) holder->anchoredPosition.x = place_ < 10 ? 0.0f : 80.0f;
}

// Decides what the prize will be before the bar is shown, and sets up its display. The prize is
// chosen whether or not this race will fill the bar, as the player sees what the points lead to.
void LevelCompleteScreen::SetupReward() {
  const Var::GameSaveData& save = Var::gameSaveData;
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const ResourceManager* resources = The::resources.get();
  std::vector<std::string> names;
  if (resources)
    for (const Template* item : resources->rewardItems)
      if (item) names.push_back(item->name());
  const int frequency = config.progressRewardChestAppearFrequency;
  // With a frequency of 3, levels 3, 6 and 9 give gems. Level 0 is kept out because 0 % 3 is also
  // 0, and the test on the frequency prevents a division by zero.
  const bool forceGems = save.xpLevel > 0 && frequency > 0 && save.xpLevel % frequency == 0;
  rewardItemName_ =
      ChoosePrize(names, save.unlockedAdSkins, save.unlockedVehicles, save.unlockedCharSkins, forceGems);
  rewardItem_ = resources && !rewardItemName_.empty() ? resources->GetRewardItem(rewardItemName_) : nullptr;
  // A name that resolves to no template falls back to gems. Clearing it keeps name and item in
  // step, since the claim looks the item up again by name.
  if (!rewardItem_) rewardItemName_.clear();
  if (UiRect* pivot = rewardPivot.get()) {
    // OnLateFrame moves the pivot just for prizes that turn. Without this reset a prize that
    // stands still could keep the tilt and offset of an earlier one.
    pivot->localRotation = 0;
    pivot->anchoredPosition = {0, 0};
  }
  canLosePrize_ = true;
  if (!rewardItem_) {
    rewardType_ = RewardType::Currency;
    SetShown(currencyRewardHolder.get(), true);
    SetShown(currencyHolder.get(), true);
    SetShown(itemRewardHolder.get(), false);
    rewardObjectAnimation_ = false;
    if (UiText* t = currencyText.get()) t->SetText(Plus(gemReward_));
  } else {
    rewardType_ = RewardType::Item;
    SetShown(currencyRewardHolder.get(), false);
    SetShown(currencyHolder.get(), false);
    SetShown(itemRewardHolder.get(), true);
    // Vehicles turn and bob on their stand; riders stand still and cheer.
    rewardObjectAnimation_ = resources && ResourceManager::FindByName(resources->allSkins, rewardItemName_);
  }
  RefreshRewardDisplay();
}

// Derives name, icon and scale from rewardType_ and rewardObjectAnimation_, so both must be set
// first. An item shows its own name as it is, gems a localized word. It can be called repeatedly;
// ExperienceSequence does so when the prize comes into view.
void LevelCompleteScreen::RefreshRewardDisplay() {
  if (UiText* t = rewardNameText.get())
    t->SetText(rewardType_ == RewardType::Item ? rewardItemName_
                                               : OrvoLocalizedText::GetLocalizedValue("Gems"));
  if (UiImage* icon = rewardIcon.get())
    icon->icon = rewardType_ == RewardType::Currency ? UiIcon::Gem
                 : rewardObjectAnimation_            ? UiIcon::Star
                                                     : UiIcon::Trophy;
  if (UiRect* space = rewardObjectSpace.get()) {
    const bool rider = rewardType_ == RewardType::Item && !rewardObjectAnimation_;
    space->localScale = rider ? glm::vec2(1.4f) : glm::vec2(1);
  }
}

// Both movements are computed from the clock, not added up, so they do not drift with the frame
// rate. The bob of 20 repeats about every 3.1 s; the swing of 6 advances 40 degrees a second, one
// round in 9 s.
void LevelCompleteScreen::OnLateFrame() {
  if (showPracticeContent_ || !rewardObjectAnimation_) return;
  UiRect* pivot = rewardPivot.get();
  if (!pivot) return;
  pivot->anchoredPosition.y = 20 * std::sin(2 * Time::time());
  pivot->localRotation = 6 * std::sin(Time::time() * 40 * 3.14159265f / 180);
}

Task LevelCompleteScreen::OpeningSequence() {
  // A practice race shows its text and a button and then waits for the player. The other results
  // need no press: after 1.7 s for a bonus level or 2.5 s for a race, the sequence calls Continue
  // itself.
  if (showPracticeContent_) {
    co_await Wait::Seconds(1);
    SetShown(practiceContent.get(), true);
    co_await Wait::Seconds(0.25);
    ShowButtonContent(continueButtonContent, true);
    SetButtonsInteractable(true);
    co_return;
  }
  co_await Wait::Seconds(isBonusLevel_ ? 1.6 : 2.4);
  co_await Wait::Seconds(0.1);
  Continue();
}

// ---------------------------------------------------------------- the step switch

void LevelCompleteScreen::Continue() {
  // The tests run from the last step back to the first, and their order matters. In a normal race
  // the first call finds neither flag and starts the payout; the second finds rewardProgressShown_
  // and starts the experience; the third finds both and leaves.
  if (movedOn_) return;
  if (rewardProgressShown_ && xpSequenceShown_) {
    SetButtonsInteractable(false);
    if (!rewardCollected_) Close(true);
    NextScreen();
    return;
  }
  if (showPracticeContent_) {
    NextScreen();
    return;
  }
  if (rewardProgressShown_) {
    // The payout may still be waiting to reveal its no-thanks button. Stopping it drops that
    // remainder before the experience step takes over the same sequence id.
    StopSequence(rewardProgressSequence_);
    rewardProgressSequence_ = StartSequence(ExperienceSequence());
    return;
  }
  ShowButtonContent(continueButtonContent, false);
  if (isBonusLevel_) {
    // Set before the sequence runs, so a further Continue goes on to the experience instead of
    // paying the coins a second time.
    rewardProgressShown_ = true;
    rewardProgressSequence_ = StartSequence(BonusPayoutSequence());
  } else {
    rewardProgressSequence_ = StartSequence(RacePayoutSequence());
  }
}

Task LevelCompleteScreen::RacePayoutSequence() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  GameUI* ui = The::gameUI.get();
  if (ui) ui->UnhideCurrency(true);
  if (ui)
    if (KeysUI* keys = ui->keys.get()) keys->Show();
  // The gems depend on the place alone. They are paid below without an advert; the advert's amount
  // is separate and is shown on its button beforehand.
  const int gems = Var::GetRaceGemReward(place_);
  if (UiText* t = gemsReceivedText.get()) t->SetText(Plus(gems));
  if (UiText* t = adGemsText.get()) t->SetText(Plus(config.gemsForAdLevelCompleteCount));
  co_await Wait::Seconds(1);
  if (UiAnimator* a = animator.get()) a->SetTrigger(SHOW_REWARD_PROGRESS_TRIGGER);
  SetShown(receivedGemsHolderObject.get(), true);
  co_await Wait::EndOfFrame();
  co_await Wait::Seconds(0.5);
  // Awaited inside this sequence, so the offer of more gems appears after the payout has finished.
  // The last argument is false because the next step waits for the player's choice.
  co_await PayoutSequence(CurrencyType::Gems, gems, gemIconTransform, false);
  ShowButtonContent(moreGemsButtonContent, true);
  SetButtonsInteractable(true);
  // The button belongs to the group shown just above, so it is hidden after the group appears and
  // revealed when the configured time is over.
  ShowButton(moreGemsNoThanksButton.get(), false);
  co_await Wait::Seconds(config.noThanksButtonTimeout);
  ShowButton(moreGemsNoThanksButton.get(), true);
}

Task LevelCompleteScreen::BonusPayoutSequence() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  co_await Wait::Seconds(0.8);
  if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(false);
  SetShown(bonusReceivedHolderObject.get(), true);
  // Pays just the base amount. The advert's coins follow in OnBonusReward if the player accepts
  // the offer shown next.
  co_await PayoutSequence(CurrencyType::Coins, bonusBaseCurrency_, bonusCurrencyHolder, false);
  co_await Wait::Seconds(0.2);
  ShowButtonContent(bonusLevelButtonContent, true);
  SetButtonsInteractable(true);
  ShowButton(bonusNoThanksButton.get(), false);
  co_await Wait::Seconds(config.noThanksButtonTimeout);
  ShowButton(bonusNoThanksButton.get(), true);
}

// Pays an amount and waits until its animation has had time to play. The race, bonus, advert and
// gem prize payouts all come through here. With continueAfter it calls Continue itself; otherwise
// the awaiting sequence decides what follows.
Task LevelCompleteScreen::PayoutSequence(CurrencyType currencyType, double amount, Ref<UiRect> origin,
                                         bool continueAfter) {
  ShowButtonContent(continueButtonContent, false);
  SetButtonsInteractable(false);
  co_await Wait::Seconds(0.25);
  GameUI* ui = The::gameUI.get();
  CurrencyUI* currency = ui ? ui->currency.get() : nullptr;
  const UiRect* from = origin.get();
  // Without an origin the icons start from a fixed point, so a missing button or holder does not
  // stop the payout.
  const glm::vec2 start = from ? from->CanvasCenter() : glm::vec2(540, 960);
  // The currency display does the paying along with its animation. When there is none, the amount
  // is added directly, so the player gets it either way.
  if (currency)
    currency->PlayCurrencyAnimation(currencyType, amount, glm::vec3(start, 0), false, -20, true);
  else
    GameLogic::AddCurrency(currencyType, amount, false, true);
  rewardProgressShown_ = true;
  // Larger amounts get more time, up to a limit: 10 waits 1.7 s, while 40 and above wait 2.3 s.
  // The inner max keeps a negative amount from shortening the wait.
  co_await Wait::Seconds(1.5 + 0.02 * std::min(std::max(amount, 0.0), 40.0));
  SetButtonsInteractable(false);
  co_await Wait::Seconds(0.5);
  if (continueAfter) Continue();
}

// ---------------------------------------------------------------- experience

Task LevelCompleteScreen::ExperienceSequence() {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  if (GameUI* ui = The::gameUI.get()) {
    ui->HideCurrency(true);
    if (KeysUI* keys = ui->keys.get()) keys->Hide(true);
  }
  ShowButtonContent(moreGemsButtonContent, false);
  ShowButtonContent(bonusLevelButtonContent, false);
  // Set before the first wait. From here on Continue sees both flags and leaves the screen, so
  // this step is not started twice.
  xpSequenceShown_ = true;
  if (UiText* t = adGemsText.get()) t->SetText(Plus(config.gemsForAdLevelCompleteCount));
  // Puts the bar at the saved points before the content is shown, so it does not appear with an
  // old value and then jump.
  SetRewardProgress(Var::gameSaveData.experience);
  co_await Wait::EndOfFrame();
  if (UiAnimator* a = letterAnimator.get(); a && letterObject) a->SetTrigger(HIDE_TRIGGER);
  if (UiAnimator* a = animator.get()) a->SetTrigger(SHOW_XP_PROGRESS_TRIGGER);
  SetShown(rewardContent.get(), true);
  if (UiText* t = doubleButtonText.get()) t->SetText(fmt::format("+{}%", Var::GetRaceXPReward()));
  co_await Wait::Seconds(1);
  RefreshRewardDisplay();
  co_await Wait::Seconds(0.5);
  co_await ExperienceFill(Var::GetRaceXPReward(), false);
}

// The bar's width is an offset from its full size: BAR_EMPTY_OFFSET when empty, 0 when full, and
// at a fraction of 0.25 three quarters of the offset remain. The percentage is rounded down, with
// a tiny addition so that a float product just under a whole number does not show one percent too
// few.
void LevelCompleteScreen::SetRewardProgress(double value) {
  shownProgress_ = ProgressFraction(value, rewardGoal_);
  if (UiRect* bar = rewardProgressBar.get())
    bar->sizeDelta.x = BAR_EMPTY_OFFSET - BAR_EMPTY_OFFSET * shownProgress_;
  if (UiText* t = rewardProgressText.get())
    t->SetText(fmt::format("{}%", static_cast<int>(std::floor(shownProgress_ * 100 + 1e-4f))));
}

// Fills the bar by the given points, stores the result and opens the matching offer. It runs once
// for the race and again if the player doubles the points through an advert; continueOnItsOwn
// marks that second run.
Task LevelCompleteScreen::ExperienceFill(int points, bool continueOnItsOwn) {
  Var::GameSaveData& save = Var::gameSaveData;
  const double start = save.experience;
  const double end = start + points;
  // Decided before the bar moves. With a goal of 100, 80 points plus 25 win the prize and the bar
  // stops at 100%; 80 plus 10 do not, and 90 is saved.
  prizeWon_ = rewardGoal_ <= 0 || end >= rewardGoal_;
  experienceGiven_ += points;
  rewardProgressShown_ = true;
  ShowButtonContent(continueButtonContent, false);
  SetButtonsInteractable(false);
  SetRewardProgress(start);
  const ResourceManager* resources = The::resources.get();
  const float cooldown = resources ? resources->sounds.progressbarBleepCooldown : 0.1f;
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    // t grows by twice the frame time, so the fill takes half a second at whatever frame rate, and
    // min makes the last step land exactly on the end. The cubic below eases both ends: at t =
    // 0.25 about 16% of the way is done.
    t = std::min(1.0f, t + 2 * Time::deltaTime());
    const float eased = t * t * (3 - 2 * t);
    SetRewardProgress(start + (end - start) * eased);
    // Spaces the bleeps by the cooldown, counted in frame time, instead of sounding one in each
    // frame.
    if (bleepCooldown_ <= 0) {
      PlayUiSound("progressBarBleep");
      bleepCooldown_ = cooldown;
    } else {
      bleepCooldown_ -= Time::deltaTime();
    }
  }
  if (prizeWon_) {
    // The prize is recorded as offered (and the surplus points dropped) the moment the bar fills.
    Var::AdvanceRewardLevel();
  } else {
    save.experience = static_cast<int>(std::ceil(end));
    save.Save();
  }
  co_await Wait::Seconds(0.5);
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  // With a prize won the sequence ends without Continue: the player either claims it through the
  // advert or declines. The decline button is held back until the configured time has passed.
  if (prizeWon_) {
    if (UiAnimator* a = animator.get()) a->SetTrigger(SHOW_CLAIM_REWARD_TRIGGER);
    co_await Wait::Seconds(1.8);
    SetButtonsInteractable(true);
    ShowButton(rewardNoThanksButton.get(), false);
    co_await Wait::Seconds(0.5);
    ShowButtonContent(rewardButtonContent, true);
    co_await Wait::Seconds(config.noThanksButtonTimeout);
    SetShown(loseRewardText.get(), true);
    SetShown(declineRewardText.get(), false);
    ShowButton(rewardNoThanksButton.get(), true);
    co_return;
  }
  // After the doubling advert the screen moves on by itself, so the offer to double is not made a
  // second time.
  if (continueOnItsOwn) {
    co_await Wait::Seconds(0.5);
    Continue();
    co_return;
  }
  SetButtonsInteractable(true);
  // A setting other than 1 turns the doubling offer off and gives a plain continue button in its
  // place.
  if (config.progressRewardDoubleEnabled != 1) {
    ShowButtonContent(continueButtonContent, true);
    co_return;
  }
  ShowButtonContent(doubleButtonContent, true);
  ShowButton(doubleNoThanksButton.get(), false);
  co_await Wait::Seconds(2);
  ShowButton(doubleNoThanksButton.get(), true);
}

// ---------------------------------------------------------------- adverts

bool LevelCompleteScreen::WatchAdvert(const char* placement, WatchAdButton* button,
                                      void (LevelCompleteScreen::*onReward)()) {
  // One advert at a time, and none after the screen has moved on. The result tells whether an
  // advert was requested, not whether it was watched; that arrives in the callback.
  if (advertRunning_ || movedOn_) return false;
  advertRunning_ = true;
  SetButtonsInteractable(false);
  // The callback can come after the screen or the button is gone, so it holds Refs and checks
  // them. advertRunning_ is cleared before either outcome is handled, because the no-thanks
  // buttons ignore presses while it is set.
  Ref<LevelCompleteScreen> self(this);
  Ref<WatchAdButton> pressed(button);
  GameServices::Current().ShowRewarded(placement, [self, pressed, onReward](bool watched) {
    LevelCompleteScreen* live = self.get();
    if (!live) return;
    live->advertRunning_ = false;
    if (watched)
      (live->*onReward)();
    else
      live->AdvertFailed(pressed.get());
  });
  return true;
}

// Leaves the step as it was and gives the buttons back, so the player can try again or decline.
void LevelCompleteScreen::AdvertFailed(WatchAdButton* button) {
  if (button) button->CheckAd(false);
  SetButtonsInteractable(true);
}

void LevelCompleteScreen::MoreGemsButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  WatchAdvert(MORE_GEMS_PLACEMENT, moreGemsButton.get(), &LevelCompleteScreen::OnMoreGemsReward);
}

void LevelCompleteScreen::OnMoreGemsReward() {
  // The race payout may still be waiting to show its no-thanks button, which would turn up in the
  // middle of the new payout. Both sequences are stopped before the advert's gems are paid.
  StopSequence(rewardProgressSequence_);
  StopSequence(payoutSequence_);
  SetShown(receivedGemsHolderObject.get(), false);
  SetShown(gemIconTransform.get(), false);
  if (UiAnimator* a = noThanksButtonAnimator.get()) a->Rebind();
  ShowButton(moreGemsNoThanksButton.get(), false);
  if (UiAnimator* a = watchAdButtonAnimator.get()) a->SetTrigger(RESET_TRIGGER);
  const WatchAdButton* button = moreGemsButton.get();
  // The gems fly from the button that was pressed, and the final true leads on to the experience
  // step when they have arrived.
  payoutSequence_ = StartSequence(PayoutSequence(
      CurrencyType::Gems, OrvoGameConfig::Current().gemsForAdLevelCompleteCount, RectOfButton(button), true));
}

void LevelCompleteScreen::BonusAdButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  WatchAdvert(MORE_BONUS_PLACEMENT, bonusLevelAdButton.get(), &LevelCompleteScreen::OnBonusReward);
}

// Same pattern as the gems advert: stop what is pending, take away the way to decline, pay, and
// continue without another press.
void LevelCompleteScreen::OnBonusReward() {
  StopSequence(rewardProgressSequence_);
  StopSequence(payoutSequence_);
  ShowButton(bonusNoThanksButton.get(), false);
  const WatchAdButton* button = bonusLevelAdButton.get();
  payoutSequence_ =
      StartSequence(PayoutSequence(CurrencyType::Coins, adBonusCurrencyCount_, RectOfButton(button), true));
}

void LevelCompleteScreen::DoubleXpButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  WatchAdvert(DOUBLE_XP_PLACEMENT, doubleButton.get(), &LevelCompleteScreen::OnDoubleReward);
}

void LevelCompleteScreen::OnDoubleReward() {
  ShowButtonContent(doubleButtonContent, false);
  StopSequence(rewardProgressSequence_);
  // Adds the race's points once more, starting from what the first fill saved. With a goal of 100
  // and 10 points, a bar left at 90 reaches 100 and wins the prize after all.
  rewardProgressSequence_ = StartSequence(ExperienceFill(Var::GetRaceXPReward(), true));
}

void LevelCompleteScreen::AdRewardButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  WatchAdvert(PRIZE_PLACEMENT, getRewardButton.get(), &LevelCompleteScreen::OnPrizeReward);
}

void LevelCompleteScreen::OnPrizeReward() {
  // Ends the wait that would otherwise reveal the no-thanks button while the claim is playing.
  StopSequence(rewardProgressSequence_);
  rewardProgressSequence_ = StartSequence(PrizeClaimSequence());
}

Task LevelCompleteScreen::PrizeClaimSequence() {
  PlayUiSound("rewardClaim");
  // Continue reads this flag: with a claimed prize it goes to the next screen without closing this
  // one first.
  rewardCollected_ = true;
  ShowButtonContent(rewardButtonContent, false);
  // Gems need no show of their own. The common payout brings them in from the prize's place and
  // then continues.
  if (rewardType_ == RewardType::Currency) {
    co_await Wait::Seconds(0.25);
    if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(true);
    co_await PayoutSequence(CurrencyType::Gems, gemReward_, rewardContent, true);
    co_return;
  }
  Var::GameSaveData& save = Var::gameSaveData;
  const ResourceManager* resources = The::resources.get();
  const Template* item = resources ? resources->GetRewardItem(rewardItemName_) : nullptr;
  const InventoryItem* prize = InventoryItem::Of(item);
  // Decides which part of the player changes below: a PawnSkin goes to SetSkin, another item to
  // SetCharSkin.
  const bool vehicle = prize && prize->kind == InventoryItem::Kind::PawnSkin;
  // Granted and saved at once: quitting during the show that follows loses nothing. The player
  // shows it only after the camera has turned to it.
  if (prize) Inventory::Record(*prize, save);
  save.Save();
  GameServices::Current().ReportItemAcquired(rewardItemName_);
  if (GameCamera* camera = The::camera.get())
    camera->currentOrientation = &camera->skinChangeLevelCompleteOrientation;
  if (UiAnimator* a = animator.get()) a->SetTrigger(HIDE_TRIGGER);
  co_await Wait::Seconds(1);
  PlayUiSound("skinChange");
  Player* player = The::player.get();
  if (player) {
    Service<RaceEffects>().CreateEffect("skinChange", player->transform().position());
    if (item) {
      if (vehicle)
        player->SetSkin(item);
      else
        player->SetCharSkin(item);
    }
  }
  Service<GameCameraView>().Shake(0.4f, 0.2f, 15);
  co_await Wait::Seconds(1.5);
  save.Save();
  co_await Wait::Seconds(0.1);
  Continue();
}

// ---------------------------------------------------------------- buttons

void LevelCompleteScreen::ContinueButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  Continue();
}

void LevelCompleteScreen::NoThanksButton() {
  // While an advert is open its callback decides what happens next. Moving on here would let the
  // reward arrive in a later step.
  if (advertRunning_) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  // Serves the no-thanks buttons of the different steps. The current sequence is dropped and
  // Continue picks what follows: after the gems or coins offer the experience, after the doubling
  // or the prize the next screen.
  StopSequence(rewardProgressSequence_);
  Continue();
}

void LevelCompleteScreen::RewardProgressAppear() {
  PlayUiSound("rewardProgressAppear");
}

void LevelCompleteScreen::RewardZoomIn() {
  PlayUiSound("rewardZoomIn");
}

void LevelCompleteScreen::ShowButtonContent(const Ref<UiRect>& content, bool show) {
  SetShown(content.get(), show);
}

void LevelCompleteScreen::ShowButton(UiButton* button, bool show) {
  SetShown(button, show);
}

// One group for each choice the player can be given. A new group has to be added here, or it would
// be visible from the moment the screen opens.
void LevelCompleteScreen::HideAllButtonContent() {
  for (const Ref<UiRect>* content : {&continueButtonContent, &moreGemsButtonContent, &doubleButtonContent,
                                     &rewardButtonContent, &bonusLevelButtonContent})
    SetShown(content->get(), false);
}

// Ordinary buttons take a plain flag, advert buttons go through SetUsable. A new button must join
// the matching list, or it stays pressable during payouts and adverts.
void LevelCompleteScreen::SetButtonsInteractable(bool interactable) {
  for (UiButton* button : {continueButton.get(), moreGemsNoThanksButton.get(), doubleNoThanksButton.get(),
                           rewardNoThanksButton.get(), bonusNoThanksButton.get()})
    if (button) button->interactable = interactable;
  for (WatchAdButton* button :
       {moreGemsButton.get(), doubleButton.get(), getRewardButton.get(), bonusLevelAdButton.get()})
    if (button) button->SetUsable(interactable);
}

// ---------------------------------------------------------------- moving on

void LevelCompleteScreen::NextScreen() {
  // Leaves once, however many presses or sequences lead here. The ways out are tried in order:
  // letter challenge, chest game, next race. SettleRaceLetters stands first in its condition, so
  // the race's letters are counted whichever way is taken.
  if (movedOn_) return;
  movedOn_ = true;
  SetButtonsInteractable(false);
  Var::GameSaveData& save = Var::gameSaveData;
  save.Save();
  GameLogic* logic = The::gameLogic.get();
  // A race that completed the word goes to the letter challenge, which settles the count itself.
  if (LettersScreen::SettleRaceLetters() && MenuScreen::GetByName("LettersScreen")) {
    nextScreen_ = "letters";
    MenuScreen::Open("LettersScreen", true);
    return;
  }
  // Tried when no word was completed or the letter screen does not exist. Enough keys alone do not
  // suffice; the chest screen must be there to open, otherwise the next race starts.
  if (save.keyCount >= KEYS_FOR_CHEST_GAME && MenuScreen::GetByName("ChestGameScreen")) {
    nextScreen_ = "chestGame";
    MenuScreen::Open("ChestGameScreen", true);
    return;
  }
  nextScreen_ = "nextRace";
  // The interstitial belongs to this way out alone; the letter and chest branches have returned
  // before it.
  GameServices::Current().ShowInterstitial(CONTINUE_INTERSTITIAL);
  if (logic) logic->RestartScene(practiceContent ? 0.0f : RESTART_DELAY);
}

}  // namespace zeno
