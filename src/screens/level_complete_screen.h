#pragma once

#include <string>
#include <vector>

#include "platform/scene/ref.h"
#include "save/save_currency_type.h"
#include "screens/menu_screen.h"

namespace zeno {

class Template;
class UiAnimator;
class UiButton;
class UiImage;
class UiRect;
class UiText;
class WatchAdButton;

// After the finish line: the place, the race's gems (or the bonus level's coins) with an advert
// for more, the reward bar filling with the race's experience, the prize of a full bar for an
// advert, and the way on: the letter challenge when the word is complete, the chest game with three
// keys, else an interstitial and the next race. Every step switches all buttons off first, so two
// reward steps never run at once.
class LevelCompleteScreen : public MenuScreen {
 public:
  enum class RewardType { Item = 0, Currency = 1 };

  static constexpr const char* HIDE_TRIGGER = "Hide";
  static constexpr const char* EMOTE_ID_INTEGER = "EmoteId";
  static constexpr const char* WIN_TRIGGER = "Win";
  static constexpr const char* RESET_TRIGGER = "Reset";
  static constexpr const char* RESET_OPEN_TRIGGER = "ResetOpen";
  static constexpr const char* SHOW_REWARD_PROGRESS_TRIGGER = "ShowRewardProgress";
  static constexpr const char* SHOW_CLAIM_REWARD_TRIGGER = "ShowClaimReward";
  static constexpr const char* SHOW_XP_PROGRESS_TRIGGER = "ShowXpProgress";
  static constexpr const char* BONUS_BOOL = "BonusScreen";

  static constexpr const char* MORE_GEMS_PLACEMENT = "ad_rewarded_collect_more_normal_level";
  static constexpr const char* MORE_BONUS_PLACEMENT = "ad_rewarded_collect_more_bonus_level";
  static constexpr const char* DOUBLE_XP_PLACEMENT = "ad_rewarded_collect_double_xp";
  static constexpr const char* PRIZE_PLACEMENT = "ad_rewarded_xp_reward_unlock";
  static constexpr const char* CONTINUE_INTERSTITIAL = "ad_interstitial_level_completed_continue";
  // Where the bar's right edge sits when empty; 0 is full.
  static constexpr float BAR_EMPTY_OFFSET = -650;

  // --- place and texts
  Ref<UiText> placeNumberText;
  Ref<UiText> placeSuffixText;
  Ref<UiText> congratsText;
  Ref<UiText> hintText;
  Ref<UiRect> finishContentHolder;
  Ref<UiImage> vignette;
  // --- content groups
  Ref<UiRect> finishContent;
  Ref<UiRect> practiceContent;
  Ref<UiRect> rewardContent;
  Ref<UiRect> currencyHolder;
  Ref<UiRect> receivedGemsHolderObject;
  Ref<UiRect> letterObject;
  Ref<UiAnimator> letterAnimator;
  // --- button groups
  Ref<UiRect> continueButtonContent;
  Ref<UiRect> moreGemsButtonContent;
  Ref<UiRect> doubleButtonContent;
  Ref<UiRect> rewardButtonContent;
  Ref<UiRect> bonusLevelButtonContent;
  // --- buttons
  Ref<UiButton> continueButton;
  Ref<WatchAdButton> moreGemsButton;
  Ref<UiButton> moreGemsNoThanksButton;
  Ref<WatchAdButton> doubleButton;
  Ref<UiButton> doubleNoThanksButton;
  Ref<WatchAdButton> getRewardButton;
  Ref<UiButton> rewardNoThanksButton;
  Ref<WatchAdButton> bonusLevelAdButton;
  Ref<UiButton> bonusNoThanksButton;
  Ref<UiAnimator> watchAdButtonAnimator;
  Ref<UiAnimator> noThanksButtonAnimator;
  // --- reward texts
  Ref<UiText> gemsReceivedText;
  Ref<UiText> adGemsText;
  Ref<UiText> doubleButtonText;
  Ref<UiText> currencyText;
  Ref<UiText> bonusCurrencyText;
  Ref<UiText> bonusAdRewardText;
  Ref<UiText> loseRewardText;
  Ref<UiText> declineRewardText;
  // --- reward progress
  Ref<UiRect> rewardProgressBar;
  Ref<UiText> rewardProgressText;
  Ref<UiRect> gemIconTransform;
  Ref<UiRect> bonusCurrencyHolder;
  // The bonus level's coins, shown with their payout.
  Ref<UiRect> bonusReceivedHolderObject;
  // --- prize display
  Ref<UiRect> rewardObjectSpace;
  Ref<UiRect> itemRewardHolder;
  Ref<UiRect> currencyRewardHolder;
  Ref<UiRect> rewardPivot;
  Ref<UiText> rewardNameText;
  Ref<UiImage> rewardIcon;

