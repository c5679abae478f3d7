/*
 * Tests rigid bodies through the whole engine: falling, contacts, forces, constraints, sleeping,
 * kinematic motion and repeatability. The physics world is attached to an engine first; then
 * objects get a transform, a collider and usually a body, and running frames of one fixed step
 * moves them. Results are read back from the transforms, the bodies, ray casts and contact
 * callbacks. Expected values are mostly worked out from the 0.02 s step, with tolerances where the
 * solver adds small errors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Compares component by component, so eps bounds the error on each axis and not the distance. The
// message prints both vectors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Sits on the same object as a collider and records the contacts reported to that side. The
// collisions are stored by value, but the collider and body they point to belong to the engine.
class ContactLog : public Component, public CollisionListener {
 public:
  std::vector<Collision> enters;
  int exits = 0;
  void OnCollisionEnter(const Collision& collision) override { enters.push_back(collision); }
  void OnCollisionExit(Collider& /*other*/) override { ++exits; }
};

class PhysicsBodyTest : public testing::Test {
 protected:
  // Attached before any object exists, so colliders and bodies find the world as they are added.
  void SetUp() override { world.Attach(engine); }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  }
  RigidBody& Ball(const glm::vec3& position, float radius = 0.5f) {
    GameObject& o = engine.CreateObject("ball");
    // The position is set before the collider and body are added, so the body starts out in the
    // right place.
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>(radius);
    return o.AddComponent<RigidBody>();
  }
  BoxCollider& Ground() {
    GameObject& o = engine.CreateObject("ground");
    // The box is 2 thick and centred at -1, which puts its top face at y = 0.
    o.transform().SetPosition({0, -1, 0});
    return o.AddComponent<BoxCollider>(glm::vec3(40, 2, 40));
  }

  // Declared before the world, and so destroyed after it.
  Engine engine;
  PhysicsWorld world;
};

TEST_F(PhysicsBodyTest, FallsUnderTheWorldGravityAndComesToRestOnABox) {
  ASSERT_EQ(world.gravity(), PhysicsWorld::DEFAULT_GRAVITY);
  Ground();
  RigidBody& ball = Ball({0, 10, 0});
  const int steps = 10;
  Step(steps);
  // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
  const float dt = PhysicsWorld::STEP_SECONDS;
  // With a gravity of -25 and a 0.02 s step, ten steps drop the ball by 25 * 0.0004 * 55 = 0.55,
  // to y = 9.45.
  float expected = 10 + world.gravity().y * dt * dt * steps * (steps + 1) / 2;
  EXPECT_NEAR(ball.transform().position().y, expected, 1e-3f);
  EXPECT_NEAR(ball.velocity().y, world.gravity().y * dt * steps, 1e-3f);

  Step(200);
  // The ball's radius is 0.5 and the ground's top is at 0, so its centre comes to rest at 0.5.
  ExpectNear(ball.transform().position(), {0, 0.5f, 0}, 0.03f);
  ExpectNear(ball.velocity(), glm::vec3(0), 0.05f);
}

