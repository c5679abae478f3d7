/*
 * Pins down when the engine calls a component's hooks: on creation, in each phase of a frame, on
 * activation, on destruction and across scene loads. Probe components append their label and the
 * hook's name to one shared list, and the tests compare that list with the exact expected
 * sequence. Frames are run by hand, one physics step at a time. Tests clear the list after their
 * setup when the setup's own calls do not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/template.h"

namespace zeno {
namespace {

// Shared by all probes, so that the order between different objects can be seen as well. It
// outlives each test, which is why SetUp empties it.
std::vector<std::string> calls;

class Probe : public Component {
 public:
  explicit Probe(std::string label) : label_(std::move(label)) {}
  // Optional extra action, run after the ".frame" entry is recorded. It lets a test create or
  // destroy objects in the middle of an update.
  std::function<void(Probe&)> onFrame;

 protected:
  void OnCreated() override { calls.push_back(label_ + ".created"); }
  void OnEnabled() override { calls.push_back(label_ + ".enabled"); }
  void OnFirstFrame() override { calls.push_back(label_ + ".first"); }
  void OnPhysicsStep() override { calls.push_back(label_ + ".step"); }
  void OnFrame() override {
    calls.push_back(label_ + ".frame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { calls.push_back(label_ + ".late"); }
  void OnDisabled() override { calls.push_back(label_ + ".disabled"); }
  void OnDestroyed() override { calls.push_back(label_ + ".destroyed"); }

 private:
  std::string label_;
};

class LifecycleTest : public testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // One frame of exactly one physics step.
  void Frame() { engine.RunFrame(TimeState::FIXED_DELTA_MICROS); }
  Engine engine;
};

TEST_F(LifecycleTest, HooksRunInCreationOrderAndFrameOrder) {
  engine.CreateObject("a").AddComponent<Probe>("a");
  engine.CreateObject("b").AddComponent<Probe>("b");
  // Both hooks run inside AddComponent, before any frame: "a" is fully enabled before "b" exists.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled"}));
  calls.clear();
  Frame();
  // A phase runs for all components before the next phase begins, so b.first comes before a.step.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "b.first", "a.step", "b.step", "a.frame", "b.frame",
                                             "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAnUpdateActFromTheNextFrame) {
  auto& spawner = engine.CreateObject("spawner").AddComponent<Probe>("s");
  spawner.onFrame = [this](Probe& self) {
    engine.CreateObject("child").AddComponent<Probe>("c");
    // Makes the spawn happen once. It comes last because the assignment destroys the lambda that
    // is running, captures included.
    self.onFrame = nullptr;
  };
  Frame();
  // Drops the entries of the frame in which the child appeared. The c.first expected below shows
  // that the child was not started in that frame.
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.first", "s.step", "c.step", "s.frame", "c.frame", "s.late",
                                             "c.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& victim = engine.CreateObject("victim");
  victim.AddComponent<Probe>("v");
  Ref<GameObject> ref(&victim);
  auto& killer = engine.CreateObject("killer").AddComponent<Probe>("k");
  // Uses up the first-frame hooks, so they do not appear in the sequence below.
  Frame();
  killer.onFrame = [&](Probe& self) {
    engine.Destroy(victim);
    self.onFrame = nullptr;
  };
  calls.clear();
  // The victim updates before the killer, so this frame it still runs; it leaves at the end.
  Frame();
  // There is no v.late: once Destroy has been called, the victim is skipped by the later phase,
  // although its removal waits for the end of the frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"v.step", "k.step", "v.frame", "k.frame", "k.late", "v.disabled",
                                             "v.destroyed"}));
  // The Ref turns false by itself when its object is gone; a plain pointer or the victim reference
  // would dangle here.
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent.transform());
  child.AddComponent<Probe>("c");
  calls.clear();
  parent.SetActive(false);
  // The child's own flag stays true; it is inactive through its parent, so reactivating the parent
  // is enough to bring it back.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Adds nothing to the list, since the child is inactive. Its first-frame hook stays pending and
  // runs in the frame after reactivation.
  Frame();
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"c.disabled", "c.enabled", "c.first", "c.step", "c.frame", "c.late"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsAreCreatedWhenFirstActivated) {
  GameObject& object = engine.CreateObject("late");
  // Must come before AddComponent, which would otherwise run the creation hooks at once.
  object.SetActive(false);
  object.AddComponent<Probe>("l");
  EXPECT_TRUE(calls.empty());
  object.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"l.created", "l.enabled"}));
}

TEST_F(LifecycleTest, TemplatesDeliverCreationAfterTheWholeHierarchyIsBuilt) {
  Template tmpl("Crate", [](GameObject& root) {
    root.AddComponent<Probe>("root");
    // These markers are pushed straight from the builder, so the list shows that the probes' hooks
    // wait until the builder has returned.
    calls.push_back("built-root");
    root.engine().CreateObject("lid", &root.transform()).AddComponent<Probe>("lid");
    calls.push_back("built-lid");
  });
  GameObject& crate = tmpl.Instantiate(glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(crate.name(), "Crate");
  EXPECT_EQ(crate.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(calls, (std::vector<std::string>{"built-root", "built-lid", "root.created", "root.enabled",
                                             "lid.created", "lid.enabled"}));
  EXPECT_NE(crate.GetComponentInChildren<Probe>(), nullptr);
  // The search includes the object it starts from: the root's probe and the lid's make two.
  EXPECT_EQ(crate.GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(LifecycleTest, ComponentLookupHonoursInactiveChildren) {
  GameObject& root = engine.CreateObject("root");
  GameObject& hidden = engine.CreateObject("hidden", &root.transform());
  hidden.AddComponent<Probe>("h");
  hidden.SetActive(false);
  // Inactive objects are skipped unless true is passed.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 1u);
  // The upward search also begins at the object itself, so it finds the probe on hidden.
  EXPECT_EQ(hidden.GetComponentInParent<Probe>(true), hidden.GetComponent<Probe>());
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndRebuilds) {
  int builds = 0;
  engine.scenes().Register("Game", [&](Engine& e) {
    ++builds;
    e.CreateObject("level").AddComponent<Probe>("level");
  });
  GameObject& keeper = engine.CreateObject("keeper");
  engine.DontDestroyOnLoad(keeper);
  engine.scenes().LoadSceneImmediately("Game");
  engine.scenes().LoadScene("Game");
  Frame();
  // The immediate load and the requested one have each run the builder by the end of this frame.
  // The first level was removed by the second load, which leaves a single probe.
  EXPECT_EQ(builds, 2);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_EQ(engine.FindComponents<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, BackgroundLoadHoldsActivationUntilAllowed) {
  engine.scenes().Register("Game", [](Engine& e) { e.CreateObject("level"); });
  auto op = engine.scenes().LoadSceneAsync("Game");
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i)
    Frame();
  // A held load stops at 0.9 however many frames pass; the scene is built after activation is
  // allowed.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.Find("level"), nullptr);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(engine.Find("level"), nullptr);
}

}  // namespace
}  // namespace zeno

namespace zeno {
namespace {

// A component enabled and destroyed before the next frame begins must not be started (or touched)
// by that frame.
TEST_F(LifecycleTest, ComponentsDestroyedBeforeTheirFirstFrameAreNeverStarted) {
  GameObject& doomed = engine.CreateObject("doomed");
  doomed.AddComponent<Probe>("d");
  engine.DestroyImmediate(doomed);
  // Discards what creation and destruction recorded, leaving just what the frame itself might add.
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace zeno
