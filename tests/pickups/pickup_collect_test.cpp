/*
 * Checks that a coin or gem pays out a single time even when it is touched repeatedly. Pickups are
 * wired to a trigger by hand and collected by direct calls, so no physics is involved.
 */
#include <gtest/gtest.h>

#include "pickups/coin.h"
#include "pickups/gem.h"
#include "pickups/pickup_trigger.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

class PickupCollectTest : public testing::Test {
 protected:
  // Static game data outlives a test, so it is reset on both sides: upgrades left by another test
  // would change a coin's value.
  PickupCollectTest() { ZenoRallyInitializer::ResetStaticData(); }
  ~PickupCollectTest() override { ZenoRallyInitializer::ResetStaticData(); }

  template <class T>
  T& Pickup(const char* name) {
    GameObject& object = engine_.CreateObject(name);
    auto& trigger = object.AddComponent<PickupTrigger>(1.0f);
    T& item = object.AddComponent<T>();
    // Item and trigger point at each other, so both links must be set.
    item.collider = &trigger;
    trigger.item = &item;
    return item;
  }

  Engine engine_;
  // Built from engine_, so it has to stay declared after it.
  Pawn& pawn_ = engine_.CreateObject("Pawn").AddComponent<Pawn>();
};

TEST_F(PickupCollectTest, ACoinOrGemIsCreditedOnceHoweverOftenItIsTouched) {
  Coin& coin = Pickup<Coin>("Coin");
  Gem& gem = Pickup<Gem>("Gem");
  for (int touch = 0; touch < 3; ++touch) {
    coin.Collect(pawn_);
    gem.Collect(pawn_);
  }
  // A coin is worth the coin-bonus upgrade's value: 1 at the first level.
  EXPECT_FLOAT_EQ(pawn_.coins, 1.0f);
  EXPECT_FLOAT_EQ(pawn_.gems, 1.0f);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_FALSE(gem.gameObject().activeSelf());
}

}  // namespace
}  // namespace zeno
