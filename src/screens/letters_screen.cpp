/*
 * Runs the letter challenge: words are handed out, filled with letters from races, and paid for
 * with a prize once enough are complete. The static methods work on the save alone, so the cycle
 * goes on without the screen. Open merges the race's letters into the word, then shows either the
 * reward flow for a word just completed or the normal view with the word or the countdown to the
 * next one. A saved letter count of -1 means no word is in play; 0 or more is progress in the
 * current word. The sequences share the ids countdown_, buttonSequence_ and fill_, which are
 * stopped before a replacement starts.
 */
#include "screens/letters_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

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
#include "racers/inventory_item.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/save_game_inputs.h"
#include "save/var.h"
#include "screens/chest_game_screen.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "screens/letter_word_view.h"
#include "screens/watch_ad_button.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

constexpr std::int64_t TPS = CalendarClock::TICKS_PER_SECOND;

std::string Upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// UTC ticks from the save's calendar clock, the same unit as the stored completion time; TPS
// converts them to seconds.
std::int64_t Now() {
  return Var::GetCalendarClock().UtcNowTicks();
}

void Sound(const Component& from, const char* group) {
  from.Service<RaceSoundRequests>().PlaySound(group, {}, false);
}

void Click() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

// An unset reference is skipped, so callers can pass optional parts of the screen without checking
// them.
void SetShown(UiRect* rect, bool shown) {
  if (rect) rect->gameObject().SetActive(shown);
}

void SetShown(Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

// Whether the game data give the challenge something to play; logged once when they do not.
bool ListsPlayable() {
  const std::vector<std::string>* words = save_inputs::LetterGameWords();
  const std::vector<int>* difficulty = save_inputs::LetterGameDifficulty();
  const bool playable = words && !words->empty() && difficulty && !difficulty->empty();
  // The flag lasts for the whole process, because LetterWordClock can bring this check round once
  // a second and would otherwise repeat the error.
  static bool logged = false;
  if (!playable && !logged) {
    logged = true;
    log::Error("the letter challenge has no {}; it stays unavailable",
               !words || words->empty() ? "words" : "challenge lengths");
  }
  return playable;
}

std::string WordsText(int words, int length) {
  return OrvoLocalizedText::GetLocalizedValue("collectedWords", std::to_string(words),
                                              std::to_string(length));
}

}  // namespace

// ---------------------------------------------------------------- markers

void LettersScreenChallenge::Show(Look look) {
  look_ = look;
  // One look is compared against four graphics, so showing one hides the other three.
  SetShown(completedGraphics.get(), look == Look::Completed);
  SetShown(activeGraphics.get(), look == Look::Active);
  SetShown(activeDisabledGraphics.get(), look == Look::ActiveDisabled);
  SetShown(inActiveGraphics.get(), look == Look::InActive);
}

void LettersScreenChallenge::Pop() {
  Sound(*this, "letterCheckMarkPop");
  if (UiAnimator* a = animator.get()) a->SetTrigger(POP_TRIGGER);
}

void LettersScreenChallenge::PopSpecial() {
  Sound(*this, "letterCheckMarkPopSpecial");
  if (UiAnimator* a = animator.get()) a->SetTrigger(POP_SPECIAL_TRIGGER);
}

// ---------------------------------------------------------------- the word cycle, without the screen

RandomStream LettersScreen::WordRandom() {
  // From the shared generator's state, without drawing from it: a word never changes a race, and
  // a run is the same whatever came before it in the process.
  const RandomStream::State st = Random::shared().state();
  // The same generator state gives the same seed, so the choice repeats until something else draws
  // from the shared generator or the bag changes.
  return RandomStream(st.x ^ (st.y * 0x9e3779b9u) ^ (st.z << 7) ^ (st.w >> 3));
}

std::int64_t LettersScreen::NextLetterTime() {
  const std::int64_t last = std::max<std::int64_t>(Var::gameSaveData.lastLetterCompletionTime, 0);
  const std::int64_t wait =
      static_cast<std::int64_t>(std::max(0, OrvoGameConfig::Current().nextWordInSeconds)) * TPS;
  // Comparing against the maximum minus the wait avoids overflowing the sum. A completion time of
  // 0, as GiveNextWord leaves it, puts the due time far in the past.
  const std::int64_t due = last > CalendarClock::MAX_TICKS - wait ? CalendarClock::MAX_TICKS : last + wait;
  // Rounded down to a whole second, so a word can come due up to a second early but not late.
  return due - due % TPS;
}

