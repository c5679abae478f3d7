/*
 * Checks the rules that decide who gets an item and how it reaches the save: advert unlocks,
 * lookups and random draws by name or category, granting, buying, and the queue of race prizes.
 * The lookups and Inventory calls take no registry argument, so the fixtures first put a
 * ResourceManager into an engine and fill its lists with templates. Granting and buying change the
 * global record Var::gameSaveData, and Saved() reads the file back so that memory and disk can be
 * compared. The unlock rules need none of this, since they are handed their own record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/storage/storage.h"
#include "racers/inventory_item.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "registry/resource_manager.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;
using Kind = InventoryItem::Kind;

// Fields without a parameter here, such as category or currencyType, keep their defaults until a
// test sets them on the returned item.
InventoryItem Item(std::string name, Kind kind, Condition condition, Unlock unlock, int price = 100) {
  InventoryItem item;
  item.name = std::move(name);
  item.kind = kind;
  item.unlockCondition = condition;
  item.unlockType = unlock;
  item.price = price;
  return item;
}

// Counts rather than searches, so an item recorded twice shows up as 2 instead of passing as
// owned.
size_t Count(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<size_t>(std::count(list.begin(), list.end(), name));
}

// Every rule of the advert unlock, in its order, over the state that decides it.
TEST(InventoryItemTest, AdvertUnlockFollowsItsRulesInOrder) {
  struct Case {
    const char* what;
    Condition condition;
    Unlock unlock;
    // For an AfterLevel item this number is the level needed, not a cost: price 12 stays locked at
    // level 11 and unlocks at level 12.
    int price;
    int level;
    bool prizeOffered;  // the name is in unlockedAdSkins
    bool trickOwned;    // the name is in unlockedTricks
    bool unlocked;
  };
  // Rows set the state that must not matter against the expected answer. The race prize not yet
  // reached has level 99 and an owned trick, yet stays locked because its name is missing from
  // unlockedAdSkins; the challenge trick won has level 0 and no prize offered, yet unlocks.
  const std::vector<Case> cases{
      {"a bought item never", Condition::Currency, Unlock::AfterLevel, 0, 50, true, true, false},
      {"a free item never", Condition::Free, Unlock::AlwaysUnlocked, 0, 50, true, true, false},
      {"an advert item without a condition at once", Condition::Ad, Unlock::AlwaysUnlocked, 100, 0, false,
       false, true},
      {"below its level", Condition::Ad, Unlock::AfterLevel, 12, 11, true, true, false},
      {"at its level", Condition::Ad, Unlock::AfterLevel, 12, 12, false, false, true},
      {"above its level", Condition::Ad, Unlock::AfterLevel, 12, 30, false, false, true},
      {"a race prize not yet reached", Condition::Ad, Unlock::AfterXpLevel, 0, 99, false, true, false},
      {"a race prize reached", Condition::Ad, Unlock::AfterXpLevel, 0, 0, true, false, true},
      {"a challenge trick not won", Condition::Ad, Unlock::Challenge, 0, 99, true, false, false},
      {"a challenge trick won", Condition::Ad, Unlock::Challenge, 0, 0, false, true, true},
  };
  for (const Case& c : cases) {
    Var::GameSaveData save;
    const InventoryItem item = Item("Thing", Kind::Trick, c.condition, c.unlock, c.price);
    save.levelPack.overallLevel = c.level;
    // Both lists start empty whatever a new record holds, so the two flags of the row alone decide
    // whether the name is in them.
    save.unlockedAdSkins.clear();
    save.unlockedTricks.clear();
    if (c.prizeOffered) save.unlockedAdSkins.push_back("Thing");
    if (c.trickOwned) save.unlockedTricks.push_back("Thing");
    EXPECT_EQ(item.IsUnlocked(save), c.unlocked) << c.what;
  }
}

// The registry's lists, with lookups by name and draws that only pick what fits and never index an
// empty selection.
class InventoryRegistryTest : public testing::Test {
 protected:
  // The reference is taken from the engine while the fixture is built, so engine has to stay
  // declared above resources.
  InventoryRegistryTest() : resources(engine.CreateObject("Resources").AddComponent<ResourceManager>()) {}

  const Template* Add(ResourceManager::TemplateList& list, InventoryItem item) {
    // The name is copied out first because item is moved from in the call below, and its own name
    // could be gone by the time it is read.
    const std::string name = item.name;
    templates.emplace_back(
        name, [](GameObject&) {}, std::move(item));
    list.push_back(&templates.back());
    return &templates.back();
  }

  Engine engine;
  ResourceManager& resources;
  // A deque keeps its elements in place when it grows at the end. The registry lists and the tests
  // hold pointers to these templates, which a growing vector would leave dangling.
  std::deque<Template> templates;
};

TEST_F(InventoryRegistryTest, LookupsAndDrawsPickOnlyWhatFits) {
  InventoryItem board = Item("Board", Kind::PawnSkin, Condition::Free, Unlock::AlwaysUnlocked);
  board.category = PawnSkin::VehicleCategory::Board;
  InventoryItem rocket = Item("Rocket", Kind::PawnSkin, Condition::Currency, Unlock::AlwaysUnlocked);
  rocket.category = PawnSkin::VehicleCategory::Wacky;
  rocket.onlyForPlayer = true;
  rocket.usedForBoss = true;
  const Template* boardTemplate = Add(resources.allSkins, board);
  const Template* rocketTemplate = Add(resources.allSkins, rocket);

  EXPECT_EQ(PawnSkin::GetPawnSkin("Rocket"), rocketTemplate);
  EXPECT_EQ(PawnSkin::GetPawnSkin("Nothing"), nullptr);
  EXPECT_EQ(CharSkin::GetCharSkin("Board"), nullptr) << "a vehicle's name is no rider";
  // One draw could be right by luck. If a broken filter picked either vehicle equally often,
  // twenty correct draws in a row would happen about once in a million runs.
  for (int draw = 0; draw < 20; ++draw) {
    EXPECT_EQ(PawnSkin::GetRandomPawnSkin(), boardTemplate)
        << "an opponent got a vehicle only for the player";
    EXPECT_EQ(PawnSkin::GetRandomBossPawnSkin(), rocketTemplate);
    EXPECT_EQ(PawnSkin::GetPawnSkin(PawnSkin::VehicleCategory::Wacky), rocketTemplate);
  }
  // No Kart was added, so the selection is empty and the draw has to answer null instead of
  // indexing into it.
  EXPECT_EQ(PawnSkin::GetPawnSkin(PawnSkin::VehicleCategory::Kart), nullptr);
  EXPECT_EQ(CharSkin::GetRandomBossCharSkin(), nullptr) << "no rider is for bosses";
  EXPECT_EQ(Emote::GetEmote("DefaultEmote"), nullptr);
}

// Granting, buying and the prize queue on a saved progress file.
class InventoryGrantTest : public InventoryRegistryTest {
 protected:
  InventoryGrantTest() : folder("zeno-inventory") {}

  // The save file as written, read back; the record in memory stays as it is.
  static Var::GameSaveData Saved() {
    // ApplyDataString works on the global record, so that record is set aside, overwritten with
    // the file's text, copied out and put back.
    const Var::GameSaveData inMemory = Var::gameSaveData;
    std::optional<std::string> text = storage::ReadFile(Var::gameSaveData.SavePath());
    EXPECT_TRUE(text.has_value());
    // Without a file the expectation above has already failed the test, and what comes back is
    // just the record in memory.
    if (text) Var::gameSaveData.ApplyDataString(*text);
    Var::GameSaveData read = Var::gameSaveData;
    Var::gameSaveData = inMemory;
    return read;
  }

  testing_support::FreshSaveFolder folder;
};

TEST_F(InventoryGrantTest, GrantingEquipsRecordsOnceAndSaves) {
  const Template* rider =
      Add(resources.allCharSkins, Item("Diver", Kind::CharSkin, Condition::Free, Unlock::AlwaysUnlocked));
  const Template* trick =
      Add(resources.allTricks, Item("Loop", Kind::Trick, Condition::Ad, Unlock::Challenge));
  const Template* pouch =
      Add(resources.rewardItems, Item("CoinPouch", Kind::Currency, Condition::Free, Unlock::AlwaysUnlocked));
  // Refers to the global record itself. Saved() assigns into that same object, so the reference
  // stays good across its calls.
  Var::GameSaveData& save = Var::gameSaveData;

  ASSERT_TRUE(Inventory::Grant(rider));
  ASSERT_TRUE(Inventory::Grant(rider)) << "an owned item is equipped again";
  EXPECT_EQ(Count(save.unlockedCharSkins, "Diver"), 1u);
  EXPECT_EQ(save.currentCharSkinName, "Diver");
  EXPECT_EQ(Saved().currentCharSkinName, "Diver") << "the grant did not write the save";

  // Taken before the trick is granted, to prove that the grant leaves the equipped emote alone.
  const std::string emote = save.currentEmoteName;
  ASSERT_TRUE(Inventory::Grant(trick));
  EXPECT_EQ(Count(Saved().unlockedTricks, "Loop"), 1u);
  EXPECT_EQ(save.currentEmoteName, emote) << "a trick has no equipped choice";
  EXPECT_FALSE(Inventory::Grant(pouch)) << "a currency prize is paid by its screen, not owned";
  EXPECT_FALSE(Inventory::Grant(nullptr));
}

TEST_F(InventoryGrantTest, BuyingTakesThePriceAndGrantsInOneWrite) {
  InventoryItem kart = Item("Kart", Kind::PawnSkin, Condition::Currency, Unlock::AlwaysUnlocked, 1500);
  kart.currencyType = CurrencyType::Gems;
  const Template* kartTemplate = Add(resources.allSkins, kart);
  const Template* free =
      Add(resources.allSkins, Item("Gift", Kind::PawnSkin, Condition::Free, Unlock::AlwaysUnlocked, 0));
  Var::GameSaveData& save = Var::gameSaveData;
  // One gem short of the price of 1500, so the first attempt must change neither the balance nor
  // the owned vehicles.
  save.AddCurrency(CurrencyType::Gems, 1499);
  save.Save();

  EXPECT_EQ(Inventory::Buy(kartTemplate), Inventory::BuyResult::NotEnough);
  EXPECT_EQ(save.GetCurrency(CurrencyType::Gems), 1499);
  EXPECT_EQ(Count(save.unlockedVehicles, "Kart"), 0u);
  EXPECT_EQ(Inventory::Buy(free), Inventory::BuyResult::NotForSale);

  // The purchase is one write: when it fails, as a crash would end it, the file is as it was and
  // never holds the price taken without the item.
  save.AddCurrency(CurrencyType::Gems, 1);
  save.Save();
  // Holds the state just before the purchase, 1500 gems and no Kart, for the second attempt
  // further down.
  const Var::GameSaveData before = Var::gameSaveData;
  // Has to come after the save above, which would otherwise use up the failure. If Buy wrote
  // twice, just the first write would fail and the second would reach the file, where the two
  // checks on the saved record would catch it.
  storage::FailNextWriteBeforeRename();
  // The result speaks for the purchase in memory; a failed write does not turn it into a refusal.
  EXPECT_EQ(Inventory::Buy(kartTemplate), Inventory::BuyResult::Bought);
  Var::GameSaveData saved = Saved();
  EXPECT_EQ(saved.GetCurrency(CurrencyType::Gems), 1500) << "the price was written apart from the item";
  EXPECT_EQ(Count(saved.unlockedVehicles, "Kart"), 0u);

  // The failed write left the purchase standing in memory, so the gems are restored and the Kart
  // taken away before buying again.
  Var::gameSaveData = before;
  EXPECT_EQ(Inventory::Buy(kartTemplate), Inventory::BuyResult::Bought);
  saved = Saved();
  EXPECT_EQ(saved.GetCurrency(CurrencyType::Gems), 0) << "exactly the price leaves nothing";
  EXPECT_EQ(Count(saved.unlockedVehicles, "Kart"), 1u);
  EXPECT_EQ(saved.currentSkinName, "Kart");
}

TEST_F(InventoryGrantTest, ThePrizeQueueSkipsWhatIsOfferedOrOwned) {
  // Add puts each prize into the list of its kind and returns the pointer, so the queue's order is
  // the order written here.
  resources.rewardItems = {
      Add(resources.allSkins, Item("First", Kind::PawnSkin, Condition::Ad, Unlock::AfterXpLevel)),
      Add(resources.allCharSkins, Item("Second", Kind::CharSkin, Condition::Ad, Unlock::AfterXpLevel)),
      Add(resources.allSkins, Item("Third", Kind::PawnSkin, Condition::Ad, Unlock::AfterXpLevel)),
  };
  Var::GameSaveData& save = Var::gameSaveData;
  auto names = [] {
    std::vector<std::string> queue;
    for (const Template* prize : Inventory::RacePrizeQueue())
      queue.push_back(prize->name());
    return queue;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Third"}));
  // Three different lists take a prize out of the queue: First has been offered as an advert item,
  // Second is owned as a rider, and Third is later owned as a vehicle.
  save.unlockedAdSkins.push_back("First");
  save.unlockedCharSkins.push_back("Second");
  EXPECT_EQ(names(), (std::vector<std::string>{"Third"}));
  save.unlockedVehicles.push_back("Third");
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace zeno
