/*
 * These tests pin down what PhysicsWorld queries return: rays, sphere casts and overlaps against
 * box, sphere, capsule and mesh colliders. The fixture attaches a world to an engine, tests place
 * objects through its helpers, and queries read the scene back. Most expectations are distances
 * worked out from a centre and a half size. Later tests cover how changes reach the world: moves,
 * layer changes, enabling, destruction and attaching late. Some of them query straight after a
 * change, while others call SyncTransforms or Step first, and that difference is part of what they
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Compares component by component, so eps bounds the error on each axis and not the length of the
// difference. The message prints both vectors, since the bare condition would only say false.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// A unit cube's corners and its six faces as triangles.
std::shared_ptr<CollisionMesh> Cube(float half) {
  auto mesh = std::make_shared<CollisionMesh>();
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 is binary 101 and gives (half,
  // -half, half). The index list below relies on this numbering.
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  // By the right-hand rule these triangles face into the cube. Tests hit it from outside and from
  // inside and expect a normal facing the ray both times, so the reported normal may not simply
  // follow the winding.
  mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return mesh;
}

// A square in the plane z = `z` spanning [x0, x1] x [-1, 1].
std::shared_ptr<CollisionMesh> Quad(float x0, float x1, float z) {
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{x0, -1, z}, {x1, -1, z}, {x1, 1, z}, {x0, 1, z}};
  // The two triangles share the diagonal from corner 0 to corner 2 and, with x0 < x1, wind towards
  // +z. A negative x scale on the object turns that winding round.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

class PhysicsQueryTest : public testing::Test {
 protected:
  void SetUp() override { world.Attach(engine); }

  GameObject& Place(const std::string& name, const glm::vec3& position, int layer = 0) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    // The layer is set before a caller adds a collider, so the collider starts out on it.
    o.SetLayer(layer);
    return o;
  }
  BoxCollider& Box(const std::string& name, const glm::vec3& position, int layer = 0) {
    return Place(name, position, layer).AddComponent<BoxCollider>(glm::vec3(2));
  }

  // Members are destroyed in reverse order, so the world detaches while the engine still exists.
  Engine engine;
  PhysicsWorld world;
};

struct ShapeCase {
  // Also becomes part of the test's name, so it must be unique and made only of letters, digits
  // and underscores.
  const char* name;
  std::function<void(GameObject&)> build;
  glm::vec3 scale{1};
  glm::vec3 euler{0};
};

// Shown in test listings and failures in place of the raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

// Every shape is built so that its surface facing the origin crosses the z axis at z = 9.
class ShapeQueryTest : public PhysicsQueryTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeQueryTest, RayAndSphereCastReportPointNormalAndDistance) {
  GameObject& target = Place("target", {0, 0, 10});
  // Scale and rotation are in place before build runs, so the collider is created under the final
  // transform and no later update is needed to get the shape right.
  target.transform().SetLocalScale(GetParam().scale);
  target.transform().SetLocalEulerAngles(GetParam().euler);
  GetParam().build(target);

  auto ray = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(ray.has_value());
  ExpectNear(ray->point, {0, 0, 9}, 0.02f);
  ExpectNear(ray->normal, {0, 0, -1}, 0.02f);
  EXPECT_NEAR(ray->distance, 9, 0.02f);
  EXPECT_EQ(&ray->collider->gameObject(), &target);

  // The distance is how far the sphere's centre travels, while the point lies on the target: a
  // radius of 0.5 touches z = 9 when the centre is at 8.5.
  auto sphere = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100);
  ASSERT_TRUE(sphere.has_value());
  ExpectNear(sphere->point, {0, 0, 9}, 0.02f);
  ExpectNear(sphere->normal, {0, 0, -1}, 0.02f);
  EXPECT_NEAR(sphere->distance, 8.5f, 0.02f);

  // The surface lies at 9, half a unit beyond this limit.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 8.5f).has_value()) << "stops at maxDistance";
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100).has_value());
}

// The sizes reach z = 9 by different routes. The scaled box has edge 1 times 2, so half is 1. The
// turned box swings its long side of 4 onto x and leaves 2 along z. The offset sphere's centre
// moves from -1 to +1 under the half turn, giving 10 + 1 - 2 = 9. The mirrored quad covers x from
// -3 to 1 after scaling, so the ray at x = 0 still meets it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeQueryTest,
    testing::Values(
        ShapeCase{"box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(2)); }},
        ShapeCase{"scaled_box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1)); },
                  glm::vec3(2)},
        ShapeCase{"turned_box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(2, 2, 4)); },
                  glm::vec3(1), glm::vec3(0, 90, 0)},
        ShapeCase{"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); }},
        ShapeCase{"offset_sphere",
                  [](GameObject& o) { o.AddComponent<SphereCollider>(2.0f, glm::vec3(0, 0, -1)); },
                  glm::vec3(1), glm::vec3(0, 180, 0)},
        ShapeCase{"capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(1.0f, 4.0f); }},
        ShapeCase{
            "capsule_along_z",
            [](GameObject& o) {
              // The height of 3 includes the round ends, so the capsule reaches 1.5 from its
              // centre at z = 10.5, which is 9.
              o.AddComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::Z_AXIS).SetCenter({0, 0, 0.5f});
            }},
        ShapeCase{"convex_mesh", [](GameObject& o) { o.AddComponent<MeshCollider>(Cube(1), true); }},
        ShapeCase{"triangle_mesh", [](GameObject& o) { o.AddComponent<MeshCollider>(Cube(1)); }},
        ShapeCase{"mirrored_triangle_mesh",
                  [](GameObject& o) { o.AddComponent<MeshCollider>(Quad(-1, 3, -1)); }, glm::vec3(-1, 1, 1)}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

TEST_F(PhysicsQueryTest, MirroredMeshSitsOnTheMirroredSide) {
  GameObject& o = Place("mirror", {0, 0, 10});
  o.transform().SetLocalScale({-1, 1, 1});
  // Scaling x by -1 moves the quad from [1, 3] to [-3, -1]. Both rays are needed: the hit at x =
  // -2 shows it arrived, the miss at x = 2 shows that no unmirrored copy stayed.
  o.AddComponent<MeshCollider>(Quad(1, 3, -1));
  EXPECT_TRUE(world.Raycast({-2, 0, 0}, {0, 0, 1}).has_value());
  EXPECT_FALSE(world.Raycast({2, 0, 0}, {0, 0, 1}).has_value());
}

TEST_F(PhysicsQueryTest, TriangleMeshHitsFromInsideWithNormalFacingTheRay) {
  Place("cube", {0, 0, 0}).AddComponent<MeshCollider>(Cube(5));
  // The ray starts inside and meets the bottom face at y = -5; the normal points back up at it.
  auto hit = world.Raycast({0, 0, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
  ExpectNear(hit->normal, {0, 1, 0}, 1e-4f);
  EXPECT_GE(hit->triangleIndex, 0);
}

TEST_F(PhysicsQueryTest, RaycastAllSortsByDistanceWithOneHitPerCollider) {
  // Created out of distance order, so a result left in creation order would fail.
  BoxCollider& far = Box("far", {0, 0, 15});
  BoxCollider& near = Box("near", {0, 0, 5});
  BoxCollider& middle = Box("middle", {0, 0, 10});
  Place("cube", {0, 0, 30}).AddComponent<MeshCollider>(Cube(1));  // crossed twice, reported once

  std::vector<RaycastHit> hits = world.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, &near);
  EXPECT_EQ(hits[1].collider, &middle);
  EXPECT_EQ(hits[2].collider, &far);
  // The cube's faces on the ray are at 29 and 31, and the single hit kept is the nearer one.
  EXPECT_NEAR(hits[3].distance, 29, 1e-3f);
  EXPECT_NEAR(hits[0].distance, 4, 0.02f);

  // The centre would travel 3.5, 8.5 and 13.5 to touch the three boxes, so a limit of 12 leaves
  // out the far one.
  std::vector<RaycastHit> swept = world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 12);
  ASSERT_EQ(swept.size(), 2u);
  EXPECT_EQ(swept[0].collider, &near);
  EXPECT_EQ(swept[1].collider, &middle);
}

TEST_F(PhysicsQueryTest, LayerMasksAndTriggerChoiceFilterHits) {
  constexpr int GROUND = 8;
  world.layers().SetName(GROUND, "Ground");
  BoxCollider& front = Box("front", {0, 0, 5}, 0);
  BoxCollider& back = Box("back", {0, 0, 10}, GROUND);
  // Nearest of the three and on the ground layer, so either the trigger choice or the mask can
  // remove it and expose what lies behind.
  BoxCollider& trigger = Box("trigger", {0, 0, 2}, GROUND);
  trigger.SetTrigger(true);

  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    Collider* expected;
  };
  const LayerMask ground = world.layers().GetMask({"Ground"});
  // UseGlobal finds the trigger because the world's own switch starts out on. With the ground mask
  // and Ignore, front fails the mask and the trigger fails the choice, which leaves back.
  for (const Case& c : {Case{PhysicsLayers::ALL, QueryTriggers::Ignore, &front},
                        Case{PhysicsLayers::ALL, QueryTriggers::Collide, &trigger},
                        Case{PhysicsLayers::ALL, QueryTriggers::UseGlobal, &trigger},
                        Case{ground, QueryTriggers::Ignore, &back},
                        Case{PhysicsLayers::Bit(0), QueryTriggers::Collide, &front},
                        Case{PhysicsLayers::NONE, QueryTriggers::Collide, nullptr}}) {
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers);
    EXPECT_EQ(hit ? hit->collider : nullptr, c.expected) << "mask " << c.mask;
    auto swept = world.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100, c.mask, c.triggers);
    EXPECT_EQ(swept ? swept->collider : nullptr, c.expected) << "mask " << c.mask;
  }
  // With the world's switch off, a query that names no trigger choice passes the trigger by.
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->collider, &front);
}

TEST_F(PhysicsQueryTest, MovedAndChangedCollidersAreSeenAtOnce) {
  // No sync or step is called in this test: each query has to pick up the change made just before
  // it.
  BoxCollider& box = Box("box", {0, 0, 10});
  box.transform().SetPosition({0, 0, 20});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 19, 0.02f);
  // The new half depth is 5, so the near face moves from 19 to 20 - 5 = 15.
  box.SetSize({2, 2, 10});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 15, 0.02f);
  box.gameObject().SetLayer(3);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsLayers::Bit(0)).has_value());
  box.SetEnabled(false);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  box.SetEnabled(true);
  // The box is still on layer 3, so this also shows that the default mask is not limited to layer
  // 0.
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  box.gameObject().SetActive(false);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
}

TEST_F(PhysicsQueryTest, BadQueryInputsFindNothing) {
  // A valid ray along +z would hit this box, so an empty answer comes from the bad input and not
  // from an empty scene.
  Box("box", {0, 0, 10});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, 0, 1}).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, inf, 1}).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -5).has_value());
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, nan, {0, 0, 1}).has_value());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1).empty());
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, inf).has_value()) << "an endless ray is cut, not refused";
}

TEST_F(PhysicsQueryTest, SphereCastIgnoresWhatItStartsIn) {
  // Spans -1 to 1, so the cast sphere of radius 0.5 begins wholly inside it and has to report the
  // box beyond.
  Box("around", {0, 0, 0});
  BoxCollider& ahead = Box("ahead", {0, 0, 10});
  auto hit = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &ahead);
}

TEST_F(PhysicsQueryTest, OverlapsReportTouchedCollidersInJoinOrder) {
  BoxCollider& a = Box("a", {0, 0, 0});
  // Spans x from 1.5 to 3.5. A sphere at 1.25 with radius 1 touches both boxes, while one at the
  // origin with radius 1.4 stops short of this one.
  BoxCollider& b = Box("b", {2.5f, 0, 0});
  Box("far", {10, 0, 0});
  // Its lowest point is y = 1.6 - 0.5 = 1.1, within the 1.4 radius of the second query, so only
  // the trigger choice decides whether it is listed.
  SphereCollider& trigger = Place("t", {0, 1.6f, 0}).AddComponent<SphereCollider>(0.5f);
  trigger.SetTrigger(true);

  EXPECT_EQ(world.OverlapSphere({1.25f, 0, 0}, 1, PhysicsLayers::ALL, QueryTriggers::Ignore),
            (std::vector<Collider*>{&a, &b}));
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.4f, PhysicsLayers::ALL, QueryTriggers::Collide),
            (std::vector<Collider*>{&a, &trigger}));
  // Reaches z from 0.6 to 4.4 and so overlaps b, which ends at z = 1. Turned by 90 degrees about
  // x, the long half extent goes to y and z covers only 2 to 3, clear of b.
  EXPECT_EQ(world.OverlapBox({2.5f, 0, 2.5f}, {0.5f, 0.5f, 1.9f}), (std::vector<Collider*>{&b}));
  EXPECT_TRUE(world.OverlapBox({2.5f, 0, 2.5f}, {0.5f, 0.5f, 1.9f}, math::Euler(90, 0, 0)).empty());
}

// A marker to look up from colliders.
class Tag : public Component {};

TEST_F(PhysicsQueryTest, LookupPrefersTheBodyObjectThenTheColliderAndItsAncestors) {
  GameObject& root = Place("root", {0, 0, 0});
  GameObject& bodyObject = engine.CreateObject("body", &root.transform());
  GameObject& part = engine.CreateObject("part", &bodyObject.transform());
  auto& body = bodyObject.AddComponent<RigidBody>();
  body.SetKinematic(true);
  auto& partCollider = part.AddComponent<BoxCollider>();
  root.AddComponent<Tag>();
  Tag& onPart = part.AddComponent<Tag>();
  EXPECT_EQ(partCollider.attachedBody(), &body);
  EXPECT_EQ(partCollider.FindComponent<Tag>(), &onPart) << "no Tag on the body object: the collider's own";
  // The same lookup now changes its answer: a Tag on the body's object outranks the one on the
  // collider's own object.
  Tag& onBody = bodyObject.AddComponent<Tag>();
  EXPECT_EQ(partCollider.FindComponent<Tag>(), &onBody);

  GameObject& loose = engine.CreateObject("loose", &part.transform());
  GameObject& lonely = Place("lonely", {5, 0, 0});
  EXPECT_EQ(lonely.AddComponent<SphereCollider>().FindComponent<Tag>(), nullptr);
  // Disabled before the next collider is added, so that collider finds no body to join although
  // one sits above it in the hierarchy.
  body.SetEnabled(false);
  auto& looseCollider = loose.AddComponent<SphereCollider>();
  EXPECT_EQ(looseCollider.attachedBody(), nullptr);
  // The search now starts at the collider's own object and climbs, so it stops at part before
  // reaching the Tag on the former body's object.
  EXPECT_EQ(looseCollider.FindComponent<Tag>(), &onPart) << "nearest ancestor without a body";
}

TEST_F(PhysicsQueryTest, HitsOnABodyNameTheChildColliderThatWasHit) {
  GameObject& bodyObject = Place("body", {0, 0, 10});
  auto& body = bodyObject.AddComponent<RigidBody>();
  body.SetKinematic(true);
  GameObject& left = engine.CreateObject("left", &bodyObject.transform());
  left.transform().SetLocalPosition({-3, 0, 0});
  GameObject& right = engine.CreateObject("right", &bodyObject.transform());
  right.transform().SetLocalPosition({3, 0, 0});
  // Only this child leaves layer 0; the body's object and the left child stay there.
  right.SetLayer(5);
  auto& leftBox = left.AddComponent<BoxCollider>();
  auto& rightBox = right.AddComponent<BoxCollider>();

  auto hit = world.Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &rightBox);
  // The hit names both levels: the child's collider that was struck and the parent's body it
  // belongs to.
  EXPECT_EQ(hit->body, &body);
  EXPECT_EQ(world.Raycast({-3, 0, 0}, {0, 0, 1})->collider, &leftBox);
  EXPECT_FALSE(world.Raycast({3, 0, 0}, {0, 0, 1}, 100, PhysicsLayers::Bit(0)).has_value())
      << "child's own layer";
  EXPECT_EQ(world.OverlapSphere({3, 0, 10}, 0.1f), (std::vector<Collider*>{&rightBox}));
}

// Scenery that stood still long enough is left to the syncs at frame starts and physics steps; a
// change to it (by any route) must still reach the simulation at the next sync.
TEST_F(PhysicsQueryTest, SceneryThatStoodStillFollowsEveryKindOfChangeAtTheNextSync) {
  struct Case {
    const char* name;
    std::function<void(GameObject& holder, GameObject& box)> change;
    float distance;  // along +z from the origin, or 0 for no hit on layer 0
  };
  const std::vector<Case> cases = {
      {"own move",
       [](GameObject&, GameObject& box) {
         // The box's near face goes to 20 - 1 = 19.
         box.transform().SetLocalPosition({0, 0, 20});
       },
       19},
      {"holder move",
       [](GameObject& holder, GameObject&) {
         // The child keeps its local z of 10, so it ends up at 15 and its face at 14.
         holder.transform().SetPosition({0, 0, 5});
       },
       14},
      {"holder turn",
       [](GameObject& holder, GameObject&) {
         // The box swings from the z axis onto the x axis, out of the ray's way.
         holder.transform().SetRotation(math::Euler({0, 90, 0}));
       },
       0},
      {"own layer", [](GameObject&, GameObject& box) { box.SetLayer(3); }, 0},
      {"holder's layers", [](GameObject& holder, GameObject&) { holder.SetLayerRecursively(4); }, 0},
  };
  for (const Case& c : cases) {
    GameObject& holder = Place("holder", {0, 0, 0});
    GameObject& object = engine.CreateObject("box", &holder.transform());
    object.transform().SetLocalPosition({0, 0, 10});
    object.AddComponent<BoxCollider>(glm::vec3(2));
    // Repeated syncs without a change let the box settle into the state this test is about; a
    // single sync would only exercise a fresh collider.
    for (int i = 0; i < 60; ++i)
      world.SyncTransforms();
    c.change(holder, object);
    // Needed before the query, since for settled scenery the change is promised only from the next
    // sync on.
    world.SyncTransforms();
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsLayers::Bit(0));
    if (c.distance == 0) {
      EXPECT_FALSE(hit.has_value()) << c.name;
    } else {
      ASSERT_TRUE(hit.has_value()) << c.name;
      EXPECT_NEAR(hit->distance, c.distance, 0.02f) << c.name;
    }
    // Takes the box along with its holder, so the next case's ray cannot hit a leftover.
    engine.DestroyImmediate(holder);
  }
}

TEST_F(PhysicsQueryTest, PartsOfABodyFollowTheirObjectsAndLeaveCleanly) {
  GameObject& bodyObject = Place("body", {0, 0, 10});
  bodyObject.AddComponent<RigidBody>().SetKinematic(true);
  GameObject& part = engine.CreateObject("part", &bodyObject.transform());
  part.AddComponent<BoxCollider>();
  GameObject& loose = Place("loose", {5, 0, 10});
  loose.AddComponent<BoxCollider>();
  // Brings the body and both colliders into the simulation first, so the changes below act on
  // known shapes and not on new ones.
  world.Step();
  // A part moved within its body reshapes the body; a collider that moved and went away before
  // the next sync is simply gone.
  part.transform().SetLocalPosition({0, 3, 0});
  // The order matters: the move is still waiting to be synced when its object disappears, and the
  // step after it must cope with that.
  loose.transform().SetPosition({6, 0, 10});
  engine.DestroyImmediate(loose);
  world.Step();
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  // The default box is 1 wide, so its face is at 10 - 0.5 = 9.5. The ray at y = 0 above misses, as
  // the part now starts at y = 2.5.
  EXPECT_NEAR(world.Raycast({0, 3, 0}, {0, 0, 1})->distance, 9.5f, 0.02f);
  EXPECT_FALSE(world.Raycast({6, 0, 0}, {0, 0, 1}).has_value());
  // The body itself moved and then left the world the same way.
  bodyObject.transform().SetPosition({0, 0, 30});
  engine.DestroyImmediate(bodyObject);
  world.Step();
  // Destroying the body's object also takes its child part, so both counts fall to zero.
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsWorldAttach, AWorldAttachedLaterTakesInTheSceneAndDetachingLeavesIt) {
  Engine engine;
  GameObject& o = engine.CreateObject("early");
  o.transform().SetPosition({0, 0, 10});
  auto& box = o.AddComponent<BoxCollider>();
  o.AddComponent<RigidBody>().SetKinematic(true);
  {
    // The inner scope ends the world's life before the engine's, which is the reverse of the
    // fixtures' teardown.
    PhysicsWorld world;
    world.Attach(engine);
    EXPECT_EQ(engine.Get<PhysicsWorld>(), &world);
    // The box was added before any world existed, so this hit shows that Attach picks up what is
    // already there.
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1})->collider, &box);
    EXPECT_EQ(world.bodyCount(), 1u);
  }
  EXPECT_EQ(engine.Get<PhysicsWorld>(), nullptr);
  EXPECT_FALSE(box.simulated());
  // Runs a frame after the world has gone, so a hook the engine still held into it would show up
  // here.
  engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
}

TEST_F(PhysicsQueryTest, BrokenMeshesAreLoggedAndCollideWithNothing) {
  auto outOfRange = std::make_shared<CollisionMesh>();
  outOfRange->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  outOfRange->indices = {0, 1, 7};
  // Copies the vertices and then replaces the indices, so the sole defect is a count that is not a
  // multiple of three. The first mesh has whole triangles but names vertex 7 of three.
  auto ragged = std::make_shared<CollisionMesh>(*outOfRange);
  ragged->indices = {0, 1};
  for (auto mesh :
       {std::shared_ptr<CollisionMesh>(), std::make_shared<CollisionMesh>(), outOfRange, ragged}) {
    // Created anew for each mesh, so the count of one belongs to that mesh alone.
    log::Capture capture;
    GameObject& o = Place("broken", {0, 0, 0});
    o.AddComponent<MeshCollider>(mesh);
    EXPECT_EQ(capture.Count(log::Level::Error), 1);
    // With valid indices the triangle would cover (0.2, 0.2), as 0.2 + 0.2 < 1, so the miss shows
    // the mesh was refused.
    EXPECT_FALSE(world.Raycast({0.2f, 0.2f, -5}, {0, 0, 1}).has_value());
    engine.DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace zeno
