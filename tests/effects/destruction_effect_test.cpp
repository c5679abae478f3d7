/*
 * Tests effects that throw objects about: the debris of a broken prop and the gems of a currency
 * reward. The debris tests build small boxes under one root, give them bodies, call BlowUp and
 * check the velocities before any frame runs, then run frames to see the pieces move, fade and
 * end. The physics world is attached to the engine before any body is made.
 */
#include "effects/destruction_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "effects/world_currency_effect.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

// In microseconds, so 50 frames make one second.
constexpr std::int64_t FRAME = 20'000;

class DestructionEffectTest : public testing::Test {
 protected:
  void SetUp() override { world.Attach(engine); }
  // A broken prop's debris: pieces at the given local points, each a small box.
  DestructionEffect& Debris(const std::vector<glm::vec3>& pieces, bool withRenderers = true) {
    GameObject& root = engine.CreateObject("BreakEffect");
    for (const glm::vec3& at : pieces) {
      GameObject& piece = engine.CreateObject("Chip", &root.transform());
      piece.transform().SetLocalPosition(at);
      piece.AddComponent<MeshFilter>(Primitives::Box(glm::vec3(0.3f), Color(0.6f, 0.4f, 0.2f)));
      if (withRenderers) piece.AddComponent<MeshRenderer>(std::make_shared<Material>());
    }
    DestructionEffect& effect = root.AddComponent<DestructionEffect>();
    // Leaves the effect without a lifetime clock, so when it is hidden that is the end of the
    // fade.
    effect.garbageCollectType = GameEffect::GarbageCollectType::Manually;
    effect.AddBodies(11);
    // Pieces without renderers get their bodies by hand, so BlowUp still has something to throw.
    if (!withRenderers)
      for (GameObject* piece : {&root})
        for (Transform* child : piece->transform().children())
          effect.bodies.push_back(&child->gameObject().AddComponent<RigidBody>());
    return effect;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(FRAME);
  }

  Engine engine;
  PhysicsWorld world;
};

TEST_F(DestructionEffectTest, PiecesFlyOutFromTheirCentreWithTheForceAndSpin) {
  // The four pieces lie evenly around the root, so their centre is the origin and each local
  // position points straight outward.
  DestructionEffect& effect = Debris({{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}});
  ASSERT_EQ(effect.bodies.size(), 4u);
  const glm::vec3 force(0, 5, 10);
  effect.BlowUp(force);
  for (RigidBody* body : effect.bodies) {
    const glm::vec3 out = glm::normalize(body->transform().localPosition());
    // The force is added to every piece alike, so it is taken off before the outward share of the
    // speed is measured.
    const float outward = glm::dot(body->velocity() - force, out);
    EXPECT_GE(outward, 15.0f - 1e-3f);
    EXPECT_LE(outward, 19.0f + 1e-3f);
    const float spin = glm::length(body->angularVelocity());
    EXPECT_GE(spin, 5.0f - 1e-3f);
    EXPECT_LE(spin, 10.0f + 1e-3f);
  }
  const glm::vec3 start = effect.bodies[0]->transform().position();
  Frames(10);
  // Ten frames are 0.2 s. At 15 or more outward the first piece covers about 3 along x, so a limit
  // of 2 leaves some room.
  EXPECT_GT(effect.bodies[0]->transform().position().x, start.x + 2) << "the debris moves under physics";
  // It fades after 0.8 s and then ends (hidden) 0.625 s later.
  ASSERT_NE(effect.fadingMaterial(), nullptr);
  // Brings the time to 1.2 s, between the start of the fade at 0.8 s and the end at 1.425 s.
  Frames(50);
  EXPECT_LT(effect.fadingMaterial()->color().a, 1.0f);
  // Now 2 s have passed, well beyond the end.
  Frames(40);
  EXPECT_FALSE(effect.gameObject().activeSelf());
}

TEST_F(DestructionEffectTest, BlowUpIsSafeWithFewOrCentredPiecesOrNoRenderers) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> pieces;
    bool renderers;
  };
  const Case cases[] = {
      {"no pieces", {}, true},
      {"one piece", {{0.5f, 0, 0}}, true},
      {"a piece at the centre", {{1, 0, 0}, {-1, 0, 0}, {0, 0, 0}}, true},
      {"no renderers", {{1, 0, 0}, {-1, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    DestructionEffect& effect = Debris(c.pieces, c.renderers);
    effect.BlowUp({0, 0, 3});
    for (RigidBody* body : effect.bodies) {
      const glm::vec3 v = body->velocity();
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.what;
      // A piece at the very centre has no outward direction to normalise, yet it must still leave
      // with at least the least speed. With no pieces the loop is empty, and the case only asks
      // that BlowUp and a frame run through.
      EXPECT_GE(glm::length(v - glm::vec3(0, 0, 3)), 15.0f - 1e-3f) << c.what;
    }
    Frames(1);
  }
}

TEST_F(DestructionEffectTest, WorldCurrencySpawnsAsManyGemsAsAsked) {
  // The effect keeps a pointer to this template, so it has to outlive every effect made in the
  // loop.
  const Template gem("FlyingGem", [](GameObject& root) {
    root.AddComponent<MeshFilter>(Primitives::Box(glm::vec3(0.3f), Color::WHITE));
  });
  for (int amount : {0, 1, 3}) {
    GameObject& object = engine.CreateObject("Gems");
    WorldCurrencyEffect& effect = object.AddComponent<WorldCurrencyEffect>();
    effect.garbageCollectType = GameEffect::GarbageCollectType::Manually;
    effect.currencyObjectTemplate = &gem;
    effect.Spawn(amount);
    EXPECT_EQ(effect.inFlight(), amount) << "spawning " << amount;
    EXPECT_EQ(object.transform().childCount(), amount) << "spawning " << amount;
    engine.Destroy(object);
    // Runs a frame so that the destroyed object is gone before the next amount is tried.
    Frames(1);
  }
}

}  // namespace
}  // namespace zeno
