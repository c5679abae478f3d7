/*
 * These tests check three ways to ask a PhysicsWorld about rays: leaving colliders out with
 * QueryIgnore, casting many rays at once with RaycastEach, and grouping queries in a QueryBatch
 * scope. A test fills the fixture's engine with boxes, spheres or a mesh, and the attached world
 * answers from them. Expected distances come from plain geometry, while the fan test takes single
 * Raycast calls as its reference. The batch test moves its box only while no batch is open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Empty on purpose: its presence on an object is what the skip filter below looks for.
class Marker : public Component {};

class PhysicsProbeTest : public testing::Test {
 protected:
  void SetUp() override { world.Attach(engine); }

  GameObject& Place(const std::string& name, const glm::vec3& position) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  BoxCollider& Box(const std::string& name, const glm::vec3& position) {
    // Edges of length 2 put the faces 1 from the centre, so a box at z = 10 is hit at distance 9.
    return Place(name, position).AddComponent<BoxCollider>(glm::vec3(2));
  }
  // A racer-like caster: a kinematic body with one sphere.
  SphereCollider& Caster(const std::string& name, const glm::vec3& position) {
    GameObject& o = Place(name, position);
    RigidBody& body = o.AddComponent<RigidBody>();
    body.SetKinematic(true);
    return o.AddComponent<SphereCollider>(1.0f);
  }

  // Declared before the world, so the world is destroyed first and can still detach from a live
  // engine.
  Engine engine;
  PhysicsWorld world;
};

TEST_F(PhysicsProbeTest, IgnoredCollidersLetTheRaySeeWhatLiesBehind) {
  SphereCollider& self = Caster("self", {0, 0, 3});
  SphereCollider& other = Caster("other", {0, 0, 6});
  other.gameObject().AddComponent<Marker>();
  BoxCollider& wall = Box("wall", {0, 0, 10});
  const glm::vec3 from{0, 0, 0};
  const glm::vec3 ahead{0, 0, 1};

  EXPECT_EQ(world.Raycast(from, ahead)->collider, &self);
  // With the front sphere left out, the nearest surface is the second sphere's, at z = 6 - 1 = 5.
  QueryIgnore ignoreSelf;
  ignoreSelf.collider = &self;
  EXPECT_EQ(world.Raycast(from, ahead, 100, PhysicsLayers::ALL, QueryTriggers::Ignore, ignoreSelf)->collider,
            &other);

  // The copy keeps the single ignored collider, so the pointer and the filter have to work
  // together: one removes self, the other removes whatever carries a Marker.
  QueryIgnore marked = ignoreSelf;
  marked.skip = [](const Collider& c) { return c.gameObject().GetComponent<Marker>() != nullptr; };
  auto hit = world.Raycast(from, ahead, 100, PhysicsLayers::ALL, QueryTriggers::Ignore, marked);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &wall);
  EXPECT_NEAR(hit->distance, 9, 0.02f);

  std::vector<RaycastHit> all =
      world.RaycastAll(from, ahead, 100, PhysicsLayers::ALL, QueryTriggers::Ignore, marked);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].collider, &wall);
  // Nothing is ignored without being asked.
  EXPECT_EQ(world.RaycastAll(from, ahead).size(), 3u);
}

TEST_F(PhysicsProbeTest, AFanOfRaysAnswersEachRayAsAloneWould) {
  // The rays start at this sphere's centre, as when a racer probes its own surroundings, so every
  // cast here ignores it.
  SphereCollider& self = Caster("self", {0, 0, 0});
  Box("east", {3, 0, 0});
  Box("north", {0, 0, 4});
  Box("behind north", {0, 0, 7});
  Caster("racer", {-3, 0, 3});
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-10, -1, -10}, {10, -1, -10}, {10, -1, 10}, {-10, -1, 10}};
  // This index order gives both triangles a +y normal by the right-hand rule, towards the rays'
  // origin one unit above.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  Place("floor", {0, 0, 0}).AddComponent<MeshCollider>(mesh);
  BoxCollider& trigger = Box("trigger", {0, 0, -3});
  trigger.SetTrigger(true);

  // The set mixes hits and misses: {1, 0, 1} slips between the east and north boxes, {0, 0, -1}
  // meets only the trigger, and the zero vector is no ray but must still keep its slot.
  const std::vector<glm::vec3> directions = {{1, 0, 0},  {0, 0, 1}, {-1, 0, 1}, {0, -1, 0},
                                             {0, 0, -1}, {0, 0, 0}, {1, 0, 1},  {-1, 0, 0}};
  QueryIgnore ignoreSelf;
  ignoreSelf.collider = &self;
  for (QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide}) {
    // 2.5 reaches the east box at 2 and the floor at 1 but not the north box at 3; 10 reaches that
    // too.
    for (float length : {2.5f, 10.0f}) {
      std::vector<std::optional<RaycastHit>> fan;
      world.RaycastEach({0, 0, 0}, directions, length, PhysicsLayers::ALL, triggers, ignoreSelf, fan);
      ASSERT_EQ(fan.size(), directions.size());
      for (std::size_t i = 0; i < directions.size(); ++i) {
        auto alone =
            world.Raycast({0, 0, 0}, directions[i], length, PhysicsLayers::ALL, triggers, ignoreSelf);
        // An assertion, because the lines below dereference fan[i] once the single ray is known to
        // have hit.
        ASSERT_EQ(fan[i].has_value(), alone.has_value()) << "ray " << i << " length " << length;
        if (!alone) continue;
        EXPECT_EQ(fan[i]->collider, alone->collider) << "ray " << i;
        // Compared exactly, without a tolerance: sharing work between rays may not change the
        // result even by rounding.
        EXPECT_EQ(fan[i]->distance, alone->distance) << "ray " << i;
        EXPECT_EQ(fan[i]->triangleIndex, alone->triangleIndex) << "ray " << i;
      }
    }
  }
  // A zero length still fills one empty result per direction, so callers can index by ray.
  std::vector<std::optional<RaycastHit>> none;
  world.RaycastEach({0, 0, 0}, directions, 0, PhysicsLayers::ALL, QueryTriggers::Ignore, {}, none);
  ASSERT_EQ(none.size(), directions.size());
  for (const auto& hit : none)
    EXPECT_FALSE(hit.has_value());
}

TEST_F(PhysicsProbeTest, QueriesSeeMovesAgainOnceEveryBatchHasEnded) {
  BoxCollider& box = Box("box", {0, 0, 10});
  {
    // Ending the inner batch leaves the outer one open; the move below comes after both have
    // closed.
    PhysicsWorld::QueryBatch outer(world);
    {
      PhysicsWorld::QueryBatch inner(world);
      EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 9, 0.02f);
    }
  }
  box.transform().SetPosition({0, 0, 20});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 19, 0.02f);
  // A batch begins with the latest places.
  box.transform().SetPosition({0, 0, 30});
  PhysicsWorld::QueryBatch batch(world);
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 29, 0.02f);
}

}  // namespace
}  // namespace zeno
