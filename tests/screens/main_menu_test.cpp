#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "save/game_save_data.h"
#include "save/player_name.h"
#include "save/settings_save_data.h"
#include "save/var.h"
#include "screens/menu_screen.h"
#include "screens/options_screen.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;

class MainMenuTest : public ScreensScene {
 protected:
  // The menu of the next race for a save at this point of the game.
  void MenuAt(int tutorialLevel, int overallLevel, bool bonus, int levelsThisSession = 0) {
    Load();
    Var::GameSaveData& save = Var::gameSaveData;
    save.levelPack.tutorialLevel = tutorialLevel;
    save.levelPack.overallLevel = overallLevel;
    save.transitionLevelActive = bonus;
    save.showedRateUs = true;
    save.Save();
    GameLogic::levelsCompletedInSession = levelsThisSession;
    ASSERT_TRUE(host->Reload());
    Run(60);
    ASSERT_TRUE(MenuScreen::IsOpen("MainMenu"));
  }

  // Boots the game again on the same data folder, as a player's next launch.
  void Restart() {
    const std::filesystem::path data = folder->path();
    host.reset();
    ZenoRallyInitializer::ResetStaticData();
    Var::gameSaveData = Var::GameSaveData();
    Var::settingsSaveData = SettingsSaveData();
    GameHost::Options options;
    options.seed = 3;
    options.servicesStartSeconds = 0;
    options.backend = devices.get();
    options.dataFolder = data;
    host = std::make_unique<GameHost>(options);
    ASSERT_TRUE(host->Boot());
    ASSERT_TRUE(host->RunToMainMenu());
    Run(5);
  }
};

// Which controls a save at each point of the game shows around the start button.
TEST_F(MainMenuTest, TheMenuShowsWhatTheProgressHasUnlocked) {
  struct Case {
    const char* what;
    int tutorialLevel, overallLevel;
    bool bonus;
    int sessionLevels;
    bool settings, advanced, letters, currency, hint;
  };
  for (const Case& c : std::vector<Case>{
           {"first tutorial", 0, 0, false, 0, false, false, false, false, true},
           {"level 2", 3, 2, false, 0, true, true, false, true, true},
           {"level 14", 3, 14, false, 0, true, true, true, true, true},
           {"bonus level", 3, 6, true, 0, true, false, false, false, true},
           {"fourth race of a session", 3, 6, false, 3, true, true, false, true, false},
       }) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(MenuAt(c.tutorialLevel, c.overallLevel, c.bonus, c.sessionLevels));
    EXPECT_EQ(Shown("SettingsButton"), c.settings);
    EXPECT_EQ(Shown("AdvancedContent"), c.advanced);
    EXPECT_EQ(Shown("LetterButton"), c.letters);
    EXPECT_EQ(Shown("Coins"), c.currency);
    EXPECT_EQ(Shown("RideHint"), c.hint);
    EXPECT_FALSE(Shown("DuelButton"));
    EXPECT_TRUE(Shown("StartButton"));
  }
  GameLogic::levelsCompletedInSession = 0;
}

// The four switches and the sensitivity, set on the settings screen, are saved, take effect at
// once and are still there at the next launch.
TEST_F(MainMenuTest, SettingsAreAppliedSavedAndKeptAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(MenuAt(3, 4, false));
  const SettingsSaveData before = Var::settingsSaveData;
  ASSERT_TRUE(canvas().Press("SettingsButton"));
  Run(40);
  ASSERT_TRUE(MenuScreen::IsOpen("OptionsScreen"));
  EXPECT_FALSE(MenuScreen::IsOpen("MainMenu"));
  for (const char* toggle : {"SoundButton", "MusicButton", "VibrationButton", "AutoThrottleButton"})
    ASSERT_TRUE(canvas().Press(toggle)) << toggle;
  EXPECT_EQ(Audio::SoundEnabled(), !before.audioEnabled);
  EXPECT_EQ(Audio::MusicEnabled(), !before.musicEnabled);
  EXPECT_EQ(The::player->autoThrottle, !before.autoThrottleEnabled);
  // The finger drags the slider to the far right: the most sensitive steering.
  auto* slider = canvas().FindShown("Track")->GetComponent<UiSlider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(1);
  EXPECT_FLOAT_EQ(The::player->steerSensitivity, Var::MAX_SENSITIVITY);
  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(40);
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));

  ASSERT_NO_FATAL_FAILURE(Restart());
  const SettingsSaveData& after = Var::settingsSaveData;
  EXPECT_EQ(after.audioEnabled, !before.audioEnabled);
  EXPECT_EQ(after.musicEnabled, !before.musicEnabled);
  EXPECT_EQ(after.vibrationsEnabled, !before.vibrationsEnabled);
  EXPECT_EQ(after.autoThrottleEnabled, !before.autoThrottleEnabled);
  EXPECT_FLOAT_EQ(after.steerSensitivity, Var::MAX_SENSITIVITY);
  EXPECT_EQ(Audio::SoundEnabled(), after.audioEnabled);
  EXPECT_EQ(The::player->autoThrottle, after.autoThrottleEnabled);
  EXPECT_FLOAT_EQ(The::player->steerSensitivity, Var::MAX_SENSITIVITY);
  // The ride hint follows the throttle: tap with it on, hold without.
  const auto* hint = canvas().FindShown("RideHint")->GetComponent<UiText>();
  EXPECT_EQ(hint->text(), after.autoThrottleEnabled ? "Tap to ride" : "Hold to ride");
}

