#pragma once

#include <string>
#include <vector>

#include "platform/random/random.h"
#include "platform/scene/ref.h"
#include "save/save_currency_type.h"
#include "screens/chest_prize_draw.h"
#include "screens/menu_screen.h"

namespace zeno {

class ChestGameScreen;
class KeyIndicator;
class Template;
class UiAnimator;
class UiButton;
class UiImage;
class UiRect;
class UiText;
class WatchAdButton;

// One chest of the grid: a tap opens it with a key, or it resists when there is none.
class ChestButton : public Component {
 public:
  static constexpr const char* OPEN_TRIGGER = "Open";
  static constexpr const char* ATTENTION_TRIGGER = "Attention";
  static constexpr const char* RESIST_TRIGGER = "Resist";
  static constexpr const char* POP_TRIGGER = "Pop";

  struct Rewards {
    Ref<UiRect> currency;
    Ref<UiText> currencyAmount;
    Ref<UiRect> bestItemPreview;
    Ref<UiText> bestItemName;
  };

  Ref<ChestGameScreen> screen;
  Ref<UiAnimator> chestAnimator;
  Ref<UiAnimator> prizeAnimator;
  Ref<UiAnimator> needKeyAnimator;
  Ref<UiRect> chestObject;
  Ref<UiRect> prizeObject;
  // The light of an opened chest.
  Ref<UiRect> glow;
  std::vector<Ref<UiImage>> currencyIcons;
  Rewards rewards;
  bool opened = false;
  // What came out of it, for the race lines and tests.
  ChestPrizeType prize = ChestPrizeType::Coins;
  double amount = 0;

  void OpenChestButton();
  // Closed, empty and hidden prize.
  void ResetChest();
  void ShowCurrency(ChestPrizeType type, double shownAmount);
};

// After a race that brought the third key: three keys open three of nine chests, which hold coins,
// gems or the main prize (a skin not yet owned, else a big coin pouch). Two more tries of three
// keys can be had for adverts. The odds are drawn when the screen opens (ChestPrizeDraw).
class ChestGameScreen : public MenuScreen {
 public:
  using ChestPrizeType = zeno::ChestPrizeType;
  static constexpr const char* INTRO_TRIGGER = "Intro";
  static constexpr const char* INTRO_SCREEN_CLOSE_TRIGGER = "IntroScreenClose";
  static constexpr const char* BIG_REWARD_CLOSE_TRIGGER = "Close";
  static constexpr const char* ATTENTION_TRIGGER = "Attention";
  static constexpr const char* MORE_KEYS_PLACEMENT = "ad_rewarded_chest_game_keys";
  static constexpr const char* CONTINUE_PLACEMENT = "ad_interstitial_level_completed_continue";
  // Coins a chest holds when the amounts from game data are missing.
  static constexpr int FALLBACK_COIN_AMOUNT = 50;

  std::vector<Ref<ChestButton>> chestButtons;
  std::vector<Ref<KeyIndicator>> keyIndicators;
  std::vector<Ref<KeyIndicator>> introScreenKeyIndicators;
  Ref<UiButton> continueButton;
  Ref<WatchAdButton> moreKeysButton;
  Ref<UiAnimator> moreKeysButtonAnimator;
  Ref<UiButton> noThanksButton;
  Ref<UiButton> claimButton;
  Ref<UiButton> getRewardButton;
  Ref<UiRect> introScreen;
  Ref<UiAnimator> introAnimator;
  Ref<UiRect> chooseChest;
  Ref<UiRect> bigReward;
  Ref<UiAnimator> bigRewardAnimator;
  Ref<UiRect> bigRewardCurrency;
  Ref<UiText> bigRewardHeader;
  Ref<UiRect> bigRewardPreview;
  Ref<UiText> bigRewardPreviewName;
  Ref<UiText> bigRewardCurrencyText;
  Ref<UiRect> bestRewardPreview;
  Ref<UiText> bestRewardName;
  Ref<UiImage> bestRewardIcon;
  Ref<UiRect> grid;
  Ref<UiAnimator> tooltipAnimator;
  Ref<UiText> keysLeftText;
  float keyDelay = 0.1f;

  int keyCount = ChestPrizeDraw::KEYS_PER_TRY;
  ChestPrizeDraw draw;
  std::vector<int> currentAmount;
  const Template* skinToWin = nullptr;
  bool skinIsVehicle = false;
  bool canOpenChests = false;
  double coinsWonAmount = 0;
  bool firstAdWatched = false;
  bool secondAdWatched = false;
  // What this visit paid out, for the race lines.
  double coinsWon = 0;
  int gemsWon = 0;
  std::string mainPrizeWon;
  bool leaving = false;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;

  // --- buttons
  void GetRewardButton();
  void ClaimRewardButton();
  void ContinueButton();
  void NoThanksButton();
  void MoreKeysAdButton();
  void OpenChest(ChestButton& chest);

  // The odds' own generator, seeded from the shared one without drawing from it, so a chest game
  // never changes how the next race is built.
  RandomStream& random() { return random_; }
  int OpenedChests() const;
  int ClosedChests() const;
  // The interface's part of the game: whether the screen is up and waiting for a tap.
  bool bigRewardShown() const;
  // Coins of the big coin pouch, raised by the coin bonus.
  static double BigCoinAmount();

 private:
  void BuildPrizeBag();
  void SetShown(const Ref<UiRect>& rect, bool shown);
  void SetShown(UiButton* button, bool shown);
  void StartChestAttention();
  void StopChestAttention();
  void GiveCoins(ChestButton& chest);
  void GiveGems(ChestButton& chest);
  void GiveMainPrize(ChestButton& chest, ChestPrizeType prize);
  void UnlockSkin();
  void Leave();
  Task IntroSequence();
  Task OpenSequence();
  Task GridAppear();
  Task ChestAttention();
  Task ResistSequence(Ref<ChestButton> chest);
  Task PrizeSequence(Ref<ChestButton> chest);
  Task FlyCurrency(Ref<ChestButton> chest, CurrencyType type, double whole);
  Task BigRewardSequence(ChestPrizeType prize);
  Task ClaimSequence();
  Task ShowEndScreenButtons(bool afterClaim);
  Task ShowKeys();

  RandomStream random_;
  SequenceId gridAppear_ = 0;
  SequenceId endButtons_ = 0;
  SequenceId attention_ = 0;
  bool attentionRunning_ = false;
};

}  // namespace zeno
