/*
 * Checks the rules that decide which pickup a track spawner creates, and when it creates none. A
 * table test drives the weighted draw directly. The other tests share a fixture that fills a
 * ResourceManager with templates, publishes it through The::resources, and edits Var::gameSaveData
 * before asking a spawner for a weight or an object. Both globals outlive a single test, so the
 * fixture resets static data before and after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "pickups/letter_item.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/pickup_record.h"
#include "registry/resource_manager.h"
#include "registry/shop_bundle.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "startup/zeno_rally_initializer.h"
#include "track/object_spawner.h"

namespace zeno {
namespace {

using Type = PowerUpType;

// The kinds own consecutive stretches of r, in the order magnet, weapon, lightning, letter. With
// the default weights the stretches end at 0.3, 0.55, 0.65 and 1.0, so 0.6 falls on lightning. An
// end belongs to the next kind: exactly 0.3 is already a weapon.
TEST(PowerUpDrawTest, EveryDrawLandsOnAKindThatWeighsSomething) {
  const PowerUpObjectSpawner::Probs defaults{0.3f, 0.25f, 0.1f, 0.35f};
  const PowerUpObjectSpawner::Probs nothing{0, 0, 0, 0};
  const PowerUpObjectSpawner::Probs lettersOnly{0, 0, 0, 0.35f};
  struct Case {
    PowerUpObjectSpawner::Probs weights;
    bool letterDisabled;
    float r;
    Type expected;
  };
  // Disabled letters leave their stretch empty instead of sharing it out: 0.64 is still lightning,
  // while 0.66 lies past 0.65 and gives Generic. A kind of weight zero owns no stretch, so with no
  // weights at all even r = 0 gives Generic.
  const Case cases[] = {
      {defaults, false, 0.0f, Type::Magnet},
      {defaults, false, 0.299f, Type::Magnet},
      {defaults, false, 0.3f, Type::Weapon},
      {defaults, false, 0.6f, Type::Lightning},
      {defaults, false, 0.7f, Type::Letter},
      // The top of the range and beyond give nothing rather than a letter.
      {defaults, false, 1.0f, Type::Generic},
      {defaults, true, 0.66f, Type::Generic},
      {defaults, true, 0.64f, Type::Lightning},
      {nothing, false, 0.0f, Type::Generic},
      {lettersOnly, true, 0.0f, Type::Generic},
      {lettersOnly, false, 0.1f, Type::Letter},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PowerUpObjectSpawner::DrawnType(c.weights, c.letterDisabled, c.r), c.expected)
        << "r " << c.r << " letters " << (c.letterDisabled ? "off" : "on");
}

// A registry with one template of each pickup kind and the lightning bundle.
class SpawnerScene : public testing::Test {
 protected:
  // The members are already built when this body runs, so the registry can keep the addresses of
  // the templates below.
  SpawnerScene() {
    ZenoRallyInitializer::ResetStaticData();
    resources_ = &engine_.CreateObject("Resources").AddComponent<ResourceManager>();
    The::resources = resources_;
    auto& templates = resources_->templates;
    templates.key = &key_;
    // No weapon is listed here. The fixed spawner test relies on that to see an unlocked kind
    // without a template.
    templates.powerUps = {&magnet_, &lightning_};
    ShopBundle bundle;
    bundle.powerUpType = Type::Lightning;
    bundle.charSkinName = "Storm Rider";
    bundle.vehicleSkinName = "Thunder Board";
    resources_->shopBundles = {bundle};
  }
  // The global pointer is cleared in the body because engine_, which holds the ResourceManager, is
  // destroyed right after it.
  ~SpawnerScene() override {
    The::resources = nullptr;
    ZenoRallyInitializer::ResetStaticData();
  }

  Engine engine_;
  ResourceManager* resources_ = nullptr;
  Template key_{"Key", [](GameObject&) {}, PickupRecord{PickupRecord::Kind::Key}};
  Template magnet_{"Magnet", [](GameObject&) {}, PickupRecord{PickupRecord::Kind::PowerUp, {}, Type::Magnet}};
  Template lightning_{"Lightning", [](GameObject&) {},
                      PickupRecord{PickupRecord::Kind::PowerUp, {}, Type::Lightning}};
};

// The base weight is 0.1 and each skin that matches the fixture's bundle adds 0.15, so rider or
// vehicle alone gives 0.25 and both give 0.1 + 0.15 + 0.15 = 0.4.
TEST_F(SpawnerScene, LightningWeighsMoreForEachPartOfItsBundleTheRiderUses) {
  Var::GameSaveData& save = Var::gameSaveData;
  save.unlockedPowerUps = {"Magnet", "Weapon", "Letter", "Lightning"};
  struct Case {
    const char* rider;
    const char* vehicle;
    float weight;
  };
  const Case cases[] = {{"Stickman", "Skateboard", 0.1f},
                        {"Storm Rider", "Skateboard", 0.25f},
                        {"Stickman", "Thunder Board", 0.25f},
                        {"Storm Rider", "Thunder Board", 0.4f}};
  for (const Case& c : cases) {
    save.currentCharSkinName = c.rider;
    save.currentSkinName = c.vehicle;
    EXPECT_FLOAT_EQ(PowerUpObjectSpawner::GetPowerUpWeight(Type::Lightning), c.weight)
        << c.rider << c.vehicle;
  }
  // The save still holds both bundle skins from the last case, so a weight of 0 shows that the
  // lock wins over the bundle bonus.
  save.unlockedPowerUps = {"Magnet", "Weapon", "Letter"};
  EXPECT_EQ(PowerUpObjectSpawner::GetPowerUpWeight(Type::Lightning), 0);
  EXPECT_FLOAT_EQ(PowerUpObjectSpawner::GetPowerUpWeight(Type::Magnet), 0.3f);
}

// The cases sit on both sides of each limit: level 3 is too early and level 4 is enough, two held
// keys still allow another and three do not.
TEST_F(SpawnerScene, KeysAppearFromTheKeyLevelWhileFewerThanThreeAreHeld) {
  struct Case {
    int overallLevel;
    int held;
    bool spawns;
  };
  const Case cases[] = {{3, 0, false}, {4, 0, true}, {9, 2, true}, {9, 3, false}};
  for (const Case& c : cases) {
    Var::gameSaveData.levelPack.overallLevel = c.overallLevel;
    Var::gameSaveData.keyCount = c.held;
    GameObject& holder = engine_.CreateObject("Spawned");
    KeyObjectSpawner& spawner = engine_.CreateObject("KeySpawner").AddComponent<KeyObjectSpawner>();
    GameObject* key = spawner.Spawn(&holder.transform(), false);
    EXPECT_EQ(key != nullptr, c.spawns) << "level " << c.overallLevel << " held " << c.held;
    // A refused spawn returns null, so the parent is checked only for the cases that produced a
    // key.
    if (key) {
      EXPECT_EQ(key->transform().parent(), &holder.transform());
    }
  }
}

TEST_F(SpawnerScene, FixedSpawnersHonourTheUnlockedKindsAndAMissingTemplateSpawnsNothing) {
  Var::gameSaveData.unlockedPowerUps = {"Magnet", "Weapon", "Letter"};
  GameObject& holder = engine_.CreateObject("Spawned");
  // Builds a new spawner for each call, so one fixed kind cannot affect the next. The result is
  // null when nothing was spawned.
  auto spawn = [&](PowerUpObjectSpawner::SpawnPowerupType type) {
    PowerUpObjectSpawner& spawner = engine_.CreateObject("PowerUp").AddComponent<PowerUpObjectSpawner>();
    spawner.powerup = type;
    return spawner.Spawn(&holder.transform(), false);
  };
  using Spawn = PowerUpObjectSpawner::SpawnPowerupType;
  GameObject* magnet = spawn(Spawn::Magnet);
  ASSERT_NE(magnet, nullptr);
  EXPECT_EQ(magnet->name(), "Magnet");
  EXPECT_EQ(spawn(Spawn::Lightning), nullptr) << "lightning is locked";
  EXPECT_EQ(spawn(Spawn::Weapon), nullptr) << "no weapon template";
  // No word is active, so no letter may be offered, fixed or not.
  EXPECT_EQ(spawn(Spawn::Letter), nullptr);
}

// The next letter is picked by the collected count: with "cat" and a count of 0 it is the first
// one, shown as a capital C although the word is stored in lower case.
TEST_F(SpawnerScene, ALetterOfferShowsTheNextLetterOfTheWordAndReadsRightOnAMirroredContent) {
  Template letterTemplate{"Letter",
                          [](GameObject& root) {
                            LetterItem& letter = root.AddComponent<LetterItem>();
                            letter.type = Type::Letter;
                            letter.letterMeshFilter = &root.AddComponent<MeshFilter>();
                          },
                          PickupRecord{PickupRecord::Kind::PowerUp, {}, Type::Letter}};
  resources_->templates.letterPowerUp = &letterTemplate;
  const auto meshC = std::make_shared<Mesh>("C");
  // The mesh for A is there as a wrong choice, so finding meshC later proves the lookup went by
  // letter.
  resources_->letters = {{LetterCharType::A, std::make_shared<Mesh>("A")}, {LetterCharType::C, meshC}};
  Var::GameSaveData& save = Var::gameSaveData;
  save.levelPack.overallLevel = 50;
  save.currentLetterText = "cat";
  save.collectedLetterCharsCount = 0;
  // Stops the test here if letters are off for this save, since a null offer below would then say
  // nothing about the letter itself.
  ASSERT_FALSE(PowerUpObjectSpawner::LetterChallengeDisabled());

  GameObject& holder = engine_.CreateObject("Spawned");
  PowerUpObjectSpawner& spawner = engine_.CreateObject("PowerUp").AddComponent<PowerUpObjectSpawner>();
  GameObject* offered = spawner.SpawnLetter(&holder.transform(), true);
  ASSERT_NE(offered, nullptr);
  engine_.RunFrame(0);
  EXPECT_LT(offered->transform().localScale().x, 0) << "mirrored back";
  LetterItem* letter = offered->GetComponent<LetterItem>();
  EXPECT_EQ(letter->itemChar, 'C');
  EXPECT_EQ(letter->letterMeshFilter->mesh(), meshC.get());

  // A word already complete offers nothing more.
  save.collectedLetterCharsCount = 3;
  // The count equals the length of "cat", so no letter is left to pick.
  EXPECT_TRUE(PowerUpObjectSpawner::LetterChallengeDisabled());
  EXPECT_EQ(spawner.SpawnLetter(&holder.transform(), false), nullptr);
}

}  // namespace
}  // namespace zeno
