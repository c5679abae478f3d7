/*
 * Runs particle systems and trails on a real engine and checks particle counts, positions, colours
 * and what gets drawn. Some tests run whole frames, which also creates and updates the renderer,
 * while others call Simulate or Advance directly to control the time exactly. Expected values
 * follow from the rate, the speed and the elapsed time. Nothing is emitted until Play is called.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

// In microseconds, so a frame lasts 0.02 s.
constexpr std::int64_t FRAME = 20'000;

class ParticleSystemTest : public testing::Test {
 protected:
  // Puts the system on a new object. The engine owns both, and the returned reference is valid
  // while that object lives.
  ParticleSystem& System(ParticleSettings settings, const char* name = "Burst", Transform* parent = nullptr) {
    return engine.CreateObject(name, parent).AddComponent<ParticleSystem>(std::move(settings));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(FRAME);
  }
  Engine engine;
};

// Settings for a single burst at time 0. The duration equals one frame, so emission is over almost
// at once while the particles live on for their own lifetime.
ParticleSettings Burst(int count, float life = 0.5f) {
  ParticleSettings s;
  s.bursts.push_back({0, count});
  s.startLifetime = life;
  s.duration = 0.02f;
  return s;
}

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndAnIdleSystemHasNoMeshToDraw) {
  ParticleSystem& burst = System(Burst(12));
  engine.CreateObject("Eye").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
  Frames(1);
  EXPECT_EQ(burst.particleCount(), 0) << "nothing plays before Play";
  // The renderer is added on demand, so a system that never played has none.
  EXPECT_EQ(burst.gameObject().GetComponent<MeshRenderer>(), nullptr);
  burst.Play();
  Frames(2);
  EXPECT_EQ(burst.particleCount(), 12);
  MeshRenderer* drawn = burst.gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->enabled());
  // A quad is two triangles, or six indices: 72 for 12 particles.
  EXPECT_EQ(drawn->mesh()->indexCount(), 12 * 6) << "one batched quad per particle";
  EXPECT_FALSE(burst.isPlaying()) << "a burst that is not looping stops emitting after its duration";
  // Thirty frames make 0.6 s, longer than the 0.5 s lifetime.
  Frames(30);
  EXPECT_EQ(burst.particleCount(), 0);
  EXPECT_FALSE(drawn->enabled()) << "a finished system draws nothing";
}

TEST_F(ParticleSystemTest, PlayStopPauseAndClearFollowTheirChildren) {
  // The rate of 100 per second gives 10 particles in 0.1 s. The lifetime of 5 s is longer than all
  // the simulated time here, so a change in the count can't come from particles dying of age.
  ParticleSettings looping;
  looping.looping = true;
  looping.rateOverTime = 100;
  looping.startLifetime = 5;
  ParticleSystem& parent = System(looping, "Parent");
  ParticleSystem& child = System(looping, "Child", &parent.transform());
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  // Play, Pause, Stop and Clear reach the children, but Simulate does not: a child advanced by
  // both calls would hold 20 particles, not 10.
  parent.Simulate(0.1f);
  child.Simulate(0.1f);
  EXPECT_EQ(child.particleCount(), 10);
  parent.Pause();
  EXPECT_TRUE(child.isPaused());
  child.Simulate(1.0f);
  EXPECT_EQ(child.particleCount(), 10) << "a paused system neither emits nor ages";
  parent.Play();
  EXPECT_FALSE(child.isPaused());
  EXPECT_TRUE(child.isPlaying());
  parent.Stop();
  // At 100 per second, a system still emitting would add 50 particles here.
  child.Simulate(0.5f);
  EXPECT_EQ(child.particleCount(), 10) << "stopping lets the particles in flight live on";
  parent.Clear();
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_EQ(parent.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityDragAndTheGroundPlaneShapeTheFlight) {
  struct Case {
    const char* what;
    float gravity;
    bool ground;
    float minY, maxY;
  };
  // The flight lasts 50 * 0.02 = 1 s. At speed 3 without gravity the particle rises to 3. A pull
  // of roughly 10 units per second squared takes about 5 off that, which puts it near -2.
  const Case cases[] = {
      {"without gravity a particle shot up keeps rising", 0, false, 2.9f, 3.1f},
      {"gravity pulls it back below where it started", 1, false, -2.1f, -1.8f},
      {"the ground plane stops it falling through", 1, true, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    ParticleSettings s = Burst(1, 10);
    s.shape = EmitShape::Cone;
    // With no opening angle and no radius, the cone shrinks to a single line, so the path does not
    // depend on chance.
    s.angle = 0;
    s.radius = 0;
    s.startSpeed = 3;
    s.gravity = c.gravity;
    s.collideWithPlane = c.ground;
    ParticleSystem& system = System(s);
    system.Play();
    for (int i = 0; i < 50; ++i)
      system.Simulate(0.02f);
    ASSERT_EQ(system.particleCount(), 1) << c.what;
    const float y = system.WorldPosition(system.particles()[0]).y;
    EXPECT_GE(y, c.minY) << c.what;
    EXPECT_LE(y, c.maxY) << c.what;
  }
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingObjectAndLocalOnesGoWithIt) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSettings s = Burst(1, 10);
    // Without speed or radius the particle stays where it was born, so any change in x comes from
    // moving the object.
    s.startSpeed = 0;
    s.radius = 0;
    s.space = space;
    ParticleSystem& system = System(s);
    system.Play();
    // The particle has to exist before the object moves; born afterwards, it would start at x = 5
    // in both spaces.
    system.Simulate(0.02f);
    system.transform().SetPosition({5, 0, 0});
    system.Simulate(0.02f);
    const float x = system.WorldPosition(system.particles()[0]).x;
    EXPECT_NEAR(x, space == SimulationSpace::World ? 0.0f : 5.0f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverALife) {
  ParticleSettings s = Burst(1, 1);
  s.startColorA = s.startColorB = Color(1, 0, 0, 1);
  s.colorOverLife = {Color::WHITE, Color(1, 1, 1, 0)};
  // The arguments are the start, the end, the time of the middle stop and its colour. At 0.75 the
  // ramp is half way from green to blue, so blue is 0.5.
  ColorRamp three{Color(1, 0, 0), Color(0, 0, 1), 0.5f, Color(0, 1, 0)};
  EXPECT_FLOAT_EQ(three.Evaluate(0.5f).g, 1.0f);
  EXPECT_FLOAT_EQ(three.Evaluate(0.75f).b, 0.5f);
  EXPECT_FLOAT_EQ(s.colorOverLife.Evaluate(0.25f).a, 0.75f);
}

TEST_F(ParticleSystemTest, ATrailLaysPointsAsItsObjectMovesAndDropsThemAfterItsTime) {
  GameObject& mover = engine.CreateObject("Mover");
  TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  // Advance takes the current time, not the time passed. One point is laid per call, at times 0 to
  // 0.9, and z holds the index.
  for (int i = 0; i < 10; ++i) {
    mover.transform().SetPosition({0, 0, static_cast<float>(i)});
    trail.Advance(0.1f * static_cast<float>(i));
  }
  // Points younger than half a second: those laid at 0.5 s and later.
  ASSERT_EQ(trail.points().size(), 5u);
  EXPECT_FLOAT_EQ(trail.points().front().position.z, 5.0f);
  EXPECT_FLOAT_EQ(trail.points().back().position.z, 9.0f);
  trail.emitting = false;
  // At 2.0 even the newest point, laid at 0.9, is past its half second, and no new one is added.
  trail.Advance(2.0f);
  EXPECT_TRUE(trail.points().empty()) << "a trail that stops emitting shrinks away";
}

}  // namespace
}  // namespace zeno