TEST_F(PhysicsBodyTest, ContactsReportEnterOnceWithImpactVelocityAndNormal) {
  BoxCollider& ground = Ground();
  ContactLog& groundLog = ground.gameObject().AddComponent<ContactLog>();
  RigidBody& ball = Ball({0, 3, 0});
  ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
  // The fall takes about half a second and the steps cover two. The rest of the time the ball lies
  // on the ground, which must not count as entering again.
  Step(100);
  ASSERT_EQ(ballLog.enters.size(), 1u);
  ASSERT_EQ(groundLog.enters.size(), 1u);
  const Collision& hit = ballLog.enters[0];
  EXPECT_EQ(hit.collider, &ground);
  // The ground has a collider but no rigid body.
  EXPECT_EQ(hit.body, nullptr);
  // The normal points towards the object that receives the report: up for the ball, down for the
  // ground.
  ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
  // Falling 2.5 units: about sqrt(2 g h) downwards.
  EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 25.0f * 2.5f), 0.6f);
  EXPECT_GT(hit.impulse.y, 0);
  ExpectNear(groundLog.enters[0].normal, {0, -1, 0}, 1e-3f);
  EXPECT_EQ(groundLog.enters[0].body, &ball);

  // Moving the transform of a dynamic body teleports it. The next step finds the contact gone and
  // reports the exit.
  ball.transform().SetPosition({0, 10, 0});
  Step();
  EXPECT_EQ(ballLog.exits, 1);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  RigidBody& pusher = Ball({0, 0, 0}, 1);
  pusher.SetKinematic(true);
  RigidBody& box = Ball({3, 0, 0});
  box.SetUseGravity(false);
  Step();
  // Gravity does not act on a kinematic body.
  EXPECT_EQ(pusher.transform().position(), glm::vec3(0));
  for (int i = 1; i <= 20; ++i) {
    pusher.transform().SetPosition({i * 0.2f, 0, 0});
    Step();
    EXPECT_NEAR(pusher.transform().position().x, i * 0.2f, 1e-6f) << "the simulation never moves it";
  }
  // The velocity of a kinematic body comes from how far its transform moved: 0.2 units in 0.02 s
  // is 10 units per second.
  EXPECT_NEAR(pusher.velocity().x, 0.2f / PhysicsWorld::STEP_SECONDS, 1e-2f);
  EXPECT_GT(box.transform().position().x, 4.4f) << "pushed ahead of the kinematic ball";
  auto hit = world.Raycast({-5, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, &pusher);
  // The pusher ends at x = 4 with radius 1, so the ray meets its near side at 3.
  EXPECT_NEAR(hit->point.x, 3, 1e-3f);
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    RigidBody::ForceMode mode;
    glm::vec3 push;
    float expected;  // velocity x after one step, mass 2
  };
  // All four pushes are chosen to give a speed of 1 with mass 2: 100 / 2 * 0.02 for a force, 50 *
  // 0.02 for an acceleration, 2 / 2 for an impulse, and 1 taken directly as a velocity change. The
  // first two depend on the step length and the last two do not.
  for (const Case& c : {Case{RigidBody::ForceMode::Force, {100, 0, 0}, 1},
                        Case{RigidBody::ForceMode::Acceleration, {50, 0, 0}, 1},
                        Case{RigidBody::ForceMode::Impulse, {2, 0, 0}, 1},
                        Case{RigidBody::ForceMode::VelocityChange, {1, 0, 0}, 1}}) {
    RigidBody& body = Ball({0, 0, 0});
    body.SetMass(2);
    body.SetUseGravity(false);
    body.AddForce(c.push, c.mode);
    Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "a force lasts one step";
    // The next case puts its ball at the same spot, where the two would collide.
    engine.DestroyImmediate(body.gameObject());
  }
}

TEST_F(PhysicsBodyTest, TorqueAndOffCentreForcesSpin) {
  RigidBody& body = Ball({0, 0, 0});
  body.SetUseGravity(false);
  // Takes the force first and the point second. The offset (1, 0, 0) crossed with the push (0, 0,
  // 1) gives (0, -1, 0), so the spin is about -y. The separate torque adds the spin about +z.
  body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, RigidBody::ForceMode::Impulse);
  body.AddTorque({0, 0, 0.1f}, RigidBody::ForceMode::Impulse);
  Step();
  EXPECT_NEAR(body.velocity().z, 1, 1e-4f);
  EXPECT_LT(body.angularVelocity().y, 0) << "a push on +x towards +z turns it about -y";
  EXPECT_GT(body.angularVelocity().z, 0);
}