bool LettersScreen::LetterChallengeAvailable() {
  return ListsPlayable() && NextLetterTime() <= Now();
}

bool LettersScreen::GiveNextWord() {
  if (!ListsPlayable()) return false;
  Var::GameSaveData& save = Var::gameSaveData;
  // The outgoing word leaves the bag before the refresh, so a word replaced before it was finished
  // is taken out as well. The removal uses upper case, as in WordCompleteSequence.
  if (!save.currentLetterText.empty()) save.RemoveWordFromLetterGameShuffleBag(Upper(save.currentLetterText));
  save.RefreshLetterGameShuffleBag();
  if (save.letterGameWordShuffleBag.empty()) {
    log::Error("the letter-game word bag is empty; no next word");
    return false;
  }
  const int count = static_cast<int>(save.letterGameWordShuffleBag.size());
  // The index is used unchecked, so this relies on Range leaving out its upper bound: a bag of 4
  // must give 0 to 3.
  save.currentLetterText =
      save.letterGameWordShuffleBag[static_cast<std::size_t>(WordRandom().Range(0, count))];
  // Going from -1 to 0 puts the word in play, which also makes later StartChallenge calls without
  // force do nothing until this word is complete.
  save.collectedLetterCharsCount = 0;
  save.lastLetterCompletionTime = 0;
  save.Save();
  return true;
}

void LettersScreen::StartChallenge(bool force) {
  // Without force, three things must hold: the wait is over, no word is in play and no finished
  // challenge is waiting for its prize. Force skips these checks, but GiveNextWord still refuses
  // when there are no words to give.
  const bool due =
      LetterChallengeAvailable() && Var::gameSaveData.collectedLetterCharsCount < 0 && !PrizePending();
  if (!force && !due) return;
  // An open screen must swap its countdown for the word, so it goes through DoStartChallengeNow;
  // otherwise changing the save is enough.
  auto* screen = MenuScreen::GetMenuScreen<LettersScreen>();
  if (screen && screen->open)
    screen->DoStartChallengeNow();
  else
    GiveNextWord();
}

bool LettersScreen::SettleRaceLetters() {
  GameLogic* logic = The::gameLogic.get();
  Var::GameSaveData& save = Var::gameSaveData;
  const int race = logic ? logic->collectedLetterCount : 0;
  const int length = static_cast<int>(save.currentLetterText.size());
  if (save.collectedLetterCharsCount < 0 || length == 0) return false;
  const int sum = save.collectedLetterCharsCount + race;
  // Returns true when the race finishes the word, and leaves both counts alone so that Open can
  // add them and play the reward. With 3 of 5 saved, 2 race letters return true; 1 race letter
  // saves 4, empties the race's count and returns false.
  if (sum >= length) return true;
  save.collectedLetterCharsCount = sum;
  if (logic) logic->collectedLetterCount = 0;
  save.Save();
  return false;
}

bool LettersScreen::PrizePending() {
  Var::GameSaveData& save = Var::gameSaveData;
  // The test for more than 0 words keeps a challenge without progress from counting as finished,
  // even if the target is 0.
  return save.collectedLetterCharsCount < 0 && save.collectedLetterWordsCount > 0 &&
         save.collectedLetterWordsCount >= save.GetLetterGameMaxWordCount();
}

std::string LettersScreen::FormatCountdown(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  // 3725 seconds give 1:02:05 and 125 seconds give 02:05; the hours appear only when there are
  // some. Negative input was raised to 0 above.
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds % 60);
  return fmt::format("{:02}:{:02}", minutes, seconds % 60);
}

// ---------------------------------------------------------------- the screen

void LettersScreen::OnCreated() {
  MenuScreen::OnCreated();
}

