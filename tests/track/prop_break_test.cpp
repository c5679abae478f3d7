/*
 * Runs props, jump ramp decks, trigger-distance animators and obstacle motion on a live Engine and
 * checks what they do. In the prop tests a fixture offers recording effects and a still camera
 * through the engine's context; a prop is created, given a skin from a PropGraphics set, then
 * broken or hit, and the recorded requests are compared with the expected ones. Time moves on just
 * when a test asks for frames, so the waits between breaks are exact. The ramp, animator and
 * motion tests need none of those services and use a bare Engine each.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "platform/time/time.h"
#include "save/game_save_data.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "startup/game_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/jump_ramp.h"
#include "track/obstacle_animator.h"
#include "track/obstacle_motion.h"
#include "track/prop.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"
#include "track/surface.h"
#include "track/track_effects.h"
#include "track/track_piece.h"
#include "track/track_sound_requests.h"

namespace zeno {
namespace {

// The builder captures the sound by value because it runs when the template is instantiated, after
// this function's arguments are gone.
Template SkinTemplate(const std::string& name, std::string breakSound = "") {
  return Template(name,
                  [breakSound](GameObject& root) { root.AddComponent<PropSkin>().breakSound = breakSound; });
}

// A skin whose break effect is a shard with a renderer under the skin.
Template ShatteringSkin(const std::string& name) {
  return Template(name, [](GameObject& root) {
    root.AddComponent<PropSkin>().breakSound = "crash";
    GameObject& effect = root.engine().CreateObject("BreakEffect", &root.transform());
    GameObject& shard = root.engine().CreateObject("Shard", &effect.transform());
    shard.AddComponent<MeshRenderer>(std::make_shared<Material>(Material::Shader::Simple, "Wood"));
    // The effect starts inactive, so finding it active after a break shows that the break switched
    // it on.
    effect.SetActive(false);
    root.GetComponent<PropSkin>()->breakEffect = &effect;
  });
}

// What the props asked of the race's effects.
class RecordingEffects : public TrackEffects, public TrackSoundRequests {
 public:
  // Copies the name into a std::string, since a string_view may not outlive the call. Place and
  // the positioned flag are dropped, so these tests check which sounds were asked for, not where.
  void PlaySound(std::string_view sound, const glm::vec3& /*at*/, bool /*positioned*/) override {
    sounds.emplace_back(sound);
  }
  // Notes the request without touching the effect, so a change in the effect's active state must
  // come from the code under test.
  void BlowUp(GameObject& effect, const glm::vec3& force) override { blownUp.emplace_back(&effect, force); }
  std::vector<std::string> sounds;
  std::vector<std::pair<GameObject*, glm::vec3>> blownUp;
};

// A camera the effects range is measured from.
class StillCamera : public GameCameraView {
 public:
  glm::vec3 position{0};
  glm::vec3 CameraPosition() const override { return position; }
};

// Props with a game state object (the destruction sound stamp, the white flash), the physics world
// and a recording of the effects asked for; 20 ms frames.
class PropTest : public testing::Test {
 protected:
  // GameInitializer::initialized is static and outlives the test, so its old value is kept here
  // and put back in TearDown. The services are offered before the GameLogic object exists and
  // before the first frame runs.
  void SetUp() override {
    wasInitialized = GameInitializer::initialized;
    GameInitializer::initialized = true;
    physics.Attach(engine);
    engine.context().Offer<TrackEffects>(effects);
    engine.context().Offer<TrackSoundRequests>(effects);
    engine.context().Offer<GameCameraView>(camera);
    logic = &engine.CreateObject("GameLogic").AddComponent<GameLogic>();
    Frames(25);  // half a second: the first break is well past the initial stamp
  }
  // Members are destroyed in reverse order, so effects, camera and physics go before engine.
  // Shutting down and clearing the context here ends their use while they still exist.
  void TearDown() override {
    engine.Shutdown();
    engine.context().Clear();
    GameInitializer::initialized = wasInitialized;
  }
  // One frame is 20 ms, so 5 frames make 0.1 s and 25 make half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(TimeState::FIXED_DELTA_MICROS);
  }
  // Sets the type but gives no skin; tests call SetupSkin afterwards, which picks the skin by this
  // type.
  Prop& MakeProp(Prop::PropType type) {
    GameObject& object = engine.CreateObject(Prop::TypeName(type));
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    return prop;
  }

  testing_support::FreshSaveFolder folder{"zeno-prop"};
  Engine engine;
  PhysicsWorld physics;
  RecordingEffects effects;
  StillCamera camera;
  GameLogic* logic = nullptr;
  bool wasInitialized = false;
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
  // Box is in both sets and takes the environment's; Barrel is just in the defaults; Unique and
  // Cone are in neither and end up without a skin.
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