// The default sensitivity's mark sits where the slider would stand for it: 1.25 at half the width.
TEST_F(MainMenuTest, TheDefaultMarkSitsAtTheDefaultSensitivity) {
  ASSERT_NO_FATAL_FAILURE(MenuAt(3, 4, false));
  ASSERT_TRUE(canvas().Press("SettingsButton"));
  Run(40);
  const float width = RectOf("SliderArea")->sizeDelta.x;
  EXPECT_FLOAT_EQ(RectOf("DefaultMarker")->anchoredPosition.x, 0.5f * width);
  for (const float s : {0.5f, 1.25f, 2.0f, 9.0f})
    EXPECT_FLOAT_EQ(OptionsScreen::SensitivityFor(OptionsScreen::SliderValueFor(s)),
                    std::clamp(s, Var::MIN_SENSITIVITY, Var::MAX_SENSITIVITY));
}

// A social page pays its gems once, even when the player comes back before they have landed.
TEST_F(MainMenuTest, ASocialPagePaysOnce) {
  ASSERT_NO_FATAL_FAILURE(MenuAt(3, 4, false));
  const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
  ASSERT_TRUE(canvas().Press("SettingsButton"));
  Run(40);
  ASSERT_TRUE(canvas().Press("StudioFacebookButton"));
  EXPECT_TRUE(Var::gameSaveData.brekkoFacebookVisited);
  ASSERT_TRUE(canvas().Press("BackButton"));
  Run(40);
  ASSERT_TRUE(canvas().Press("SettingsButton"));
  Run(400);
  canvas().Press("StudioFacebookButton");
  Run(400);
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gems, 25);
}

// The name typed into the settings is kept to the name rule and saved.
TEST_F(MainMenuTest, ThePlayersNameIsCleanedAndSaved) {
  ASSERT_NO_FATAL_FAILURE(MenuAt(3, 4, false));
  ASSERT_TRUE(canvas().Press("SettingsButton"));
  Run(40);
  auto* field = canvas().FindShown("NameField")->GetComponent<UiInputField>();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(canvas().Press("NameField"));
  field->SetText("<b>Ace</b>");
  field->EndEdit();
  EXPECT_EQ(Var::gameSaveData.playerName, "<b>Ace</b>");
  const auto* text = field->textComponent.get();
  EXPECT_FALSE(text->richText) << "a name is shown as typed, never as markup";
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Var::gameSaveData.playerName, "<b>Ace</b>");
}

TEST(PlayerNameRule, NamesAreCutCleanedAndNeverEmpty) {
  struct Case {
    std::string typed, kept;
  };
  for (const Case& c : std::vector<Case>{
           {"Ace", "Ace"},
           {"  Ace  ", "Ace"},
           {"A\tc\ne\x7f", "Ace"},
           {"Zoë", "Zoë"},
           {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
           {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"},
           {"Bad\xff\xfeUTF", "BadUTF"},
           {"\xe2\x80\xae"
            "evil",
            "evil"},
           {"", std::string(PlayerName::DEFAULT)},
           {" \t\n", std::string(PlayerName::DEFAULT)},
       })
    EXPECT_EQ(PlayerName::Clean(c.typed), c.kept) << c.typed;
}

}  // namespace
}  // namespace zeno