void LettersScreen::RebuildMarkers(int count) {
  UiRect* holder = challengeHolder.get();
  if (!holder || !challengeTemplate) return;
  // Only direct children are destroyed; the holder itself and rects deeper down are passed over.
  for (UiRect* child : holder->gameObject().GetComponentsInChildren<UiRect>(true))
    if (child != holder && child->parentRect() == holder) engine().Destroy(child->gameObject());
  challenges.clear();
  count = std::clamp(count, 0, 20);
  // Markers sit at most 150 apart and close up to fit. A holder 600 wide with 5 markers gives a
  // step of 120 and positions from -240 to 240. The inner maximum avoids dividing by zero when
  // there are none.
  const float step = std::min(150.0f, holder->sizeDelta.x / static_cast<float>(std::max(count, 1)));
  for (int i = 0; i < count; ++i) {
    LettersScreenChallenge& marker = challengeTemplate(*holder);
    marker.gameObject().SetName(fmt::format("Challenge {}", i));
    if (UiRect* r = marker.gameObject().GetComponent<UiRect>())
      r->At({(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step, 0});
    challenges.emplace_back(&marker);
  }
}

void LettersScreen::SetMarkers(int completed, bool available) {
  for (std::size_t i = 0; i < challenges.size(); ++i) {
    LettersScreenChallenge* marker = challenges[i].get();
    if (!marker) continue;
    // With 2 completed, markers 0 and 1 are completed, marker 2 is the current word and the rest
    // are inactive. The flag given to SetActive is true while that word is still being waited for.
    const int index = static_cast<int>(i);
    if (index < completed)
      marker->SetCompleted();
    else if (index == completed)
      marker->SetActive(!available);
    else
      marker->SetInActive();
  }
}

void LettersScreen::SetPrize() {
  const ResourceManager* resources = The::resources.get();
  const int level = Var::gameSaveData.letterGameLevel;
  reward = nullptr;
  // A level outside the prize list, or a prize that is not among the tricks, falls back to the gem
  // pouch. PrizeSequence repeats the trick test on the same reward, so the two must stay alike for
  // the player to get what is shown.
  if (resources && level >= 0 && static_cast<std::size_t>(level) < resources->letterChallengePrizes.size())
    reward = resources->letterChallengePrizes[static_cast<std::size_t>(level)];
  const bool trick = reward && resources && ResourceManager::FindByName(resources->allTricks, reward->name());
  if (!trick) reward = resources ? resources->templates.gemPounch : nullptr;
  SetShown(prizeImageObject.get(), trick);
  SetShown(prizeCurrencyObject.get(), !trick);
  if (UiText* name = prizeNameText.get()) name->SetText(trick ? reward->name() : "");
  // The reward is per word: 50 gems and 3 words show 150. PrizeSequence pays by the same product.
  const int gems =
      OrvoGameConfig::Current().letterGameGemReward * Var::gameSaveData.GetLetterGameMaxWordCount();
  if (UiText* t = currencyText.get()) t->SetText(GetNumberWithSuffix(std::max(gems, 0)));
}

void LettersScreen::Open(bool useAnimation, bool setPreviousMenu) {
  Var::GameSaveData& save = Var::gameSaveData;
  GameLogic* logic = The::gameLogic.get();
  // The race's letters join the word once, and the race's count is emptied with it.
  const int race = logic ? logic->collectedLetterCount : 0;
  // The saved count may be -1, so it is raised to 0 before adding; otherwise the first letter
  // would be lost.
  if (race > 0) save.collectedLetterCharsCount = std::max(save.collectedLetterCharsCount, 0) + race;
  if (logic) logic->collectedLetterCount = 0;
  const int length = static_cast<int>(save.currentLetterText.size());
  wordCompleted = false;
  rewardGained = false;
  nextWordStarted = false;
  leaving = false;
  const bool completesWord = length > 0 && save.collectedLetterCharsCount >= length;
  // Counts the word being completed before the save does: 2 saved words become 3 here, and
  // WordCompleteSequence stores the 3 later.
  tempCollectedWordsCount = save.collectedLetterWordsCount + (completesWord ? 1 : 0);
  rewardScreen = logic && logic->collectedLetterOnTrack && completesWord;

  // Puts back the scale and offset, which an earlier flight into a marker or a swap may have left
  // partway.
  if (UiRect* c = letterTextContainer.get()) {
    c->animScale = glm::vec2(1);
    c->animOffset = glm::vec2(0);
  }
  if (UiRect* c = newWordInContainer.get()) c->animScale = glm::vec2(1);
  // Opening comes before the loading below, because the button, fill and other sequences check
  // that the screen is open before they run.
  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (logic) logic->SetCurrentGameState(GameLogic::GameState::LetterChallenge);

  // The wait is over but the menu's countdown did not give the next word yet: give it now.
  if (!rewardScreen && !PrizePending() && save.collectedLetterCharsCount < 0 && LetterChallengeAvailable())
    GiveNextWord();

  SetPrize();
  if (GameUI* ui = The::gameUI.get()) ui->HideCurrency(false);
  const int challengeLength = save.GetLetterGameMaxWordCount();
  if (static_cast<int>(challenges.size()) != challengeLength) RebuildMarkers(challengeLength);
  const bool available = LetterChallengeAvailable() && save.collectedLetterCharsCount >= 0;
  // On the reward screen the new word is held back by one, so its marker still looks current until
  // the animation completes it. With 3 words counted, markers 0 and 1 are completed and marker 2
  // is active.
  SetMarkers(tempCollectedWordsCount - (rewardScreen ? 1 : 0), available || rewardScreen);
  if (UiText* t = continueButtonText.get())
    t->SetText(OrvoLocalizedText::GetLocalizedValue(tempCollectedWordsCount < challengeLength ? "continue"
                                                                                              : "claim"));
  if (rewardScreen) {
    RewardScreenLoad();
    return;
  }
  SetContainerActive(available);
  LoadByWordReadyState(available, 0.65f);
}

void LettersScreen::Close(bool useAnimation) {
  MenuScreen::Close(useAnimation);
  StopSequence(countdown_);
  // Zero stands for no running countdown; DoStartChallengeNow and WordCompleteSequence test for
  // it.
  countdown_ = 0;
}

void LettersScreen::SetContainerActive(bool active) {
  if (UiImage* image = containerImage.get()) {
    image->color.a = active ? 1.0f : 0.55f;
    image->topColor.a = image->color.a;
  }
}

void LettersScreen::LoadByWordReadyState(bool ready, float delay) {
  SetShown(letterTextContainer.get(), ready);
  SetShown(goalTextObj.get(), ready);
  SetShown(newWordInContainer.get(), !ready);
  // The buttons start hidden and come back through ButtonSequence. Stopping the earlier one keeps
  // it from revealing buttons that belong to the other state.
  SetShown(continueButtonObject.get(), false);
  SetShown(adButton.get(), false);
  SetShown(noThanksButtonObject.get(), false);
  StopSequence(buttonSequence_);
  if (open && gameObject().activeInHierarchy()) buttonSequence_ = StartSequence(ButtonSequence(ready, delay));
  if (UiText* t = wordsCompleted.get())
    t->SetText(WordsText(tempCollectedWordsCount, Var::gameSaveData.GetLetterGameMaxWordCount()));
  if (ready) {
    LoadLetterText(false);
    return;
  }
  StopSequence(countdown_);
  countdown_ = StartSequence(CountdownUpdate());
}

Task LettersScreen::ButtonSequence(bool ready, float delay) {
  if (delay > 0) co_await Wait::Seconds(delay);
  if (ready) {
    SetShown(continueButtonObject.get(), true);
    co_return;
  }
  // While waiting, the ad button comes first and the way to decline follows a second later.
  SetShown(adButton.get(), true);
  co_await Wait::Seconds(1);
  SetShown(noThanksButtonObject.get(), true);
}

void LettersScreen::LoadLetterText(bool animate) {
  LetterWordView* view = word.get();
  if (!view) return;
  const Var::GameSaveData& save = Var::gameSaveData;
  view->SetWord(save.currentLetterText);
  // A word just given starts dark. The maximum turns the -1 between words into an empty row.
  const float target =
      nextWordStarted ? 0.0f : static_cast<float>(std::max(save.collectedLetterCharsCount, 0));
  StopSequence(fill_);
  if (!animate || !open) {
    view->SetValue(target);
    return;
  }
  fill_ = StartSequence(FillWord(target));
}

Task LettersScreen::FillWord(float target) {
  // Starts from dark, holds for 0.8 seconds, then fills one tile per 0.2 seconds.
  // WordCompleteSequence computes its own wait from these two numbers, so they must change
  // together.
  if (LetterWordView* view = word.get()) view->SetValue(0);
  co_await Wait::Seconds(0.8);
  const ResourceManager* resources = The::resources.get();
  const float cooldown = resources ? resources->sounds.letterFillBleepCooldown : 0.1f;
  float lastBleep = -1000;
  int lit = 0;
  for (float value = 0; value < target;) {
    co_await Wait::NextFrame();
    value = std::min(target, value + Time::deltaTime() / 0.2f);
    if (LetterWordView* view = word.get()) view->SetValue(value);
    const int now = static_cast<int>(value);
    // A bleep is due when the whole part rises, as from 1.9 to 2.1. One that falls inside the
    // cooldown is dropped, not delayed, because lit moves on regardless.
    if (now > lit && Time::time() - lastBleep >= cooldown) {
      lastBleep = Time::time();
      Sound(*this, "letterFillBarBleep");
    }
    lit = now;
  }
}

Task LettersScreen::CountdownUpdate() {
  while (true) {
    const std::int64_t remaining = NextLetterTime() - Now();
    if (remaining < TPS) {
      // Cleared before the call, so that DoStartChallengeNow does not stop the very sequence it is
      // running in. Less than a full second left counts as over, so 00:00 is not shown.
      countdown_ = 0;
      DoStartChallengeNow();
      co_return;
    }
    if (UiText* t = newWordInTimerText.get()) t->SetText(FormatCountdown(remaining / TPS));
    // Real seconds are used and the remaining time is worked out afresh from the clock on each
    // pass, so the display does not drift.
    co_await Wait::RealSeconds(1);
  }
}

void LettersScreen::DoStartChallengeNow() {
  // A pending ButtonSequence from the waiting state would otherwise show the ad button beside the
  // new word.
  StopSequence(buttonSequence_);
  // One countdown gives one word: a running one stops here.
  if (countdown_ != 0) StopSequence(countdown_);
  countdown_ = 0;
  if (!GiveNextWord()) return;
  // Set before the load, since LoadLetterText reads it to start the row at 0.
  nextWordStarted = true;
  LoadByWordReadyState(true, 0);
  if (!open || !gameObject().activeInHierarchy()) return;
  StartSequence(SwapToWord());
  SetContainerActive(true);
  // The number of completed words is also the index of the next marker: after 2 words, marker 2
  // becomes current.
  const std::size_t marker = static_cast<std::size_t>(std::max(tempCollectedWordsCount, 0));
  if (marker < challenges.size())
    if (LettersScreenChallenge* m = challenges[marker].get()) m->SetActive(false);
}

Task LettersScreen::SwapToWord() {
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    // Grows the word from nothing to full size in a quarter of a second, easing at both ends.
    t = std::min(1.0f, t + 4 * Time::deltaTime());
    const float s = t * t * (3 - 2 * t);
    if (UiRect* c = letterTextContainer.get()) c->animScale = glm::vec2(s);
  }
}

