#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/random/random.h"
#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class LetterWordView;
class Template;
class UiAnimator;
class UiButton;
class UiImage;
class UiRect;
class UiText;
class WatchAdButton;

// One marker of the challenge, a word each: completed, active (or active while the next word is
// not yet due), or still to come.
class LettersScreenChallenge : public Component {
 public:
  static constexpr const char* POP_TRIGGER = "Pop";
  static constexpr const char* POP_SPECIAL_TRIGGER = "PopSpecial";
  enum class Look { Completed, Active, ActiveDisabled, InActive };

  Ref<UiAnimator> animator;
  Ref<UiRect> completedGraphics;
  Ref<UiRect> activeGraphics;
  Ref<UiRect> inActiveGraphics;
  Ref<UiRect> activeDisabledGraphics;

  void SetCompleted() { Show(Look::Completed); }
  void SetActive(bool activeDisabled) { Show(activeDisabled ? Look::ActiveDisabled : Look::Active); }
  void SetInActive() { Show(Look::InActive); }
  void Pop();
  void PopSpecial();
  Look look() const { return look_; }

 private:
  void Show(Look look);
  Look look_ = Look::InActive;
};

// The letter challenge: the word with its collected letters or the countdown to the next word, a
// marker per word of the challenge and its prize. After the race that completed a word it plays
// the word's completion (and the challenge's, paying the prize); from the menu it shows where the
// challenge stands. An advert gives the next word before its time.
class LettersScreen : public MenuScreen {
 public:
  static constexpr const char* REWARD_ZOOM_TRIGGER = "RewardZoom";
  static constexpr const char* SKIP_WAIT_PLACEMENT = "ad_rewarded_skip_wait_letter_challenge";
  static constexpr const char* CONTINUE_PLACEMENT = "ad_interstitial_level_completed_continue";

  // --- the word
  Ref<UiRect> letterTextContainer;
  Ref<LetterWordView> word;
  Ref<UiRect> goalTextObj;
  Ref<UiImage> containerImage;
  // --- the countdown
  Ref<UiRect> newWordInContainer;
  Ref<UiText> newWordInTimerText;
  // --- the markers
  Ref<UiRect> challengeHolder;
  std::function<LettersScreenChallenge&(UiRect& parent)> challengeTemplate;
  std::vector<Ref<LettersScreenChallenge>> challenges;
  // --- the prize
  Ref<UiRect> prizeImageObject;
  Ref<UiText> prizeNameText;
  Ref<UiRect> prizeCurrencyObject;
  Ref<UiImage> currencyIcon;
  Ref<UiText> currencyText;
  // Zooms the prize when the challenge is complete.
  Ref<UiAnimator> rewardAnimator;
  // --- buttons
  Ref<UiButton> continueButtonObject;
  Ref<UiText> continueButtonText;
  Ref<WatchAdButton> adButton;
  Ref<UiButton> noThanksButtonObject;
  Ref<UiText> wordsCompleted;

  bool rewardScreen = false;
  bool rewardGained = false;
  bool nextWordStarted = false;
  bool wordCompleted = false;
  int tempCollectedWordsCount = 0;
  const Template* reward = nullptr;
  bool leaving = false;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;

  // --- buttons
  void ContinueButton();
  void BackButton();
  void StartNowButton();
  void NoThanksButton() { ContinueButton(); }

  // When the next word is due: the last completion (ticks) plus the wait, to the whole second.
  static std::int64_t NextLetterTime();
  // Whether the next word is due now and the challenge can be played at all (it needs words and
  // a challenge length from the game data; without them it is logged and stays shut).
  static bool LetterChallengeAvailable();
  // Gives the next word now with `force`, else only when it is due and the last one is complete.
  // Works without the screen: the menu's countdown calls it.
  static void StartChallenge(bool force);
  // After a race: the race's letters count towards the word. True when they completed it, so the
  // challenge screen is next (and settles the count itself).
  static bool SettleRaceLetters();
  // The countdown as players read it: "mm:ss", with hours in front when there are any.
  static std::string FormatCountdown(std::int64_t seconds);
  // Every word of the challenge is in and its prize not yet paid.
  static bool PrizePending();

 protected:
  void OnCreated() override;

 private:
  static bool GiveNextWord();
  static RandomStream WordRandom();
  void RebuildMarkers(int count);
  void SetMarkers(int completed, bool available);
  void SetPrize();
  void LoadByWordReadyState(bool ready, float delay);
  void LoadLetterText(bool animate);
  void DoStartChallengeNow();
  void RewardScreenLoad();
  void NextScreen();
  void OpenMainMenu();
  void SetContainerActive(bool active);
  Task ButtonSequence(bool ready, float delay);
  Task CountdownUpdate();
  Task FillWord(float target);
  Task WordCompleteSequence();
  Task PrizeSequence();
  Task SwapToWord();

  SequenceId buttonSequence_ = 0;
  SequenceId countdown_ = 0;
  SequenceId fill_ = 0;
};

}  // namespace zeno
