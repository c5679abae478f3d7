/*
 * Follows the letter game from race to race: letters found in a race are settled into the save, a
 * completed word starts a wait, and the wait ends by countdown or advert with a new word. The
 * tests set the race's counts by hand, open LettersScreen and press its buttons. Two clocks are at
 * work: Run moves frames and animations, while the countdown follows a calendar that moves only
 * when a test advances it. In the save, a collected count of -1 means that the player is waiting
 * for the next word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/orvo_game_config.h"
#include "pickups/pickup_hud.h"
#include "platform/scene/ref.h"
#include "platform/services/offline_game_services.h"
#include "platform/ui/ui_text.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/save_calendar_clock.h"
#include "save/var.h"
#include "screens/letter_ui.h"
#include "screens/letter_word_view.h"
#include "screens/letters_screen.h"
#include "screens/main_menu.h"
#include "screens/menu_screen.h"
#include "screens/watch_ad_button.h"
#include "screens_scene.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;
using State = GameLogic::GameState;

// A calendar that stands still until told to move, so that a five-minute wait can be tested in a
// few frames.
class SetCalendar final : public CalendarClock {
 public:
  // 1,800,000,000 seconds after the Unix epoch falls on 15 January 2027, the day LocalToday
  // returns. Change both together. Advance does not move that day.
  std::int64_t now = CalendarClock::UNIX_EPOCH_TICKS + 1'800'000'000LL * CalendarClock::TICKS_PER_SECOND;
  std::int64_t UtcNowTicks() override { return now; }
  std::chrono::year_month_day LocalToday() override {
    return std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{15}};
  }
  // The cast comes before the multiplication, so the product is worked out in 64 bits.
  void Advance(int seconds) { now += static_cast<std::int64_t>(seconds) * TICKS_PER_SECOND; }
};

class LettersTest : public ScreensScene {
 protected:
  void SetUp() override { Var::SetCalendarClock(&calendar); }
  // The scene is taken down first, while the calendar is still set. The pointer must then be
  // cleared, because the calendar is a member of this fixture and dies with it.
  void TearDown() override {
    ScreensScene::TearDown();
    Var::SetCalendarClock(nullptr);
  }
  // A player past the level where letters start, at the menu, with the first word given.
  void LoadPastTheLetterLevel() {
    Load();
    // Set after Load, on the save the scene is using. The frames below then give the menu time to
    // hand out the first word.
    Var::gameSaveData.levelPack.overallLevel = 20;
    // The rate-us question would take the menu's place.
    Var::gameSaveData.showedRateUs = true;
    Run(130);
  }
  template <class F>
  bool RunUntil(F done, double seconds) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frames. A limit of 0.3 seconds would allow 36 frames.
    for (int frame = 0; frame < seconds * 120; ++frame) {
      if (done()) return true;
      Run(1);
    }
    return done();
  }
  // The race ends having collected `letters`; true when they completed the word.
  bool FinishRaceWith(int letters) {
    // Writes the race's result straight into the game logic and settles it, without driving. The
    // current scene must therefore still be alive.
    GameLogic* logic = The::gameLogic.get();
    logic->collectedLetterCount = letters;
    logic->collectedLetterOnTrack = letters > 0;
    return LettersScreen::SettleRaceLetters();
  }
  void NextRace() {
    The::gameLogic->RestartScene(0);
    // ASSERT leaves only this function when it fails; the calling test goes on.
    ASSERT_TRUE(host->RunToMainMenu());
  }
  LettersScreen& Screen() { return *MenuScreen::GetMenuScreen<LettersScreen>(); }

  SetCalendar calendar;
};

// A word collected over three races: the third completes it and leads to the challenge screen,
// which marks the word, starts the wait, skips it for an advert and goes on to the next race.
TEST_F(LettersTest, AWordCompletedOverThreeRacesStartsTheWaitAndAnAdvertSkipsIt) {
  LoadPastTheLetterLevel();
  // A short advert keeps the wait for its reward well inside the three seconds allowed below.
  host->offlineServices()->SetAdSeconds(0.3);
  Var::GameSaveData& save = Var::gameSaveData;
  ASSERT_FALSE(save.currentLetterText.empty()) << "no word given at the menu";
  ASSERT_EQ(save.collectedLetterCharsCount, 0);
  const std::string word = save.currentLetterText;
  const int length = static_cast<int>(word.size());
  // The races bring 1, length - 2 and 1 letters, so three is the shortest word that gives each
  // race at least one. A word of five comes in as 1, 3 and 1.
  ASSERT_GE(length, 3);
  // More than one word, so that completing the first starts a wait instead of ending the
  // challenge.
  save.letterWordsToCollect = 3;

  ASSERT_FALSE(FinishRaceWith(1));
  NextRace();
  EXPECT_EQ(save.collectedLetterCharsCount, 1);
  ASSERT_FALSE(FinishRaceWith(length - 2));
  NextRace();
  EXPECT_EQ(save.collectedLetterCharsCount, length - 1);
  EXPECT_EQ(save.currentLetterText, word) << "the word changed between races";

  ASSERT_TRUE(FinishRaceWith(1)) << "the last letter did not complete the word";
  MenuScreen::Open(&Screen(), true);
  EXPECT_EQ(State(), State::LetterChallenge);
  EXPECT_TRUE(Screen().rewardScreen);
  EXPECT_EQ(The::gameLogic->collectedLetterCount, 0) << "the race's letters would count twice";
  // The count drops below zero once the screen has marked the word, which is how the save records
  // the wait.
  ASSERT_TRUE(RunUntil([&] { return save.collectedLetterCharsCount < 0; }, 4));
  EXPECT_EQ(save.collectedLetterWordsCount, 1);
  EXPECT_EQ(save.lastLetterCompletionTime, calendar.now);
  EXPECT_EQ(Screen().challenges.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return Shown("Timer"); }, 2));
  EXPECT_EQ(Screen().challenges[0]->look(), LettersScreenChallenge::Look::Completed);
  EXPECT_FALSE(LettersScreen::LetterChallengeAvailable());
  EXPECT_FALSE(save.IsLetterChallengeAvailable()) << "letters would spawn during the wait";
  const auto* timer = canvas().FindShown("Timer")->GetComponent<UiText>();
  EXPECT_EQ(timer->text(), "05:00");
  calendar.Advance(61);
  Run(130);
  // 61 of the 300 seconds are gone, leaving 239, or 3:59. The 130 frames before this give the
  // label more than a second to refresh.
  EXPECT_EQ(timer->text(), "03:59");

  ASSERT_TRUE(RunUntil([&] { return Shown("StartNowButton") && Screen().adButton->interactable; }, 3));
  // The way to decline appears separately from the advert button, so it gets a wait of its own.
  ASSERT_TRUE(RunUntil([&] { return Shown("NoThanksButton"); }, 2));
  EXPECT_EQ(Screen().challenges[1]->look(), LettersScreenChallenge::Look::ActiveDisabled);
  ASSERT_TRUE(canvas().Press("StartNowButton"));
  ASSERT_TRUE(RunUntil([&] { return save.collectedLetterCharsCount == 0; }, 3)) << "the advert gave no word";
  EXPECT_NE(save.currentLetterText, word);
  // A new word clears the completion time as well as the count, so no old wait is left to run out
  // later.
  EXPECT_EQ(save.lastLetterCompletionTime, 0);
  EXPECT_TRUE(save.IsLetterChallengeAvailable());
  ASSERT_TRUE(RunUntil([&] { return Shown("ContinueButton"); }, 2));
  // Watched, not compared by address: the next scene's object may be made where the last one was.
  const std::weak_ptr<LifeToken> before = The::gameLogic.watch();
  ASSERT_TRUE(canvas().Press("ContinueButton"));
  ASSERT_TRUE(host->RunToMainMenu());
  EXPECT_TRUE(before.expired() && The::gameLogic.get()) << "no next race";
  // Skipping the wait brings a new word but must not count as another completed one.
  EXPECT_EQ(save.collectedLetterWordsCount, 1);
  EXPECT_EQ(save.collectedLetterCharsCount, 0);
}

// From the menu during the wait: the countdown gives the next word when it runs out, and back
// returns to the menu's own state.
TEST_F(LettersTest, FromTheMenuTheCountdownGivesTheNextWordAndBackReturnsToTheMenu) {
  LoadPastTheLetterLevel();
  Var::GameSaveData& save = Var::gameSaveData;
  save.collectedLetterCharsCount = -1;
  // 290 of the 300 seconds have passed, so advancing the calendar by 10 brings the countdown
  // exactly to its end.
  save.lastLetterCompletionTime = calendar.now - 290 * CalendarClock::TICKS_PER_SECOND;
  const std::string word = save.currentLetterText;
  MenuScreen::Open(&Screen(), true);
  EXPECT_EQ(State(), State::LetterChallenge);
  EXPECT_FALSE(Screen().rewardScreen);
  ASSERT_TRUE(RunUntil([&] { return Shown("Timer"); }, 1));
  calendar.Advance(10);
  ASSERT_TRUE(RunUntil([&] { return save.collectedLetterCharsCount == 0; }, 3))
      << "the countdown gave no word";
  EXPECT_NE(save.currentLetterText, word);
  const std::string next = save.currentLetterText;
  // Twice the length of a wait. With a word in hand no countdown is running, so time passing must
  // change nothing.
  calendar.Advance(600);
  Run(250);
  EXPECT_EQ(save.currentLetterText, next) << "one countdown gave two words";

  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(60);
  EXPECT_EQ(State(), State::MainMenu);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_FALSE(MenuScreen::IsOpen("LettersScreen"));
}

// The last word of a challenge pays its gems once, moves the challenge on, and a second visit pays
// nothing more.
TEST_F(LettersTest, TheLastWordOfAChallengePaysItsPrizeOnce) {
  LoadPastTheLetterLevel();
  Var::GameSaveData& save = Var::gameSaveData;
  save.letterWordsToCollect = 2;
  // One word of two is done, so the word finished below is the last of the challenge.
  save.collectedLetterWordsCount = 1;
  const int length = static_cast<int>(save.currentLetterText.size());
  const double gems = save.GetCurrency(CurrencyType::Gems);
  ASSERT_TRUE(FinishRaceWith(length));
  // Without trick prizes the challenge pays its gems.
  if (ResourceManager* resources = The::resources.get()) resources->letterChallengePrizes.clear();
  MenuScreen::Open(&Screen(), true);
  ASSERT_TRUE(RunUntil([&] { return Shown("ContinueButton"); }, 8));
  EXPECT_EQ(Screen().continueButtonText->text(), "Claim");
  ASSERT_TRUE(canvas().Press("ContinueButton"));
  EXPECT_FALSE(canvas().Press("ContinueButton")) << "the prize could be claimed twice";
  ASSERT_TRUE(host->RunToMainMenu());
  // The gems are compared only after two more seconds, which leaves time for a payout that is
  // still flying.
  Run(240);
  const int prize = OrvoGameConfig::Current().letterGameGemReward * 2;
  EXPECT_EQ(save.GetCurrency(CurrencyType::Gems), gems + prize);
  // Claiming moves to the next level and sets both word counts back to 0, so nothing is left to
  // claim on the second visit.
  EXPECT_EQ(save.letterGameLevel, 1);
  EXPECT_EQ(save.collectedLetterWordsCount, 0);
  EXPECT_EQ(save.letterWordsToCollect, 0);

  MenuScreen::Open(&Screen(), true);
  Run(300);
  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(240);
  EXPECT_EQ(save.GetCurrency(CurrencyType::Gems), gems + prize);
}

// A letter picked up in the race shows the word over the place text, lights its tile and slides away.
TEST_F(LettersTest, TheRaceWordShowsTheCollectedLetterAndHidesAgain) {
  LoadPastTheLetterLevel();
  ASSERT_TRUE(host->StartRace());
  Var::gameSaveData.collectedLetterCharsCount = 1;
  // One letter is already in the save and one was found in this race, two in all. Tiles count from
  // 0, so tiles 0 and 1 are lit and tile 2 is not.
  The::gameLogic->collectedLetterCount = 1;
  engine().context().Get<PickupHud>().CollectLetter();
  LetterUI& letters = *ui().letters.get();
  EXPECT_TRUE(letters.shown());
  Run(150);
  EXPECT_EQ(letters.word->word(), Var::gameSaveData.currentLetterText);
  EXPECT_TRUE(letters.word->Lit(1));
  EXPECT_FALSE(letters.word->Lit(2));
  // Together with the frames above this makes 450, or 3.75 seconds, after which the word must have
  // slid away by itself.
  Run(300);
  EXPECT_FALSE(letters.shown());
}

// Needs no scene, only static functions and data. Times below zero show as 00:00, and hours appear
// only when there are some: 3725 seconds are 1 hour, 2 minutes and 5 seconds.
TEST(LettersRulesTest, CountdownsAndUnplayableLists) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (const Case& c :
       std::vector<Case>{{300, "05:00"}, {59, "00:59"}, {0, "00:00"}, {-5, "00:00"}, {3725, "1:02:05"}})
    EXPECT_EQ(LettersScreen::FormatCountdown(c.seconds), c.text) << c.seconds;

  ZenoRallyInitializer::ResetStaticData();
  // Words are put into capitals, and those with a space, a letter outside A to Z or no letters at
  // all are dropped. That leaves two of the five.
  ZenoRallyInitializer::GatherLetterGameWords(R"({"Items":["ollie","KICK FLIP","CAFÉ","","TURBO"]})");
  ASSERT_TRUE(ZenoRallyInitializer::letterGameWords.has_value());
  EXPECT_EQ(*ZenoRallyInitializer::letterGameWords, (std::vector<std::string>{"OLLIE", "TURBO"}));
  ZenoRallyInitializer::letterGameDifficulty = std::vector<int>{};
  Var::GameSaveData save;
  // A level far past the start of the letter game, so the empty list of lengths is what makes the
  // answer false.
  save.levelPack.overallLevel = 100;
  EXPECT_FALSE(save.IsLetterChallengeAvailable()) << "no challenge lengths, yet letters would spawn";
  EXPECT_FALSE(LettersScreen::LetterChallengeAvailable());
  // The word and difficulty lists are static, so they are reset to keep them from reaching the
  // tests that run after this one.
  ZenoRallyInitializer::ResetStaticData();
}

}  // namespace
}  // namespace zeno