  void Open(bool useAnimation, bool setPreviousMenu) override;

  // --- buttons
  void ContinueButton();
  void NoThanksButton();
  void MoreGemsButton();
  void DoubleXpButton();
  void BonusAdButton();
  void AdRewardButton();
  // --- animation events
  void RewardProgressAppear();
  void RewardZoomIn();

  // Rewrites the place texts.
  void Refresh();
  // The bar at `value` experience points of the goal.
  void SetRewardProgress(double value);

  // --- what the screen shows, for the flow and its tests
  int place() const { return place_; }
  int rewardGoal() const { return rewardGoal_; }
  RewardType rewardType() const { return rewardType_; }
  // The prize of a full bar: the item's name, empty for the gem prize.
  const std::string& rewardItemName() const { return rewardItemName_; }
  bool rewardCollected() const { return rewardCollected_; }
  bool movedOn() const { return movedOn_; }
  // Experience points the bar was filled with on this screen (a doubled fill counts twice).
  int experienceGiven() const { return experienceGiven_; }
  // The bar's fraction as last shown, 0 to 1.
  float shownProgress() const { return shownProgress_; }
  // Where the screen went after the race: "chestGame", "letters" or "nextRace"; empty before.
  const std::string& nextScreen() const { return nextScreen_; }

  // The prize a fresh bar offers for these save lists: the first reward item not yet offered or
  // owned; once every one has been offered, the first offered one not owned; empty for the gem
  // prize. `forceGems` when the experience level calls for the gem prize.
  static std::string ChoosePrize(const std::vector<std::string>& rewardItems,
                                 const std::vector<std::string>& unlockedAdSkins,
                                 const std::vector<std::string>& unlockedVehicles,
                                 const std::vector<std::string>& unlockedCharSkins, bool forceGems);
  // The bar's fraction for `value` points of `goal`: a goal of 0 or less shows the bar full.
  static float ProgressFraction(double value, int goal);

 protected:
  void OnLateFrame() override;

 private:
  void Continue();
  void NextScreen();
  void SetupReward();
  void RefreshRewardDisplay();
  void ShowButtonContent(const Ref<UiRect>& content, bool show);
  void ShowButton(UiButton* button, bool show);
  void SetButtonsInteractable(bool interactable);
  void HideAllButtonContent();
  bool WatchAdvert(const char* placement, WatchAdButton* button, void (LevelCompleteScreen::*onReward)());
  void AdvertFailed(WatchAdButton* button);
  void OnMoreGemsReward();
  void OnBonusReward();
  void OnDoubleReward();
  void OnPrizeReward();

  Task OpeningSequence();
  Task RacePayoutSequence();
  Task BonusPayoutSequence();
  Task PayoutSequence(CurrencyType currencyType, double amount, Ref<UiRect> origin, bool continueAfter);
  Task ExperienceSequence();
  Task ExperienceFill(int points, bool continueOnItsOwn);
  Task PrizeClaimSequence();
  Task MusicSequence(bool won, bool bonus);

  int gemReward_ = 100;
  int rewardGoal_ = 20;
  bool canLosePrize_ = false;
  RewardType rewardType_ = RewardType::Currency;
  std::string rewardItemName_;
  const Template* rewardItem_ = nullptr;
  bool rewardCollected_ = false;
  bool rewardProgressShown_ = false;
  bool xpSequenceShown_ = false;
  bool rewardObjectAnimation_ = false;
  bool showPracticeContent_ = false;
  bool isBonusLevel_ = false;
  bool advertRunning_ = false;
  bool movedOn_ = false;
  bool prizeWon_ = false;
  double bonusBaseCurrency_ = 1000;
  double adBonusCurrencyCount_ = 0;
  int place_ = 0;
  int experienceGiven_ = 0;
  float shownProgress_ = 0;
  float bleepCooldown_ = 0;
  std::string nextScreen_;
  SequenceId payoutSequence_ = 0;
  SequenceId rewardProgressSequence_ = 0;
};

}  // namespace zeno
