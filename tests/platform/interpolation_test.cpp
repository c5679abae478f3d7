#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {
namespace {

constexpr float SPEED = 30;       // units per second along +z
constexpr float TURN_SPEED = 90;  // degrees per second about +y
constexpr std::int64_t STEP = 20'000;

// Moves its object in physics steps only, as the race moves pawns and the camera.
class StepMover : public Component {
 public:
  float speed = SPEED;
  float turnSpeed = 0;
  float steps = 0;
  glm::vec3 start{0};

 protected:
  void OnPhysicsStep() override {
    steps += 1;
    transform().SetLocalPosition(start + glm::vec3(0, 0, speed * Time::FIXED_DELTA * steps));
    transform().SetLocalRotation(
        glm::angleAxis(glm::radians(turnSpeed * Time::FIXED_DELTA * steps), math::UP));
  }
};

class InterpolationTest : public testing::Test {
 protected:
  GameObject& Moving(bool interpolated) {
    GameObject& object = engine.CreateObject("Mover");
    object.AddComponent<StepMover>();
    object.transform().SetInterpolated(interpolated);
    engine.RunFrame(0);
    return object;
  }
  Engine engine;
};

// Yaw in degrees of a rotation about +y, unwrapped against the previous value.
float Yaw(const glm::quat& q) {
  const glm::vec3 f = q * math::FORWARD;
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(InterpolationTest, MotionMadeInStepsAdvancesEvenlyAtEveryFrameRate) {
  // Frame lengths of 240, 144, 120, 75, 60 and 30 frames a second, and some longer than a step.
  const std::int64_t frames[] = {4'167, 6'944, 8'333, 13'333, 16'667, 33'333, 47'000};
  for (std::int64_t frame : frames) {
    SCOPED_TRACE(frame);
    Engine local;
    GameObject& object = local.CreateObject("Mover");
    object.AddComponent<StepMover>().turnSpeed = TURN_SPEED;
    object.transform().SetInterpolated(true);
    local.RunFrame(0);
    for (int i = 0; i < 12; ++i)
      local.RunFrame(frame);  // past the first steps
    float lastZ = object.transform().renderPosition().z;
    float lastYaw = Yaw(object.transform().renderRotation());
    for (int i = 0; i < 40; ++i) {
      local.RunFrame(frame);
      const float seconds = static_cast<float>(frame) * 1e-6f;
      const float z = object.transform().renderPosition().z;
      const float yaw = Yaw(object.transform().renderRotation());
      EXPECT_NEAR(z - lastZ, SPEED * seconds, 1e-3f);
      float turned = yaw - lastYaw;
      if (turned < -180) turned += 360;
      EXPECT_NEAR(turned, TURN_SPEED * seconds, 2e-2f);
      // Game logic still reads the stepped pose: whole steps of motion.
      const float stepped = object.transform().position().z / (SPEED * Time::FIXED_DELTA);
      EXPECT_NEAR(stepped, std::round(stepped), 1e-3f);
      lastZ = z;
      lastYaw = yaw;
    }
  }
}

TEST_F(InterpolationTest, AnObjectNotMarkedIsDrawnWhereItStands) {
  GameObject& object = Moving(false);
  for (int i = 0; i < 7; ++i) {
    engine.RunFrame(8'333);
    EXPECT_EQ(object.transform().renderPosition(), object.transform().position());
  }
}

TEST_F(InterpolationTest, ChildrenAreCarriedAndFrameMotionIsDrawnAsItIs) {
  GameObject& object = Moving(true);
  GameObject& child = engine.CreateObject("Child", &object.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  for (int i = 0; i < 7; ++i) {
    engine.RunFrame(8'333);
    // A frame pass moves the child on its parent (an animation, a label): the parent's motion
    // between steps still carries it, and the parent itself stays interpolated.
    child.transform().SetLocalPosition({1, 0.1f * static_cast<float>(i), 0});
    const glm::vec3 parent = object.transform().renderPosition();
    EXPECT_NEAR(glm::distance(child.transform().renderPosition(), parent + glm::vec3(1, 0.1f * i, 0)), 0,
                1e-4f);
    EXPECT_EQ(child.transform().renderMatrix()[3], glm::vec4(child.transform().renderPosition(), 1));
  }
  // An interpolated object that a frame pass moves is drawn where it was put.
  engine.RunFrame(8'333);
  object.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(object.transform().renderPosition(), glm::vec3(5, 0, 0));
}

// Runs frames until one ends between two steps (part of a step pending).
void RunToMidStep(Engine& engine) {
  do {
    engine.RunFrame(8'333);
  } while (engine.interpolationAlpha() < 0.2);
}

TEST_F(InterpolationTest, AnObjectCarriedOffByAFramePassIsDrawnWhereItIsNow) {
  GameObject& holder = engine.CreateObject("Holder");
  GameObject& object = engine.CreateObject("Mover", &holder.transform());
  object.AddComponent<StepMover>();
  object.transform().SetInterpolated(true);
  for (int i = 0; i < 5; ++i) {
    RunToMidStep(engine);
    holder.transform().SetPosition({0, 10.0f * static_cast<float>(i + 1), 0});
    EXPECT_EQ(object.transform().renderPosition(), object.transform().position()) << "frame " << i;
  }
}

TEST_F(InterpolationTest, JumpsAreDrawnAtOnceWithoutSliding) {
  struct Case {
    const char* name;
    void (*jump)(GameObject& object, Engine& scene);
  };
  const Case cases[] = {
      {"reset in a step",
       [](GameObject& object, Engine& scene) {
         // The component's next step puts it 5000 further on; the reset says that is a jump.
         object.GetComponent<StepMover>()->steps += 5000 / (SPEED * Time::FIXED_DELTA);
         object.transform().ResetInterpolation();
         scene.RunFrame(STEP);
       }},
      {"hidden and shown elsewhere",
       [](GameObject& object, Engine& scene) {
         object.SetActive(false);
         scene.RunFrame(STEP);
         object.GetComponent<StepMover>()->steps += 5000 / (SPEED * Time::FIXED_DELTA);
         object.SetActive(true);
         scene.RunFrame(STEP);
       }},
      {"a new parent's space",
       [](GameObject& object, Engine& scene) {
         GameObject& holder = scene.CreateObject("Holder");
         holder.transform().SetPosition({0, 100, 0});
         object.transform().SetParent(&holder.transform(), false);
         scene.RunFrame(STEP);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject& object = local.CreateObject("Mover");
    object.AddComponent<StepMover>();
    object.transform().SetInterpolated(true);
    local.RunFrame(0);
    RunToMidStep(local);
    const glm::vec3 before = object.transform().position();
    c.jump(object, local);
    RunToMidStep(local);
    // Mid-step after the jump: close to where it landed, nowhere on the way from where it was.
    const glm::vec3 drawn = object.transform().renderPosition();
    const glm::vec3 landed = object.transform().position();
    EXPECT_LT(glm::distance(drawn, landed), SPEED * Time::FIXED_DELTA + 1e-3f);
    EXPECT_GT(glm::distance(drawn, before), 50);
  }
}

TEST_F(InterpolationTest, TheCameraDrawsAndCullsFromWhereItIsDrawn) {
  // A box and a camera 10 behind it, both moving in steps: in every frame the box stands at one
  // spot on the screen, and its draw item sits where it is drawn.
  GameObject& box = engine.CreateObject("Box");
  box.AddComponent<StepMover>();
  box.AddComponent<MeshFilter>(Primitives::Box());
  auto& renderer = box.AddComponent<MeshRenderer>(std::make_shared<Material>());
  box.transform().SetInterpolated(true);
  GameObject& eye = engine.CreateObject("Eye");
  eye.AddComponent<StepMover>().start = {0, 0, -10};
  auto& camera = eye.AddComponent<Camera>();
  eye.transform().SetInterpolated(true);
  engine.RunFrame(0);
  StaticBatcher batches;
  DrawList list;
  glm::vec3 firstScreen(0);
  float between = 0;
  for (int i = 0; i < 24; ++i) {
    engine.RunFrame(8'333);
    const glm::vec3 boxAt = box.transform().renderPosition();
    between = std::max(between, glm::distance(boxAt, box.transform().position()));
    const glm::vec3 screen = camera.WorldToScreenPoint(boxAt);
    // From the second step on both have a step behind them to be drawn from.
    if (engine.time().physicsTick < 2) continue;
    if (firstScreen == glm::vec3(0)) firstScreen = screen;
    EXPECT_NEAR(glm::distance(screen, firstScreen), 0, 1e-2f) << i;
    list.Build(camera, {&renderer}, batches, 0);
    ASSERT_EQ(list.items().size(), 1u) << i;
    EXPECT_NEAR(glm::distance(glm::vec3(list.items()[0].model[3]), boxAt), 0, 1e-4f) << i;
  }
  // Drawn between steps, not at the stepped pose (else the checks above would hold trivially).
  EXPECT_GT(between, 0.2f);
}

}  // namespace
}  // namespace zeno
