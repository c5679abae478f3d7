#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "track/jump_ramp.h"
#include "track/obstacle_animator.h"
#include "track/obstacle_motion.h"
#include "track/prop.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"
#include "track/surface.h"
#include "track/track_piece.h"

namespace zeno {
namespace {

Template SkinTemplate(const std::string& name, std::string breakSound = "") {
  return Template(name,
                  [breakSound](GameObject& root) { root.AddComponent<PropSkin>().breakSound = breakSound; });
}

class PropTest : public testing::Test {
 protected:
  void SetUp() override {
    PropSkin::hooks() = {};
    Prop::hooks() = {};
    PropSkin::lastPlayedDestroySoundTime = -1e9;
    PropSkin::hooks().clock = [this] { return now; };
    PropSkin::hooks().playSound = [this](const std::string& sound, const glm::vec3&) {
      played.push_back(sound);
    };
  }
  // The hooks are process-wide and capture this fixture: leave none behind for later tests.
  void TearDown() override {
    PropSkin::hooks() = {};
    Prop::hooks() = {};
  }
  Prop& MakeProp(Prop::PropType type) {
    GameObject& object = engine.CreateObject(Prop::TypeName(type));
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    return prop;
  }

  Engine engine;
  double now = 10;
  std::vector<std::string> played;
};

TEST_F(PropTest, SkinComesFromTheEnvironmentElseTheDefaults) {
  Template ownBox = SkinTemplate("EnvBox"), defaultBox = SkinTemplate("DefaultBox"),
           defaultBarrel = SkinTemplate("DefaultBarrel");
  PropGraphics environment, defaults;
  environment.box = &ownBox;
  defaults.box = &defaultBox;
  defaults.barrel = &defaultBarrel;
  struct Case {
    Prop::PropType type;
    const char* skin;  // null: no skin
  };
  const Case cases[] = {{Prop::PropType::Box, "EnvBox"},
                        {Prop::PropType::Barrel, "DefaultBarrel"},
                        {Prop::PropType::Unique, nullptr},
                        {Prop::PropType::Cone, nullptr}};
  for (const Case& c : cases) {
    Prop& prop = MakeProp(c.type);
    prop.SetupSkin(&environment, &defaults);
    if (!c.skin) {
      EXPECT_EQ(prop.skin, nullptr) << Prop::TypeName(c.type);
      continue;
    }
    ASSERT_NE(prop.skin, nullptr) << Prop::TypeName(c.type);
    EXPECT_EQ(prop.skin->gameObject().name(), c.skin);
    EXPECT_EQ(prop.skin->transform().parent(), &prop.transform());
  }
}

TEST_F(PropTest, BreakingPlaysAtMostOneDestructionSoundPerQuarterSecond) {
  Template skin = SkinTemplate("Crate", "crash");
  PropGraphics graphics;
  graphics.box = &skin;
  struct Step {
    double at;
    bool plays;
  };
  const Step steps[] = {{10.0, true}, {10.1, false}, {10.2, false}, {10.3, true}};
  for (const Step& step : steps) {
    now = step.at;
    Prop& prop = MakeProp(Prop::PropType::Box);
    prop.SetupSkin(&graphics, nullptr);
    size_t before = played.size();
    prop.Break({0, 0, 10}, nullptr);
    EXPECT_TRUE(prop.broken);
    EXPECT_FALSE(prop.gameObject().activeSelf());
    EXPECT_EQ(played.size() > before, step.plays) << step.at;
  }
}

TEST_F(PropTest, UnbreakableAndBrokenPropsIgnoreBreaks) {
  int shakes = 0;
  Prop::hooks().isPlayer = [](const Pawn*) { return true; };
  Prop::hooks().shakeCamera = [&](float, float, float) { ++shakes; };
  Prop& fixed = MakeProp(Prop::PropType::Pole);
  fixed.breakable = false;
  fixed.shakeCameraOnBreak = true;
  fixed.Break({}, nullptr);
  EXPECT_FALSE(fixed.broken);
  Prop& once = MakeProp(Prop::PropType::Pole);
  once.shakeCameraOnBreak = true;
  once.Break({}, nullptr);
  once.gameObject().SetActive(true);
  once.Break({}, nullptr);
  EXPECT_EQ(shakes, 1);
}

TEST_F(PropTest, ImpactsNeedForceAndRange) {
  Template skin("Loud", [](GameObject& root) { root.AddComponent<PropSkin>().impactSound = "thud"; });
  PropGraphics graphics;
  graphics.barrel = &skin;
  bool inRange = true;
  Prop::hooks().withinEffectsRange = [&](const glm::vec3&) { return inRange; };
  Prop& prop = MakeProp(Prop::PropType::Barrel);
  prop.SetupSkin(&graphics, nullptr);
  engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  struct Case {
    float impulse;
    bool range;
    bool plays;
  };
  for (const Case& c : {Case{1.5f, true, false}, Case{3, false, false}, Case{3, true, true}}) {
    played.clear();
    inRange = c.range;
    prop.OnHit(c.impulse);
    EXPECT_EQ(!played.empty(), c.plays) << c.impulse << " " << c.range;
  }
}

TEST(TrackElementTest, RampDeckFindsItsRampAndElementsKnowTheirDistance) {
  Engine engine;
  Template ramp("Ramp", [](GameObject& root) {
    root.AddComponent<JumpRamp>();
    GameObject& deck = root.engine().CreateObject("Deck", &root.transform());
    deck.AddComponent<Surface>().isJumpRamp = true;
  });
  GameObject& created = ramp.Instantiate();
  EXPECT_EQ(created.transform().GetChild(0)->gameObject().GetComponent<Surface>()->jumpRamp,
            created.GetComponent<JumpRamp>());

  GameObject& pieceObject = engine.CreateObject("Piece");
  TrackPiece& piece = pieceObject.AddComponent<TrackPiece>();
  piece.startTrackPosition = 300;
  GameObject& animated = engine.CreateObject("Wall", &pieceObject.transform());
  animated.transform().SetLocalPosition({0, 0, 40});
  auto& animator = animated.AddComponent<ObstacleAnimator>();
  animator.triggerDistance = 50;
  animator.Setup(piece);
  EXPECT_FLOAT_EQ(animator.position, 340);
  animator.Refresh(280);
  EXPECT_FALSE(animator.triggered());
  animator.Refresh(295);
  EXPECT_TRUE(animator.triggered());
}

TEST(ObstacleMotionTest, OffsetShiftsThePhaseAndTriggersStartIt) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  auto& motion = a.AddComponent<ObstacleMotion>();
  motion.type = ObstacleMotion::MotionType::Move;
  motion.axis = {1, 0, 0};
  motion.speed = 0.5f;
  motion.amplitude = 6;
  glm::vec3 p;
  glm::quat q;
  motion.Pose(0.5f, p, q);  // a quarter cycle: full travel
  EXPECT_NEAR(p.x, 6, 1e-4);
  motion.SetFloat("Offset", 0.25f);
  motion.Pose(0, p, q);
  EXPECT_NEAR(p.x, 6, 1e-4);
  motion.waitForTrigger = "Go";
  EXPECT_FALSE(motion.running());
  motion.SetTrigger("Other");
  EXPECT_FALSE(motion.running());
  motion.SetTrigger("Go");
  EXPECT_TRUE(motion.running());
}

}  // namespace
}  // namespace zeno