void LettersScreen::RewardScreenLoad() {
  SetShown(goalTextObj.get(), true);
  SetShown(letterTextContainer.get(), true);
  SetShown(newWordInContainer.get(), false);
  SetShown(continueButtonObject.get(), false);
  SetShown(adButton.get(), false);
  SetShown(noThanksButtonObject.get(), false);
  SetContainerActive(true);
  if (UiText* t = wordsCompleted.get())
    t->SetText(WordsText(tempCollectedWordsCount - 1, Var::gameSaveData.GetLetterGameMaxWordCount()));
  // This must come before WordCompleteSequence changes the saved letter count to -1, because the
  // fill takes its target from that count.
  LoadLetterText(true);
  wordCompleted = true;
  StartSequence(WordCompleteSequence());
}

Task LettersScreen::WordCompleteSequence() {
  Var::GameSaveData& save = Var::gameSaveData;
  const int letters = std::max(save.collectedLetterCharsCount, 0);
  // Waits out FillWord: 0.8 seconds of hold plus 0.2 per letter, so 5 letters take 1.8 seconds.
  // Two more frames let the last step be drawn.
  co_await Wait::Seconds(letters > 0 ? 0.8 + 0.2 * letters : 0.8);
  co_await Wait::Frames(2);
  // The word is done: saved at once, so leaving the game here loses nothing.
  save.lastLetterCompletionTime = Now();
  save.RemoveWordFromLetterGameShuffleBag(Upper(save.currentLetterText));
  save.collectedLetterCharsCount = -1;
  save.collectedLetterWordsCount = tempCollectedWordsCount;
  save.Save();
  co_await Wait::Seconds(0.25);
  const int length = save.GetLetterGameMaxWordCount();
  const int done = tempCollectedWordsCount;
  if (done >= length) {
    if (UiText* t = wordsCompleted.get()) t->SetText(WordsText(done, length));
    for (std::size_t i = 0; i < challenges.size(); ++i) {
      LettersScreenChallenge* marker = challenges[i].get();
      if (!marker) continue;
      // Earlier markers repeat their pop as a wave, 0.125 seconds apart; the last one is completed
      // here and gets the special pop.
      if (i + 1 == challenges.size()) {
        marker->SetCompleted();
        marker->PopSpecial();
      } else {
        marker->Pop();
      }
      co_await Wait::Seconds(0.125);
    }
    co_await Wait::Seconds(0.25);
    if (UiAnimator* a = rewardAnimator.get()) a->SetTrigger(REWARD_ZOOM_TRIGGER);
    Sound(*this, "letterRewardZoomIn");
    co_await Wait::Seconds(1.2);
    StopSequence(buttonSequence_);
    // Brings up the continue button, and pressing it starts the payout.
    buttonSequence_ = StartSequence(ButtonSequence(true, 0.5f));
    co_return;
  }
  // The word flies into its marker and the countdown to the next one takes its place.
  StopSequence(countdown_);
  // Started while its panel is still hidden, so the timer text is already filled in when the panel
  // grows into view.
  countdown_ = StartSequence(CountdownUpdate());
  UiRect* container = letterTextContainer.get();
  const std::size_t index = static_cast<std::size_t>(std::max(done - 1, 0));
  LettersScreenChallenge* marker = index < challenges.size() ? challenges[index].get() : nullptr;
  if (container && marker)
    if (UiRect* m = marker->gameObject().GetComponent<UiRect>()) {
      // The offset is the distance between the two centres, taken once before the word starts to
      // move. The word shrinks to a tenth of its size as it covers that distance.
      const glm::vec2 to = m->CanvasCenter() - container->CanvasCenter();
      for (float t = 0; t < 1;) {
        co_await Wait::NextFrame();
        t = std::min(1.0f, t + Time::deltaTime() / 0.25f);
        const float s = t * t * (3 - 2 * t);
        if (UiRect* c = letterTextContainer.get()) {
          c->animScale = glm::vec2(1 - 0.9f * s);
          c->animOffset = to * s;
        }
      }
    }
  if (UiText* t = wordsCompleted.get()) t->SetText(WordsText(done, length));
  if (marker) {
    marker->SetCompleted();
    marker->Pop();
  }
  // Hidden first, then reset, so the word does not flash back at full size and is ready for the
  // next showing.
  if (UiRect* c = letterTextContainer.get()) {
    c->gameObject().SetActive(false);
    c->animScale = glm::vec2(1);
    c->animOffset = glm::vec2(0);
  }
  SetShown(goalTextObj.get(), false);
  // DoStartChallengeNow clears the id when the next word arrives, so the waiting panel is brought
  // in only while the countdown still runs.
  if (countdown_ != 0) {
    SetShown(newWordInContainer.get(), true);
    for (float t = 0; t < 1;) {
      co_await Wait::NextFrame();
      t = std::min(1.0f, t + Time::deltaTime() / 0.25f);
      if (UiRect* c = newWordInContainer.get()) c->animScale = glm::vec2(t * t * (3 - 2 * t));
    }
  }
  SetContainerActive(false);
  // The next marker shows its waiting look, since its word has not been given yet.
  if (index + 1 < challenges.size())
    if (LettersScreenChallenge* next = challenges[index + 1].get()) next->SetActive(true);
  if (countdown_ == 0) co_return;  // the next word came meanwhile
  SetShown(adButton.get(), false);
  co_await Wait::Seconds(0.25);
  SetShown(adButton.get(), true);
  co_await Wait::Seconds(1);
  SetShown(noThanksButtonObject.get(), true);
}

