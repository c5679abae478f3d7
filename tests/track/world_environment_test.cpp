/*
 * Checks how a World picks an environment and dresses a generated level with it. The pure
 * calculations, such as environment choice, prop count and title fade, are run through small
 * tables of inputs and expected results. The remaining tests put handmade environments into the
 * fixture's resources, generate a level through a World component and inspect the track, props,
 * shader globals, camera and time scale. Save data and shader globals outlive a single test, so
 * WorldTest restores the former and resets the latter.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_globals.h"
#include "platform/time/time.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "track/background_props.h"
#include "track/environment.h"
#include "track/transition_level_title.h"
#include "track/world.h"
#include "track_fixture.h"

namespace zeno {
namespace {

using testing_track::TrackFixture;

// Variations are named after the environment and their index, for example "E2 1", so a test can
// tell from the name which one was chosen. A count of 0 gives an environment with an empty
// variation list.
std::shared_ptr<Environment> EnvironmentWith(const std::string& name, int variations) {
  auto environment = std::make_shared<Environment>();
  environment->name = name;
  for (int i = 0; i < variations; ++i) {
    Environment::EnvironmentVariation variation;
    variation.Name = name + " " + std::to_string(i);
    environment->environmentVariations.push_back(variation);
  }
  return environment;
}

class WorldTest : public TrackFixture {
 protected:
  // The save is only remembered here, not reset, so a test that needs default save data has to
  // assign it itself.
  WorldTest() { saved = Var::gameSaveData; }
  ~WorldTest() override {
    Var::gameSaveData = saved;
    ShaderGlobals::Reset();
  }

  Var::GameSaveData saved;
};

TEST_F(WorldTest, EnvironmentChoiceFollowsTheSaveAndFallsBackSafely) {
  for (int i = 0; i < 3; ++i)
    resources.environments.push_back(EnvironmentWith("E" + std::to_string(i), 3));
  // Sits at index 3, making four regular environments for the wrapping cases below.
  resources.environments.push_back(EnvironmentWith("Bare", 0));
  resources.bonusEnvironments = {EnvironmentWith("B0", 2), EnvironmentWith("B1", 2)};
  struct Case {
    const char* name;
    World::EnvironmentInputs inputs;
    std::string environment;
    // An empty set means that no variation may be chosen; with several names, any one of them is
    // accepted.
    std::set<std::string> variations;
    bool logged;
  };
  // With three variations, stage 4 gives 4 % 3 = 1, hence "E2 1", and this wrap is silent. With
  // four environments, id 5 gives 5 % 4 = 1, hence E1, but an id out of range must also log an
  // error. Id -1 ends up on the last entry, Bare, which has no variation to offer. Bonus level 3
  // over two bonus environments gives B1, where either variation will do.
  const Case cases[] = {
      {"stage past the variations wraps", {false, 0, 2, 4}, "E2", {"E2 1"}, false},
      {"first stage", {false, 0, 1, 0}, "E1", {"E1 0"}, false},
      {"id beyond the list wraps", {false, 0, 5, 0}, "E1", {"E1 0"}, true},
      {"negative id", {false, 0, -1, 0}, "Bare", {}, true},
      {"environment without variations", {false, 0, 3, 0}, "Bare", {}, true},
      {"bonus by bonus level", {true, 3, 0, 0}, "B1", {"B1 0", "B1 1"}, false},
  };
  for (const Case& c : cases) {
    log::Capture capture;
    World::EnvironmentChoice choice = World::ChooseEnvironment(resources, c.inputs);
    ASSERT_NE(choice.environment, nullptr) << c.name;
    EXPECT_EQ(choice.environment->name, c.environment) << c.name;
    if (c.variations.empty()) {
      EXPECT_EQ(choice.variation, nullptr) << c.name;
    } else {
      ASSERT_NE(choice.variation, nullptr) << c.name;
      EXPECT_TRUE(c.variations.count(choice.variation->Name)) << c.name;
    }
    // Checked in both directions: a valid input that logs an error fails just like a bad one that
    // stays silent.
    EXPECT_EQ(capture.Count(log::Level::Error) > 0, c.logged) << c.name;
  }

  // The regular environments are still filled in, so this shows that a bonus level does not fall
  // back to them.
  resources.bonusEnvironments.clear();
  log::Capture capture;
  EXPECT_EQ(World::ChooseEnvironment(resources, {true, 3, 0, 0}).environment, nullptr);
  EXPECT_GT(capture.Count(log::Level::Error), 0);
}

TEST(BackgroundPropCountTest, DrawsBetweenTheCountsAndNeverBeyondTheSpots) {
  struct Case {
    int min;
    int max;
    int spots;
    std::set<int> possible;
  };
  // A range of 2 to 4 on three spots is cut to 2 or 3. When the maximum is below the minimum, the
  // minimum counts, so 5 and 1 give 5, or 3 if there are only three spots. Negative counts come
  // out as 0.
  const Case cases[] = {
      {2, 4, 3, {2, 3}}, {5, 1, 3, {3}},        {5, 1, 10, {5}},
      {-3, -1, 4, {0}},  {-2, 2, 4, {0, 1, 2}}, {2, 2, 0, {0}},
  };
  for (const Case& c : cases) {
    // The fixed seed makes the draws repeatable, and 200 of them are plenty to hit each of at most
    // three values. The sets must then match exactly, so both a missing and an extra count fail.
    RandomStream random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
      seen.insert(World::BackgroundPropCount(c.min, c.max, c.spots, random));
    EXPECT_EQ(seen, c.possible) << c.min << ".." << c.max << " on " << c.spots;
  }
}

TEST_F(WorldTest, GeneratedLevelGetsItsScenerySkyAndPalette) {
  auto palette = std::make_shared<Material>(Material::Shader::Simple, "Palette");
  auto other = std::make_shared<Material>(Material::Shader::Simple, "Other");
  // A background prop whose only renderer is hidden: the palette must still reach it.
  const Template& backdrop = Keep(Template("Backdrop", [other](GameObject& root) {
    GameObject& part = root.engine().CreateObject("Part", &root.transform());
    part.AddComponent<MeshRenderer>(other);
    part.SetActive(false);
  }));
  auto environment = EnvironmentWith("Canyon", 1);
  auto sky = std::make_shared<Skybox>();
  sky->fogEnd = 321;
  // This reference and the later pointer comparison need the variation to stay where it is, so the
  // list must not grow after this.
  auto& variation = environment->environmentVariations[0];
  variation.skybox = sky;
  variation.palette = palette;
  variation.backgroundProps = {&backdrop, nullptr};
  // Equal bounds fix the count at 3, one for each usable spot.
  variation.minBackgroundPropCount = 3;
  variation.maxBackgroundPropCount = 3;
  resources.environments = {environment};
  Var::gameSaveData = Var::GameSaveData{};

  BackgroundProps& spots = engine.CreateObject("Spots").AddComponent<BackgroundProps>();
  for (int i = 0; i < 3; ++i)
    spots.envPropSpawnPoints.push_back(&engine.CreateObject("Spot", &spots.transform()).transform());
  // A null spawn point must be passed over without taking a prop.
  spots.envPropSpawnPoints.push_back(nullptr);
  GameObject& cameraObject = engine.CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  World& world = engine.CreateObject("World").AddComponent<World>();

  // The second round regenerates over an existing level, so props left over from the first would
  // break the count below.
  for (int round = 0; round < 2; ++round) {
    world.GenerateLevel();
    ASSERT_NE(world.track, nullptr);
    EXPECT_EQ(world.currentVariation, &variation);
    EXPECT_EQ(world.track->allTrackPieces.size(), 24u);
    // Null entries of the bag leave their spot empty; the three spots are never shared.
    EXPECT_LE(world.backgroundProps.size(), 3u);
    // Collects the parent of each prop; two props on one spot would make the set smaller than the
    // list.
    std::set<Transform*> used;
    for (const Ref<GameObject>& prop : world.backgroundProps) {
      used.insert(prop->transform().parent());
      // Passing true includes inactive objects; without it the hidden part would be skipped and
      // nothing compared.
      for (MeshRenderer* renderer : prop->GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(renderer->sharedMaterial(), palette.get());
    }
    EXPECT_EQ(used.size(), world.backgroundProps.size());
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_FogEnd"), 321);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 321);
  }
  // Two generations must leave one track, with inactive ones counted too.
  EXPECT_EQ(engine.FindComponents<Track>(true).size(), 1u);
}

TEST_F(WorldTest, LevelWithoutEnvironmentOrSkyStillBuilds) {
  auto environment = EnvironmentWith("Plain", 1);
  resources.environments = {environment};
  Var::gameSaveData = Var::GameSaveData{};
  World& world = engine.CreateObject("World").AddComponent<World>();
  log::Capture capture;
  world.GenerateLevel();
  // The variation has no skybox, which must be logged but must not stop the track from being
  // built.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "sky"));
  ASSERT_NE(world.track, nullptr);
  EXPECT_FALSE(world.track->allTrackPieces.empty());

  // The world still holds the choice from the first run, so this also checks that the old
  // environment and variation are cleared.
  resources.environments.clear();
  world.GenerateLevel();
  EXPECT_EQ(world.currentEnvironment, nullptr);
  EXPECT_EQ(world.currentVariation, nullptr);
  EXPECT_FALSE(world.track->allTrackPieces.empty());
}

TEST_F(WorldTest, SlowMotionRecoversToFullSpeed) {
  resources.environments = {EnvironmentWith("Plain", 1)};
  World& world = engine.CreateObject("World").AddComponent<World>();
  engine.RunFrame(10'000);  // the level is generated on the first frame
  world.SlowMotion(0.1f, 0.25f);
  EXPECT_TRUE(world.slowMotionEnabled);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  // Tracks the smallest scale seen after each frame. Ending at 0.25 means the slowdown still held
  // after at least one frame and never went below the requested value.
  float lowest = 1;
  for (int i = 0; i < 100; ++i) {
    engine.RunFrame(10'000);
    lowest = std::min(lowest, Time::timeScale());
  }
  EXPECT_FLOAT_EQ(lowest, 0.25f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(world.slowMotionEnabled);
}

TEST(TransitionLevelTitleTest, FadesInBetweenTwentyAndFortyUnits) {
  // Halfway through the fade, (30 - 20) / (40 - 20) gives 0.5; outside the range the value stays
  // at 0 or 1.
  const std::pair<float, float> cases[] = {{0, 0}, {20, 0}, {30, 0.5f}, {40, 1}, {100, 1}};
  for (auto [distance, alpha] : cases)
    EXPECT_FLOAT_EQ(TransitionLevelTitle::AlphaAtDistance(distance), alpha);
}

}  // namespace
}  // namespace zeno