// Breaks fall at 0, 0.1, 0.2 and 0.3 s. The second and third are within a quarter second of the
// first and stay silent; the fourth is past it and plays. That also shows that a silent break
// leaves the stamp alone: had the break at 0.2 s moved it, the one at 0.3 s would be silent too.
TEST_F(PropTest, BreakingPlaysAtMostOneDestructionSoundPerQuarterSecond) {
  Template skin = SkinTemplate("Crate", "crash");
  PropGraphics graphics;
  graphics.box = &skin;
  // Seconds after the first break, 0.1 s apart.
  const bool plays[] = {true, false, false, true};
  float lastPlayed = 0;
  for (size_t i = 0; i < std::size(plays); ++i) {
    if (i > 0) Frames(5);
    // Each round needs a new prop, because a broken one ignores further breaks.
    Prop& prop = MakeProp(Prop::PropType::Box);
    prop.SetupSkin(&graphics, nullptr);
    const size_t before = effects.sounds.size();
    prop.Break({0, 0, 10}, nullptr);
    // A silenced break still breaks and hides the prop; the limit applies to the sound alone.
    EXPECT_TRUE(prop.broken);
    EXPECT_FALSE(prop.gameObject().activeSelf());
    EXPECT_EQ(effects.sounds.size() > before, plays[i]) << "break " << i;
    if (plays[i]) lastPlayed = Time::time();
    EXPECT_FLOAT_EQ(logic->lastPlayedDestroySoundTime, lastPlayed) << "break " << i;
  }
}

TEST_F(PropTest, ABreakShowsFlashesAndBlowsUpTheEffectWhileThePropHides) {
  Template skin = ShatteringSkin("Crate");
  PropGraphics graphics;
  graphics.box = &skin;
  Prop& prop = MakeProp(Prop::PropType::Box);
  prop.SetupSkin(&graphics, nullptr);
  GameObject& effect = *prop.skin->breakEffect;
  prop.Break({0, 2, 30}, nullptr);
  EXPECT_FALSE(prop.gameObject().activeSelf());
  EXPECT_TRUE(effect.activeSelf());
  ASSERT_EQ(effects.blownUp.size(), 1u);
  EXPECT_EQ(effects.blownUp[0].first, &effect);
  EXPECT_EQ(effects.blownUp[0].second, glm::vec3(0, 2, 30));
  MeshRenderer* shard = effect.GetComponentsInChildren<MeshRenderer>(true).front();
  EXPECT_EQ(shard->sharedMaterials().front(), GameLogic::WhiteFlashMaterial());
  // One frame more than the flash lasts, so the shard must have its own material back.
  Frames(GameLogic::FLASH_FRAMES + 1);
  EXPECT_EQ(shard->sharedMaterials().front()->name(), "Wood");
}

TEST_F(PropTest, UnbreakableAndBrokenPropsIgnoreBreaks) {
  Template skin = SkinTemplate("Pole", "crack");
  PropGraphics graphics;
  graphics.pole = &skin;
  Prop& fixed = MakeProp(Prop::PropType::Pole);
  fixed.SetupSkin(&graphics, nullptr);
  fixed.breakable = false;
  fixed.Break({}, nullptr);
  EXPECT_FALSE(fixed.broken);
  EXPECT_TRUE(fixed.gameObject().activeSelf());
  Prop& once = MakeProp(Prop::PropType::Pole);
  once.SetupSkin(&graphics, nullptr);
  once.Break({}, nullptr);
  // Shown again by hand, so that a second hiding would be noticed at the end.
  once.gameObject().SetActive(true);
  // Half a second clears the quarter-second sound limit, so the missing second "crack" is due to
  // the broken flag and not to the limiter.
  Frames(25);
  once.Break({}, nullptr);
  EXPECT_EQ(effects.sounds, std::vector<std::string>{"crack"});
  EXPECT_TRUE(once.gameObject().activeSelf()) << "a broken prop is not hidden again";
}

