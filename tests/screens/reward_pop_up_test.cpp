#include "screens/reward_pop_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "config/orvo_game_config.h"
#include "platform/scene/template.h"
#include "platform/storage/storage.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/menu_screen.h"
#include "screens_scene.h"

namespace zeno {
namespace {

using testing_support::ScreensScene;

class RewardPopUpTest : public ScreensScene {
 protected:
  RewardPopUp& PopUp() { return *MenuScreen::GetMenuScreen<RewardPopUp>(); }
  int Seconds(double s) { return static_cast<int>(s * 120); }
};

// The gem pouch: the claim button comes after a moment, a claim pays the pouch once and the pop-up
// closes by itself, giving the menu back.
TEST_F(RewardPopUpTest, TheGemPouchIsClaimedOnceAndThePopUpCloses) {
  Load();
  const double gems = Var::gameSaveData.GetCurrency(CurrencyType::Gems);
  PopUp().Setup(nullptr);
  Run(Seconds(0.5));
  EXPECT_FALSE(Shown("ClaimButton")) << "a tap meant for what was underneath could claim it";
  Run(Seconds(0.3));
  ASSERT_TRUE(canvas().Press("ClaimButton"));
  EXPECT_FALSE(canvas().Press("ClaimButton"));
  PopUp().ClaimReward();
  Run(Seconds(3.5));
  EXPECT_FALSE(MenuScreen::IsOpen("RewardPopUp"));
  EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
  EXPECT_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems) - gems,
            OrvoGameConfig::Current().menuAttentionButtonGemCount);
}

// A vehicle: unlocked once, equipped and saved the moment it is handed over, and taken off the
// advert list; claiming one already owned changes no list but still equips it.
TEST_F(RewardPopUpTest, AVehicleIsGrantedOnceEquippedAndSavedAtOnce) {
  Load();
  const ResourceManager& resources = *The::resources.get();
  ASSERT_FALSE(resources.allSkins.empty());
  const Template* vehicle = resources.allSkins.front();
  const std::string name = vehicle->name();
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    Var::GameSaveData& save = Var::gameSaveData;
    std::erase(save.unlockedVehicles, name);
    if (owned) save.unlockedVehicles.push_back(name);
    save.unlockedAdSkins = {name};
    save.currentSkinName = "Elsewhere";
    PopUp().Setup(vehicle);
    EXPECT_EQ(PopUp().rewardType(), RewardPopUp::RewardType::Item);
    Run(Seconds(0.8));
    ASSERT_TRUE(canvas().Press("ClaimButton"));
    Run(Seconds(0.6));
    // Already on disk, before the pop-up has closed.
    const nlohmann::json saved =
        nlohmann::json::parse(storage::ReadFile(folder->path() / "SaveData.json").value_or("{}"));
    EXPECT_EQ(saved.value("currentSkinName", ""), name);
    const auto count = [&](const char* list) {
      const auto& items = saved.value(list, nlohmann::json::array());
      return std::count(items.begin(), items.end(), name);
    };
    EXPECT_EQ(count("unlockedVehicles"), 1);
    EXPECT_EQ(count("unlockedAdSkins"), 0);
    Run(Seconds(4));
    EXPECT_FALSE(MenuScreen::IsOpen("RewardPopUp"));
  }
}

}  // namespace
}  // namespace zeno