TEST_F(PhysicsBodyTest, SettingsShapeTheMotion) {
  RigidBody& capped = Ball({0, 0, 0});
  capped.SetUseGravity(false);
  capped.SetAngularVelocity({100, 0, 0});
  // The limit is applied as the velocity is set, before any step has run.
  EXPECT_NEAR(glm::length(capped.angularVelocity()), RigidBody::DEFAULT_MAX_ANGULAR_VELOCITY, 1e-4f);
  capped.SetMaxAngularVelocity(15);
  capped.SetAngularVelocity({0, 100, 0});
  Step();
  EXPECT_LE(glm::length(capped.angularVelocity()), 15.0001f);

  RigidBody& dragged = Ball({10, 0, 0});
  dragged.SetUseGravity(false);
  dragged.SetDrag(1);
  dragged.SetVelocity({10, 0, 0});
  Step();
  // Drag divides the speed by 1 + drag * dt, giving 10 / 1.02 = 9.804. Multiplying by 1 - drag *
  // dt would give 9.8, which is outside the tolerance.
  EXPECT_NEAR(dragged.velocity().x, 10 / (1 + PhysicsWorld::STEP_SECONDS), 1e-3f);

  RigidBody& frozen = Ball({20, 0, 0});
  // Gravity stays on for this ball, so an unchanged height shows that the constraint works.
  // Sideways it is free and covers 0.2 units in ten steps.
  frozen.SetConstraints(RigidBody::FreezePositionY | RigidBody::FreezeRotation);
  frozen.SetVelocity({1, 0, 0});
  frozen.SetAngularVelocity({0, 3, 0});
  Step(10);
  EXPECT_NEAR(frozen.transform().position().y, 0, 1e-6f);
  EXPECT_GT(frozen.transform().position().x, 20.1f);
  EXPECT_NEAR(glm::length(frozen.angularVelocity()), 0, 1e-6f);

  RigidBody& floating = Ball({30, 0, 0});
  floating.SetUseGravity(false);
  Step(10);
  // Compared exactly: an idle body must not drift even by rounding.
  EXPECT_EQ(floating.transform().position(), glm::vec3(30, 0, 0));
}

TEST_F(PhysicsBodyTest, SleepingBodiesStayUntilWoken) {
  RigidBody& body = Ball({0, 5, 0});
  body.SetVelocity({0, 3, 0});
  // Sleeping also discards the velocity. Had the upward 3 survived, ten steps after waking would
  // give 0.6 up against 0.55 down, and the final check for a height below 5 would fail.
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  Step(10);
  EXPECT_EQ(body.transform().position().y, 5);
  body.WakeUp();
  Step(10);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(body.transform().position().y, 5);

  RigidBody& later = Ball({5, 5, 0});
  later.SetEnabled(false);
  // The body is out of the world while disabled, so the request has to be remembered and applied
  // when it is enabled again.
  later.Sleep();
  later.SetEnabled(true);
  EXPECT_TRUE(later.IsSleeping()) << "asked before it joined the world";
}

TEST_F(PhysicsBodyTest, CenterOfMassDefaultsToTheShapesAndCanBeSet) {
  GameObject& o = engine.CreateObject("lopsided");
  o.transform().SetPosition({0, 0, 0});
  // The arguments are the size and the centre offset. The centre of mass follows the shape to (0,
  // 1, 0) instead of staying at the object's origin.
  o.AddComponent<BoxCollider>(glm::vec3(2), glm::vec3(0, 1, 0));
  RigidBody& body = o.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  ExpectNear(body.centerOfMass(), {0, 1, 0}, 1e-5f);
  ExpectNear(body.worldCenterOfMass(), {0, 1, 0}, 1e-5f);
  body.SetCenterOfMass({0, 0.5f, 0});
  ExpectNear(body.worldCenterOfMass(), {0, 0.5f, 0}, 1e-5f);
  body.SetAngularVelocity({0, 0, 1});
  Step(10);
  // Spinning about its centre of mass: that point stays where it was.
  ExpectNear(body.worldCenterOfMass(), {0, 0.5f, 0}, 1e-4f);
  // The object's origin circles the centre of mass, so its position is that centre minus the
  // rotated local offset.
  ExpectNear(o.transform().position(),
             body.worldCenterOfMass() - o.transform().rotation() * glm::vec3(0, 0.5f, 0), 1e-4f);
}