TEST_F(PropTest, ImpactsNeedForceAndACameraWithinRange) {
  Template skin("Loud", [](GameObject& root) { root.AddComponent<PropSkin>().impactSound = "thud"; });
  PropGraphics graphics;
  graphics.barrel = &skin;
  Prop& prop = MakeProp(Prop::PropType::Barrel);
  prop.SetupSkin(&graphics, nullptr);
  Frames(1);
  struct Case {
    float impulse;
    float cameraDistance;  // negative: no camera
    bool plays;
  };
  // The range is exclusive: the same impulse of 3 is silent at 300 and heard at 299. The first
  // case is near enough but too weak.
  const Case cases[] = {{1.5f, 100, false}, {3, 300, false}, {3, 299, true}, {3, -1, false}};
  for (const Case& c : cases) {
    effects.sounds.clear();
    camera.position = {0, 0, c.cameraDistance};
    // The camera is not offered again afterwards, so the case without one has to come last.
    if (c.cameraDistance < 0) engine.context().Withdraw<GameCameraView>(camera);
    prop.OnHit(c.impulse);
    EXPECT_EQ(!effects.sounds.empty(), c.plays) << c.impulse << " at " << c.cameraDistance;
  }
}

TEST_F(PropTest, APawnLandingOnAPropIsAnImpact) {
  Template skin("Loud", [](GameObject& root) { root.AddComponent<PropSkin>().impactSound = "thud"; });
  PropGraphics graphics;
  graphics.box = &skin;
  Prop& prop = MakeProp(Prop::PropType::Box);
  prop.gameObject().AddComponent<BoxCollider>(glm::vec3(4, 2, 4));
  prop.SetupSkin(&graphics, nullptr);
  GameObject& ball = engine.CreateObject("Ball");
  ball.transform().SetPosition({0, 4, 0});
  ball.AddComponent<SphereCollider>(0.5f);
  ball.AddComponent<RigidBody>();
  // Sixty frames are 1.2 s, time for the ball to fall and settle. Exactly one thud is expected, so
  // the ball resting on the box must not ask for more.
  Frames(60);
  EXPECT_EQ(effects.sounds, std::vector<std::string>{"thud"});
}

TEST(TrackElementTest, RampDeckFindsItsRampAndElementsKnowTheirDistance) {
  Engine engine;
  Template ramp("Ramp", [](GameObject& root) {
    root.AddComponent<JumpRamp>();
    GameObject& deck = root.engine().CreateObject("Deck", &root.transform());
    // The template leaves jumpRamp unset; the surface has to find the ramp above it when the
    // template is instantiated.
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
  // The wall sits at 300 + 40 = 340, so a distance of 50 triggers from 290 on: 280 is still 60
  // away, 295 is 45 away.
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
  // 0.5 s at a speed of 0.5 cycles per second is 0.25 of a cycle, the peak of the swing. An offset
  // of 0.25 reaches the same pose at time 0.
  motion.Pose(0.5f, p, q);  // a quarter cycle: full travel
  EXPECT_NEAR(p.x, 6, 1e-4);
  motion.SetFloat("Offset", 0.25f);
  motion.Pose(0, p, q);
  EXPECT_NEAR(p.x, 6, 1e-4);
  // Naming a trigger stops the motion until SetTrigger gets that same name; "Other" leaves it
  // waiting.
  motion.waitForTrigger = "Go";
  EXPECT_FALSE(motion.running());
  motion.SetTrigger("Other");
  EXPECT_FALSE(motion.running());
  motion.SetTrigger("Go");
  EXPECT_TRUE(motion.running());
}

}  // namespace
}  // namespace zeno