// ---------------------------------------------------------------- buttons

void LettersScreen::StartNowButton() {
  WatchAdButton* button = adButton.get();
  if (!button || !button->gameObject().activeSelf() || !button->interactable || leaving) return;
  Click();
  // Disabled before the request, so a second press cannot ask for another ad while this one is
  // pending.
  button->interactable = false;
  // The answer can come after the screen was closed or destroyed, so the callback holds a
  // reference it can test instead of a plain pointer.
  Ref<LettersScreen> self(this);
  GameServices::Current().ShowRewarded(SKIP_WAIT_PLACEMENT, [self](bool watched) {
    LettersScreen* screen = self.get();
    if (!screen || !screen->open) return;
    if (watched) {
      screen->DoStartChallengeNow();
      return;
    }
    // Without a full view the wait goes on and the button is handed back to its own ad check.
    if (WatchAdButton* b = screen->adButton.get()) b->CheckAd(false);
  });
}

void LettersScreen::BackButton() {
  if (leaving) return;
  Click();
  // After a race the way out leads through NextScreen to the chests or a restart; opened outside
  // that flow, it leads to the main menu.
  if (rewardScreen)
    NextScreen();
  else
    OpenMainMenu();
}

void LettersScreen::ContinueButton() {
  if (leaving) return;
  Click();
  const int length = Var::gameSaveData.GetLetterGameMaxWordCount();
  // The last word of the challenge pays the prize, also when it was left unclaimed last time.
  const bool prizeDue =
      !rewardGained && tempCollectedWordsCount >= length && (!rewardScreen || wordCompleted);
  if (prizeDue) {
    SetShown(continueButtonObject.get(), false);
    // Set before the sequence starts, because the sequence waits and another press could arrive in
    // that time.
    rewardGained = true;
    StartSequence(PrizeSequence());
    return;
  }
  if (rewardScreen)
    NextScreen();
  else
    OpenMainMenu();
}

