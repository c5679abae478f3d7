/*
 * Plays the HUD and currency widgets in a whole loaded scene and checks what a player would see
 * and what ends up in the save. Each test calls Load() first, then acts through ui(), canvas() or
 * the race HUD, and steps time with Run, where 120 frames make a second. Animations and payouts
 * move only in those steps, so the frame counts between an action and its check are part of the
 * test. The save, the pending payouts, the time scale and the low-end device flag are static state
 * that reaches beyond a single widget.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/localized_text.h"
#include "localization/orvo_localized_text.h"
#include "platform/math/number_suffix.h"
#include "platform/time/time.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "racers/race_hud.h"
#include "racers/race_logic.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/coin_add_effect.h"
#include "screens/currency_ui.h"
#include "screens/environment_progression_hud_ui.h"
#include "screens/hud_ui.h"
#include "screens/in_game_screen.h"
#include "screens/interactivity_blocker.h"
#include "screens/key_indicator.h"
#include "screens/keys_ui.h"
#include "screens/text_char_position.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;

class HudAndCurrencyTest : public ScreensScene {
 protected:
  double Coins() { return Var::gameSaveData.GetCurrency(CurrencyType::Coins); }
  // Reads the balance back from the file on disk, so a payout credited only in memory does not
  // pass. An entry without a currencyType counts as -1 and is passed over, and with no coin entry
  // the result is 0.
  double SavedCoins() {
    std::ifstream in(folder->path() / "SaveData.json");
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    for (const auto& c : save.value("currency", nlohmann::json::array()))
      if (c.value("currencyType", -1) == 0) return c.value("amount", 0.0);
    return 0;
  }
};

// Of the 100 coins, 40 travel as icons and the other 60 are added in one lump, so a large payout
// does not fill the canvas with objects.
TEST_F(HudAndCurrencyTest, APayoutFliesAtMostFortyIconsAndEndsWhollyCreditedAndSaved) {
  Load();
  CurrencyUI& currency = *ui().currency;
  const double before = Coins();
  currency.PlayCurrencyAnimation(CurrencyType::Coins, 100, {540, 900, 0}, false, 0, true);
  Run(1);
  EXPECT_EQ(CurrencyUI::PendingPayout(CurrencyType::Coins), 100);
  int most = 0;
  for (int frame = 0; frame < 120 * 3; ++frame) {
    // One frame has already run before the loop, so the check at frame 100 comes after 102 frames
    // (0.85 s) and the one at 125 after 127 frames (1.06 s), on either side of the one-second
    // mark.
    Run(1);
    // The sixty beyond the icons are added a second in.
    if (frame == 100) {
      // The bound holds however many icons have landed by now, since all of them together carry
      // only 40.
      EXPECT_LT(Coins(), before + 60);
    }
    if (frame == 125) {
      EXPECT_GE(Coins(), before + 60);
    }
    int flying = 0;
    // Icons are counted as direct children of the canvas object, by name. Parenting them elsewhere
    // or renaming them would make this count 0.
    for (Transform* child : canvas().gameObject().transform().children())
      if (child->gameObject().name() == "Flying Currency") ++flying;
    most = std::max(most, flying);
  }
  EXPECT_LE(most, CurrencyUI::MAX_FLYING_ICONS);
  // Without a lower bound, a payout that flew hardly any icons would still pass the limit above.
  EXPECT_GT(most, CurrencyUI::MAX_FLYING_ICONS / 2);
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(CurrencyUI::PendingPayout(CurrencyType::Coins), 0);
  EXPECT_EQ(SavedCoins(), before + 100) << "the landed payout was not saved";
  EXPECT_EQ(canvas().FindShown("Flying Currency"), nullptr) << "an icon never landed";
  // The balance popped as icons landed and shrank back, never past its limit.
  const auto* text = currency.coinsText.get();
  EXPECT_LE(UiBuilder::RectOf(*text).localScale.x, CurrencyUI::POP_LIMIT);
  EXPECT_EQ(text->text(), GetNumberWithSuffix(Coins()));

  // Nothing to pay flies nothing and credits nothing.
  currency.PlayCurrencyAnimation(CurrencyType::Gems, 0, {540, 900, 0}, false, 0, true);
  Run(60);
  EXPECT_EQ(canvas().FindShown("Flying Currency"), nullptr);
  EXPECT_EQ(CurrencyUI::PendingPayout(CurrencyType::Gems), 0);
}

TEST_F(HudAndCurrencyTest, CurrencyStillFlyingWhenTheSceneReloadsIsCreditedAndSaved) {
  Load();
  const double before = Coins();
  // 25 is below the icon limit, so the whole amount is in the air and no lump sum takes part.
  ui().currency->PlayCurrencyAnimation(CurrencyType::Coins, 25, {540, 900, 0}, false, 0, true);
  Run(20);
  ASSERT_GT(CurrencyUI::PendingPayout(CurrencyType::Coins), 0) << "landed too soon to show the fault";
  ASSERT_TRUE(host->Reload());
  // Checked with no frames run in between: the reload itself must settle what was pending, because
  // the icons that carried it go with the old scene.
  EXPECT_EQ(Coins(), before + 25);
  EXPECT_EQ(CurrencyUI::PendingPayout(CurrencyType::Coins), 0);
  EXPECT_EQ(SavedCoins(), before + 25);
  // The new scene's sequences pay nothing twice.
  Run(240);
  EXPECT_EQ(Coins(), before + 25);
}

TEST_F(HudAndCurrencyTest, KeySlotsShowTheCountAndAFlyingKeyLandsInAValidSlot) {
  Load();
  ASSERT_TRUE(host->StartRace());
  KeysUI& keys = *ui().keys;
  ASSERT_EQ(keys.keyIndicators.size(), 3u);
  // 7 is more than the three slots can show and must simply light them all.
  for (int count : {0, 1, 3, 7}) {
    Var::gameSaveData.keyCount = count;
    keys.RefreshKeys();
    for (size_t i = 0; i < keys.keyIndicators.size(); ++i) {
      const KeyIndicator& slot = *keys.keyIndicators[i];
      EXPECT_EQ(slot.active->gameObject().activeSelf(), static_cast<int>(i) < count)
          << count << " keys, slot " << i;
      // The empty-slot picture stays on even under a lit key; only the active picture is switched.
      EXPECT_TRUE(slot.inActive->gameObject().activeSelf());
    }
  }
  Var::gameSaveData.keyCount = 3;
  // Only 2 is a real slot here. -4 and 9 lie outside the three indicators and must still end in a
  // landing, not in an index out of range.
  for (int keyID : {-4, 2, 9}) {
    keys.PlayKeyAddAnimation(The::player->transform().position(), keyID);
    Run(180);
    EXPECT_EQ(keys.animatedKeyObject(), nullptr) << "the key of slot " << keyID << " never landed";
  }
  EXPECT_EQ(keys.keyIndicators.back()->animator->lastTrigger(), "Collect");
}

TEST_F(HudAndCurrencyTest, GainPopUpsReplaceTheirOwnCurrencyAndShowTheWholeAmount) {
  Load();
  ASSERT_TRUE(host->StartRace());
  RaceHud& hud = engine().context().Get<RaceHud>();
  InGameScreen& screen = *ui().ingameScreen;
  // The fraction is cut off, not rounded: 12.9 shows as +12, not +13.
  hud.CreateCurrencyAddEffect(12.9, CurrencyType::Coins);
  Run(2);
  CoinAddEffect* first = screen.currentCoinAddEffectDictionary[CurrencyType::Coins].get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text->text(), "+12");
  hud.CreateCurrencyAddEffect(3, CurrencyType::Coins);
  // Pop-ups are kept per currency, so the gem gain must leave the coin pop-up in place.
  hud.CreateCurrencyAddEffect(1, CurrencyType::Gems);
  Run(2);
  CoinAddEffect* second = screen.currentCoinAddEffectDictionary[CurrencyType::Coins].get();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->text->text(), "+3");
  // The replaced pop-up still exists here, two frames later, because it plays its way out before
  // it goes.
  EXPECT_EQ(first->anim->lastTrigger(), InGameScreen::DISAPPEAR_TRIGGER);
  EXPECT_EQ(screen.currentCoinAddEffectDictionary[CurrencyType::Gems]->icon->icon, UiIcon::Gem);
  // The race's own gains come and go meanwhile; this one leaves by itself.
  const Ref<CoinAddEffect> shown(second);
  Run(120 * 3);
  EXPECT_EQ(shown.get(), nullptr) << "a gain stayed up";

  ZenoRallyInitializer::badDevice = true;
  CoinAddEffect* before = screen.currentCoinAddEffectDictionary[CurrencyType::Coins].get();
  // On a low-end device no pop-up is made, so the entry for coins must stay exactly what it was,
  // be it null or a gain from the race.
  hud.CreateCurrencyAddEffect(5, CurrencyType::Coins);
  EXPECT_EQ(screen.currentCoinAddEffectDictionary[CurrencyType::Coins].get(), before)
      << "a pop-up on a low-end device";
}

TEST_F(HudAndCurrencyTest, PlaceTextShowsOnlyKnownPlacesAndTheStripItsStages) {
  Load();
  // Places count from 1, so 0, negative numbers and places beyond the list all give an empty text.
  EXPECT_EQ(HudUI::PlaceTextFor(0), "");
  EXPECT_EQ(HudUI::PlaceTextFor(-1), "");
  EXPECT_EQ(HudUI::PlaceTextFor(1000), "");
  EXPECT_EQ(HudUI::PlaceTextFor(1), The::raceLogic->placeStrings.front());

  EnvironmentProgressionHudUI& strip = *ui().environmentProgressionHud;
  Var::gameSaveData.levelPack.tutorialLevel = 1;
  strip.Show(5, 0);
  strip.Show(7, 3);  // built once: later calls only show it again
  // Five stages and the final one make six markers. Had the second call built the strip again, its
  // 7 and 3 would show in the count and the colours.
  ASSERT_EQ(strip.envProgressionLevels().size(), 6u);
  // The markers stand 95 apart and centred on zero: -237.5 + 95 * i, which ends at 237.5 for i =
  // 5.
  const std::vector<float> xs = {-237.5f, -142.5f, -47.5f, 47.5f, 142.5f, 237.5f};
  for (size_t i = 0; i < xs.size(); ++i) {
    const EnvironmentProgressionLevel& marker = *strip.envProgressionLevels()[i];
    EXPECT_FLOAT_EQ(marker.rectTransform->anchoredPosition.x, xs[i]);
    EXPECT_EQ(marker.image->color, i == 0 ? marker.completeColor : marker.incompleteColor) << i;
  }
  EXPECT_EQ(strip.envProgressionLevels().back()->gameObject().name(), "FinalLevel");
  ASSERT_TRUE(host->StartRace());
  EXPECT_FALSE(strip.gameObject().activeSelf()) << "the strip stays over the race";
}

TEST_F(HudAndCurrencyTest, ATimedBlockerLiftsWhilePausedAndOverlappingOnesLiftWithTheLast) {
  Load();
  GameUI& manager = ui();
  InteractivityBlocker& blocker = *manager.interactivityBlocker;
  // With the scale at 0 scaled time stands still, so the blockers can only lift if they count real
  // time.
  Time::SetTimeScale(0);
  manager.ShowInteractivityBlocker(0.5f, "", 0.0f);
  EXPECT_TRUE(blocker.shown());
  EXPECT_FALSE(canvas().Press("StartButton")) << "the blocker let a press through";
  Run(30);
  manager.ShowInteractivityBlocker(1.0f, "Wait", 0.5f);
  // Now 80 frames (0.67 s) have passed. The first blocker ended at 0.5 s; the second, asked for at
  // 0.25 s for one second, lasts until 1.25 s. The next 90 frames lead to 1.42 s, past both.
  Run(50);  // the first one is over, the second is not
  EXPECT_TRUE(blocker.shown());
  Run(90);
  EXPECT_FALSE(blocker.shown()) << "a blocker stayed up while the game was paused";
  Time::SetTimeScale(1);
  EXPECT_TRUE(canvas().Press("StartButton"));
}

TEST_F(HudAndCurrencyTest, FillUpCoversTheLettersUpToItsValue) {
  Load();
  UiRect& root = canvas().root();
  UiText& word = UiBuilder::Text(root, "Word", "ZENOS", 80, UiStyle::INK);
  TextCharPosition& chars = word.gameObject().AddComponent<TextCharPosition>();
  chars.text = &word;
  UiImage& image = UiBuilder::Image(UiBuilder::RectOf(word), "Fill", UiImage::Shape::Rect, UiStyle::PRIMARY);
  TextCharFillUp& fill = word.gameObject().AddComponent<TextCharFillUp>();
  fill.fillUpImage = &UiBuilder::RectOf(image);
  fill.charPosition = &chars;
  // Two whole letters and half of the third.
  fill.value = 2.5f;
  // A headless canvas builds no glyphs; set the text the way drawing a frame would.
  const auto draw = [&] {
    canvas().UpdateLayout();
    const UiRect& box = UiBuilder::RectOf(word);
    word.Rebuild(box.localMin(), box.localMax());
    // The components measure the glyphs in their own updates, so frames must run after the
    // rebuild.
    Run(2);
  };
  draw();
  ASSERT_EQ(chars.charLocalPoints.size(), 5u);
  const auto& r = chars.charLocalPoints;
  const UiRect& covered = UiBuilder::RectOf(image);
  EXPECT_FLOAT_EQ(covered.anchoredPosition.x, r[0].xMin);
  // The width runs from the left edge of the first letter to the left edge of the third, plus half
  // the third's width. Gaps between letters are thereby included.
  EXPECT_NEAR(covered.sizeDelta.x, r[2].xMin - r[0].xMin + 0.5f * r[2].width(), 1e-3f);
  // Rich text is not measured.
  const int version = chars.listVersion;
  word.SetText("<b>ZENOS</b>");
  draw();
  EXPECT_TRUE(chars.charLocalPoints.empty());
  // The version rises even when the list becomes empty, so a reader that compares versions notices
  // that the old points are gone.
  EXPECT_GT(chars.listVersion, version);
}

// The localised-label components write into the UI's own text widget, with their case changes.
TEST_F(HudAndCurrencyTest, LocalisedLabelsFillTheTextWidgetBesideThem) {
  Load();
  UiRect& root = canvas().root();
  UiText& service = UiBuilder::Text(root, "ServiceLabel", "", 40, UiStyle::INK);
  OrvoLocalizedText& orvo = service.gameObject().AddComponent<OrvoLocalizedText>();
  orvo.key = "levelX";
  orvo.textTransformation = TextTransformation::ToUpper;
  UiText& own = UiBuilder::Text(root, "OwnLabel", "", 40, UiStyle::INK);
  LocalizedText& table = own.gameObject().AddComponent<LocalizedText>();
  table.key = "tryAgain";
  table.textTransformation = TextTransformation::ToLower;
  // The table label fills itself within these frames, while the other one is given its argument by
  // UpdateText below.
  Run(2);
  EXPECT_EQ(own.text(), "try again");
  orvo.UpdateText("7");
  EXPECT_EQ(service.text(), "LEVEL 7");
}

}  // namespace
}  // namespace zeno
