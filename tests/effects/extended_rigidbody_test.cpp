#include "effects/extended_rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/haptics/haptics.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

using Feedback = ExtendedRigidbody::CollisionFeedback;
using Vibration = ExtendedRigidbody::ImpactVibration;

Feedback Set(const char* name, float min, float max, Vibration vibration = Vibration::None) {
  Feedback set;
  set.Name = name;
  set.minImpact = min;
  set.maxImpact = max;
  set.vibrationType = vibration;
  return set;
}

// Keeps the pulses in the order they come instead of playing them, so a test can ask for the
// first.
class RecordingHaptics : public Haptics {
 public:
  std::vector<Impact> pulses;
  void Pulse(Impact impact) override { pulses.push_back(impact); }
};

TEST(ExtendedRigidbodyTest, TheFirstSetWhoseRangeAdmitsTheForceFires) {
  Engine engine;
  auto& body = engine.CreateObject("Crate").AddComponent<ExtendedRigidbody>();
  // The ranges overlap on purpose, so the order of the list decides: 19 fits both "hard" and "also
  // hard" and goes to "hard", while 25 is too much for "hard" and falls through to "also hard".
  body.collisionSets = {Set("soft", 1, 5), Set("hard", 5, 20), Set("also hard", 4, 30)};
  struct Case {
    float force;
    const char* fires;  // null: nothing
  };
  // At 5 both "soft" and "hard" refuse, leaving "also hard" with 4 to 30. At 1 and 30 the force
  // equals the outermost bounds, so nothing fires.
  for (const Case& c : {Case{0.5f, nullptr}, Case{1, nullptr}, Case{3, "soft"}, Case{5, "also hard"},
                        Case{19, "hard"}, Case{25, "also hard"}, Case{30, nullptr}, Case{100, nullptr}}) {
    const Feedback* set = body.SetFor(c.force);
    EXPECT_EQ(set ? set->Name : "nothing", c.fires ? c.fires : "nothing") << "force " << c.force;
  }
  // The bounds are exclusive: 5 is not above "hard"'s lower bound, so the next set takes it.
  // Bounds at or below zero take any force.
  body.collisionSets = {Set("any", 0, -1)};
  for (float force : {0.0f, 3.0f, 1000.0f})
    EXPECT_NE(body.SetFor(force), nullptr) << "force " << force;
  engine.Shutdown();
}

TEST(ExtendedRigidbodyTest, ABodyThatLandsHardPulsesTheDeviceAndItsCentreOfMassIsWhereItWasPut) {
  Engine engine;
  PhysicsWorld world;
  world.Attach(engine);
  RecordingHaptics haptics;
  engine.context().Offer<Haptics>(haptics);
  GameObject& ground = engine.CreateObject("Ground");
  ground.transform().SetPosition({0, -1, 0});
  ground.AddComponent<BoxCollider>(glm::vec3(40, 2, 40));
  // Built as a template is, so the fields are set before the body is made.
  const Template crateTemplate("Crate", [](GameObject& crate) {
    crate.AddComponent<BoxCollider>(glm::vec3(1));
    auto& rb = crate.AddComponent<RigidBody>();
    auto& mass = crate.AddComponent<CenterMass>();
    mass.rb = &rb;
    mass.massCenter = {0, -0.3f, 0};
    auto& feedback = crate.AddComponent<ExtendedRigidbody>();
    feedback.maxAngularVelocity = 7;
    feedback.collisionSets = {Set("gentle", 0.1f, 3, Vibration::Small), Set("thud", 3, 50, Vibration::Large)};
  });
  GameObject& crate = crateTemplate.Instantiate(glm::vec3(0, 6, 0), glm::quat(1, 0, 0, 0));
  auto& rb = *crate.GetComponent<RigidBody>();
  // The template never sets this field, so the component must have found the body on its own
  // object.
  EXPECT_EQ(crate.GetComponent<ExtendedRigidbody>()->rb, &rb);
  EXPECT_FLOAT_EQ(rb.maxAngularVelocity(), 7);

  // Each frame lasts exactly one fixed step.
  for (int step = 0; step < 60; ++step)
    engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  // The difference in height equals the offset of -0.3 only while the crate stands upright, hence
  // the wider tolerance.
  EXPECT_NEAR(rb.worldCenterOfMass().y - crate.transform().position().y, -0.3f, 0.05f);
  ASSERT_FALSE(haptics.pulses.empty()) << "the landing was not felt";
  // Heavy stands for the Large vibration of the "thud" set, so the landing force must have been
  // above 3 and below 50.
  EXPECT_EQ(haptics.pulses.front(), Haptics::Impact::Heavy) << "a fall of six metres is a thud";
  engine.context().Withdraw<Haptics>(haptics);
  // Shuts down while the physics world still exists. The engine was declared first and would
  // otherwise be destroyed after it.
  engine.Shutdown();
}

}  // namespace
}  // namespace zeno