Task LettersScreen::PrizeSequence() {
  Var::GameSaveData& save = Var::gameSaveData;
  // Read before the level and the stored target change below, so the payout uses the size of the
  // challenge just finished.
  const int length = save.GetLetterGameMaxWordCount();
  save.letterGameLevel += 1;
  save.collectedLetterWordsCount = 0;
  save.letterWordsToCollect = 0;
  const ResourceManager* resources = The::resources.get();
  const bool trick = reward && resources && ResourceManager::FindByName(resources->allTricks, reward->name());
  if (trick) {
    // The item is recorded before the save, so the save takes in both the trick and the raised
    // level.
    if (const InventoryItem* prize = InventoryItem::Of(reward)) Inventory::Record(*prize, save);
    save.Save();
    co_await Wait::Seconds(0.1);
  } else {
    const double gems =
        std::max(0, OrvoGameConfig::Current().letterGameGemReward) * static_cast<double>(length);
    GameUI* ui = The::gameUI.get();
    CurrencyUI* currency = ui ? ui->currency.get() : nullptr;
    // With a currency display the gems fly out from the prize picture; without one they are added
    // directly, so the payout does not depend on the UI.
    if (currency && gems > 0) {
      ui->UnhideCurrency(true);
      glm::vec2 from(0);
      if (UiRect* prize = prizeCurrencyObject.get()) from = prize->CanvasCenter();
      currency->PlayCurrencyAnimation(CurrencyType::Gems, gems, glm::vec3(from, 0), false, -60, true);
    } else if (gems > 0) {
      GameLogic::AddCurrency(CurrencyType::Gems, gems, false, true);
    }
    save.Save();
    // Leaves time for the gems to fly: 10 gems wait 2.3 seconds, and 40 or more wait 3.2.
    co_await Wait::Seconds(2 + 0.03 * std::min(gems, 40.0));
  }
  // Matches the word count reset in the save, so this screen no longer regards the challenge as
  // complete.
  tempCollectedWordsCount = 0;
  if (rewardScreen)
    NextScreen();
  else
    OpenMainMenu();
}

void LettersScreen::OpenMainMenu() {
  leaving = true;
  // Back to the menu's own state, so its back key and camera answer again.
  if (GameLogic* logic = The::gameLogic.get()) logic->SetCurrentGameState(GameLogic::GameState::MainMenu);
  // Brings back the currency display that Open hid.
  if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(true);
  leaving = false;
}

void LettersScreen::NextScreen() {
  if (leaving) return;
  // Stays set until the next Open, so the buttons do nothing while the scene is on its way out.
  leaving = true;
  Var::gameSaveData.Save();
  // Three or more keys lead to the chest game instead of the restart. If that screen does not
  // exist, control falls through to the restart below, so the player is not left here.
  if (Var::gameSaveData.keyCount > 2)
    if (auto* chests = MenuScreen::GetMenuScreen<ChestGameScreen>()) {
      MenuScreen::Open(chests, true);
      return;
    }
  GameServices::Current().ShowInterstitial(CONTINUE_PLACEMENT);
  if (GameLogic* logic = The::gameLogic.get()) logic->RestartScene(0.1f);
}

}  // namespace zeno
