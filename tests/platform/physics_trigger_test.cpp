/*
 * These tests follow the enter and exit hooks that fire when a collider moves into or out of a
 * trigger. The fixture sets a box trigger without a body at the origin and a kinematic sphere at x
 * = -10, both with a TriggerLog that writes to one shared list. A test moves the sphere, runs a
 * frame, and takes the list to compare its text and order. The later tests end an overlap by other
 * means, such as disabling, destroying or unloading, and check who hears of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Records trigger hooks as "<label> enter <other object>".
class TriggerLog : public Component {
 public:
  // Keeps a reference to the list, so logs on different objects write to the same one and the
  // order of calls between them can be checked.
  TriggerLog(std::vector<std::string>& sink, std::string label) : sink_(sink), label_(std::move(label)) {}

 protected:
  void OnTriggerEnter(Collider& other) override {
    // Uses the object that holds the collider, so a collider on a child appears under the child's
    // name and not the body's.
    sink_.push_back(label_ + " enter " + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    sink_.push_back(label_ + " exit " + other.gameObject().name());
  }

 private:
  std::vector<std::string>& sink_;
  std::string label_;
};

// A kinematic sphere (the mover) that the test drives along x through a box trigger at the origin.
class PhysicsTriggerTest : public testing::Test {
 public:
  void SetUp() override {
    world.Attach(engine);
    zone = &engine.CreateObject("zone");
    // Spans -2 to 2 on x; with the mover's radius of 0.5, the two overlap while the mover's x lies
    // between -2.5 and 2.5.
    zoneBox = &zone->AddComponent<BoxCollider>(glm::vec3(4));
    zoneBox->SetTrigger(true);
    zone->AddComponent<TriggerLog>(events, "zone");
    mover = &engine.CreateObject("mover");
    mover->transform().SetPosition({-10, 0, 0});
    moverBody = &mover->AddComponent<RigidBody>();
    moverBody->SetKinematic(true);
    moverSphere = &mover->AddComponent<SphereCollider>(0.5f);
    mover->AddComponent<TriggerLog>(events, "mover");
  }

  // Advances time by exactly one fixed delta, the amount physics steps by.
  void Step() { engine.RunFrame(TimeState::FIXED_DELTA_MICROS); }
  void MoveTo(float x) {
    mover->transform().SetPosition({x, 0, 0});
    Step();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // Swapping empties the list as it is read, so the next check sees only what happened since.
    out.swap(events);
    return out;
  }

  // The order is part of the expectation: the trigger's side is told first, then the side that
  // entered.
  const std::vector<std::string> entered{"zone enter mover", "mover enter zone"};
  const std::vector<std::string> exited{"zone exit mover", "mover exit zone"};
  Engine engine;
  PhysicsWorld world;
  std::vector<std::string> events;
  GameObject* zone = nullptr;
  BoxCollider* zoneBox = nullptr;
  GameObject* mover = nullptr;
  RigidBody* moverBody = nullptr;
  SphereCollider* moverSphere = nullptr;
};

TEST_F(PhysicsTriggerTest, PassingThroughEntersAndExitsOnceOnBothSides) {
  Step();
  EXPECT_TRUE(Take().empty());
  std::vector<std::string> all;
  // 0.5 is exact in binary, so the loop really ends at 4. Several stops lie inside the zone, and
  // still only one enter may come.
  for (float x = -4; x <= 4; x += 0.5f) {
    MoveTo(x);
    for (auto& e : Take())
      all.push_back(e);
  }
  MoveTo(10);
  for (auto& e : Take())
    all.push_back(e);
  EXPECT_EQ(all, (std::vector<std::string>{"zone enter mover", "mover enter zone", "zone exit mover",
                                           "mover exit zone"}));
}

TEST_F(PhysicsTriggerTest, ColliderOnAChildOfTheBodyReportsToTheBodyObjectToo) {
  // Leaves the child's collider as the only one that can touch the zone, so the mover's own line
  // can only come through its body.
  moverSphere->SetEnabled(false);
  GameObject& part = engine.CreateObject("part", &mover->transform());
  part.AddComponent<SphereCollider>(0.5f);
  part.AddComponent<TriggerLog>(events, "part");
  MoveTo(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter part", "part enter zone", "mover enter zone"}));
}

TEST_F(PhysicsTriggerTest, TriggerCarriedByABodyMeetsAnotherBody) {
  moverSphere->SetEnabled(false);
  GameObject& ring = engine.CreateObject("ring", &mover->transform());
  ring.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
  ring.AddComponent<TriggerLog>(events, "ring");
  GameObject& target = engine.CreateObject("target");
  target.transform().SetPosition({5.5f, 0, 0});
  target.AddComponent<RigidBody>().SetKinematic(true);
  target.AddComponent<BoxCollider>();
  target.AddComponent<TriggerLog>(events, "target");
  // The ring then covers x from 3 to 5 and meets the target's near side at 5.5 - 0.5 = 5, while
  // staying clear of the zone, which ends at 2.
  MoveTo(4);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"ring enter target", "mover enter target", "target enter ring"}));
}

TEST_F(PhysicsTriggerTest, NoBodyOnEitherSideMeansNoReport) {
  // Without it neither side has a body. Enabling it again inside the zone must bring the enter at
  // the next step, with no movement needed.
  moverBody->SetEnabled(false);
  MoveTo(0);
  EXPECT_TRUE(Take().empty());
  moverBody->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), entered);
}

TEST_F(PhysicsTriggerTest, LayersThatDoNotCollideNeverTrigger) {
  mover->SetLayer(4);
  // The zone stays on layer 0, so this pair of layers decides the outcome. Allowing it again
  // reports the overlap that already exists.
  world.layers().SetCollision(0, 4, false);
  MoveTo(0);
  EXPECT_TRUE(Take().empty());
  world.layers().SetCollision(0, 4, true);
  Step();
  EXPECT_EQ(Take(), entered);
}

// Every way of leaving while inside: the exit comes at once, once, and never to an object being destroyed.
struct LeaveCase {
  const char* name;
  // Takes the base fixture by reference, so the members used must be public: a derived class may
  // not reach protected members through a reference to its base.
  void (*leave)(PhysicsTriggerTest&);
  std::vector<std::string> expected;
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class TriggerLeaveTest : public PhysicsTriggerTest, public testing::WithParamInterface<LeaveCase> {
 public:
  static void DisableCollider(PhysicsTriggerTest& t) { t.moverSphere->SetEnabled(false); }
  static void DeactivateMover(PhysicsTriggerTest& t) { t.mover->SetActive(false); }
  // The frame after Destroy lets the removal take effect before the log is read.
  static void DestroyMover(PhysicsTriggerTest& t) {
    t.engine.Destroy(*t.mover);
    t.Step();
  }
  static void DestroyZone(PhysicsTriggerTest& t) {
    t.engine.Destroy(*t.zone);
    t.Step();
  }
  static void UnloadScene(PhysicsTriggerTest& t) { t.engine.UnloadSceneObjects(); }
};

TEST_P(TriggerLeaveTest, ExitIsDeliveredAtOnceAndNeverAgain) {
  MoveTo(0);
  // Makes sure the pair exists and clears its enter lines, so what follows is due to the leaving
  // alone.
  ASSERT_EQ(Take(), entered);
  GetParam().leave(*this);
  EXPECT_EQ(Take(), GetParam().expected);
  // Further frames would reveal an exit delivered a second time.
  for (int i = 0; i < 3; ++i)
    Step();
  EXPECT_TRUE(Take().empty());
}

// Disabling or deactivating leaves both objects alive, so both sides hear the exit. When one is
// destroyed, only the other does. Unloading removes both, and the expected line shows the mover
// hearing of the zone's end before it goes too.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    testing::Values(LeaveCase{"disable_collider",
                              TriggerLeaveTest::DisableCollider,
                              {"zone exit mover", "mover exit zone"}},
                    LeaveCase{"deactivate_object",
                              TriggerLeaveTest::DeactivateMover,
                              {"zone exit mover", "mover exit zone"}},
                    LeaveCase{"destroy_object", TriggerLeaveTest::DestroyMover, {"zone exit mover"}},
                    LeaveCase{"destroy_trigger", TriggerLeaveTest::DestroyZone, {"mover exit zone"}},
                    LeaveCase{"unload_scene", TriggerLeaveTest::UnloadScene, {"mover exit zone"}}),
    [](const testing::TestParamInfo<LeaveCase>& leave) { return std::string(leave.param.name); });

TEST_F(PhysicsTriggerTest, ReenablingInsideEntersAgain) {
  MoveTo(0);
  Take();
  // The mover stays at x = 0 throughout, so the new enter comes from the collider's return and not
  // from a move.
  moverSphere->SetEnabled(false);
  Take();
  moverSphere->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), entered);
}

// A hook that switches off the other side's collider must not see a stale pair afterwards.
class Disabler : public Component {
 public:
  Collider* victim = nullptr;

 protected:
  void OnTriggerEnter(Collider& /*other*/) override {
    if (victim) victim->SetEnabled(false);
  }
};

TEST_F(PhysicsTriggerTest, HookThatDisablesTheOtherSideEndsThePairCleanly) {
  // Added after the zone's TriggerLog, which therefore writes its enter line first. The sphere is
  // then disabled in the middle of delivery, so the mover never gets its enter, yet both sides get
  // the exit.
  zone->AddComponent<Disabler>().victim = moverSphere;
  MoveTo(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter mover", "zone exit mover", "mover exit zone"}));
  MoveTo(10);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, SceneUnloadLeavesNothingBehind) {
  // Sits inside the zone at the origin but has no body, so the pair of them reports nothing.
  GameObject& keeper = engine.CreateObject("keeper");
  keeper.AddComponent<BoxCollider>();
  engine.DontDestroyOnLoad(keeper);
  MoveTo(0);
  engine.UnloadSceneObjects();
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(world.bodyCount(), 0u);
  // A radius of 3 at the origin would also reach the zone and the mover if either were still
  // registered.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3), (std::vector<Collider*>{keeper.GetComponent<BoxCollider>()}));
}

}  // namespace
}  // namespace zeno
