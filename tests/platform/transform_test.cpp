#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/math/rotation.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, WorldPlacementComposesWithParents) {
  Engine engine;
  Transform& parent = engine.CreateObject("p").transform();
  Transform& child = engine.CreateObject("c", &parent).transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  child.SetLocalPosition({0, 0, 5});
  ExpectNear(child.position(), {15, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
  ExpectNear(parent.InverseTransformPoint({15, 0, 0}), {0, 0, 5});
}

TEST(Transform, NegativeXScaleMirrorsPointsButNotDirections) {
  Engine engine;
  Transform& t = engine.CreateObject("mirror").transform();
  t.SetLocalScale({-1, 1, 1});
  ExpectNear(t.TransformPoint({3, 1, 2}), {-3, 1, 2});
  ExpectNear(t.TransformVector({3, 0, 0}), {-3, 0, 0});
  ExpectNear(t.TransformDirection({3, 0, 0}), {3, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  Engine engine;
  Transform& a = engine.CreateObject("a").transform();
  a.SetLocalPosition({5, 0, 0});
  Transform& b = engine.CreateObject("b").transform();
  b.SetLocalPosition({1, 2, 3});
  b.SetParent(&a, true);
  ExpectNear(b.position(), {1, 2, 3});
  ExpectNear(b.localPosition(), {-4, 2, 3});
  b.SetParent(nullptr, false);
  ExpectNear(b.position(), {-4, 2, 3});
  // Cycles are refused.
  b.SetParent(&a);
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
}

// Whatever was last read of a part deep in a model, moving the model again must reach it: its
// version changes and its world values follow, however many moves and reads came before.
TEST(Transform, EveryMoveOfAModelReachesAPartReadInAnyWay) {
  struct Read {
    const char* name;
    void (*read)(const Transform&);
  };
  const Read reads[] = {
      {"version", [](const Transform& t) { (void)t.version(); }},
      {"position", [](const Transform& t) { (void)t.position(); }},
      {"rotation", [](const Transform& t) { (void)t.rotation(); }},
      {"inverse",
       [](const Transform& t) {
         (void)t.InverseTransformPoint({0, 0, 0});
       }},
      {"nothing", [](const Transform&) {}},
  };
  for (const Read& r : reads) {
    Engine engine;
    Transform& model = engine.CreateObject("model").transform();
    Transform& limb = engine.CreateObject("limb", &model).transform();
    Transform& part = engine.CreateObject("part", &limb).transform();
    part.SetLocalPosition({0, 1, 0});
    for (int move = 1; move <= 3; ++move) {
      r.read(part);
      const unsigned before = part.version();
      r.read(part);
      model.SetPosition({static_cast<float>(move), 0, 0});
      EXPECT_NE(part.version(), before) << r.name << ", move " << move;
      ExpectNear(part.position(), {static_cast<float>(move), 1, 0});
      // The limb between was never read: the next move must still pass it by.
      r.read(part);
    }
  }
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
  // Roll 90 about forward, then pitch 90 about right: the right axis ends up pointing down... checked
  // against the composed quaternions directly.
  glm::quat q = math::Euler(90, 0, 90);
  glm::quat expected = math::AngleAxis(90, math::RIGHT) * math::AngleAxis(90, math::FORWARD);
  ExpectNear(q * glm::vec3(1, 0, 0), expected * glm::vec3(1, 0, 0));
  for (glm::vec3 e :
       {glm::vec3(10, 20, 30), glm::vec3(80, 200, 300), glm::vec3(0, 270, 45), glm::vec3(350, 5, 0)})
    ExpectNear(math::ToEuler(math::Euler(e)), e, 1e-2f);
  // Straight down keeps the whole turn in y.
  ExpectNear(math::ToEuler(math::Euler(90, 40, 0)), {90, 40, 0}, 1e-2f);
}

}  // namespace
}  // namespace zeno