TEST_F(PhysicsBodyTest, RemovedBodyLeavesItsCollidersAsStaticShapes) {
  Ground();
  RigidBody& ball = Ball({0, 5, 0});
  Collider* sphere = ball.gameObject().GetComponent<SphereCollider>();
  // Disabling the body leaves the collider in place: the sphere hangs at y = 5 and can still be
  // hit by rays, but no body is reported with it.
  ball.SetEnabled(false);
  Step(20);
  EXPECT_EQ(ball.transform().position().y, 5);
  auto hit = world.Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, sphere);
  EXPECT_EQ(hit->body, nullptr);
  ball.SetEnabled(true);
  Step(20);
  EXPECT_LT(ball.transform().position().y, 5);
}

TEST_F(PhysicsBodyTest, SwitchingBetweenKinematicAndDynamicHandsOverTheMotion) {
  RigidBody& rider = Ball({0, 5, 0});
  rider.SetKinematic(true);
  Step(5);
  EXPECT_EQ(rider.transform().position().y, 5);
  rider.SetKinematic(false);
  rider.SetVelocity({2, 0, 0});
  Step(5);
  EXPECT_LT(rider.transform().position().y, 5);
  // At speed 2, five steps cover about 0.2 units.
  EXPECT_GT(rider.transform().position().x, 0.1f);
  rider.SetKinematic(true);
  rider.transform().SetPosition({0, 8, 0});
  Step(5);
  // Exact equality shows that neither the earlier sideways speed nor the fall carries over once
  // the body is kinematic again.
  EXPECT_EQ(rider.transform().position(), glm::vec3(0, 8, 0));
}

// A small pile of tumbling boxes, built the same way every time.
std::vector<float> SimulatePile() {
  // A fresh engine and world for each call, so nothing carries over from one run to the next.
  Engine engine;
  PhysicsWorld world;
  world.Attach(engine);
  GameObject& ground = engine.CreateObject("ground");
  ground.transform().SetPosition({0, -1, 0});
  ground.AddComponent<BoxCollider>(glm::vec3(40, 2, 40));
  std::vector<Transform*> boxes;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = engine.CreateObject("box" + std::to_string(i));
    // The boxes start 1.2 apart in height with small sideways shifts, and each is turned
    // differently, so they tumble and hit each other. That gives small differences in the solver a
    // chance to grow and show.
    o.transform().SetPosition(
        {0.3f * static_cast<float>(i % 3), 1.5f + 1.2f * static_cast<float>(i), 0.2f * i});
    o.transform().SetLocalEulerAngles({17.0f * i, 31.0f * i, 5.0f * i});
    o.AddComponent<BoxCollider>(glm::vec3(1, 0.6f, 0.8f));
    o.AddComponent<RigidBody>().SetAngularVelocity({0.1f * i, 0, 0.2f});
    boxes.push_back(&o.transform());
  }
  for (int i = 0; i < 150; ++i)
    engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  std::vector<float> out;
  for (Transform* t : boxes) {
    glm::vec3 p = t->position();
    glm::quat q = t->rotation();
    // Seven floats per box, position and then rotation, so index 1 is the height of the first box.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  // The world lets go of the engine before the engine shuts down.
  world.Detach();
  engine.Shutdown();
  return out;
}

TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceIsBitIdentical) {
  std::vector<float> first = SimulatePile();
  std::vector<float> second = SimulatePile();
  ASSERT_EQ(first.size(), second.size());
  // Compares raw bytes, which is stricter than ==: 0.0 and -0.0 count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The first box starts at 1.5. Without this check, two runs in which nothing moved would also
  // pass as identical.
  EXPECT_LT(first[1], 1.5f) << "the boxes really fell";
}

}  // namespace
}  // namespace zeno
