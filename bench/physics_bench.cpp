#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

constexpr float PIPE_RADIUS = 16;
constexpr float PIECE_LENGTH = 50;
constexpr int PIECES = 40;

// One piece of pipe along z: a ring of `sides` quads, `rings` deep.
std::shared_ptr<CollisionMesh> PipePiece(int sides, int rings) {
  auto mesh = std::make_shared<CollisionMesh>();
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < sides; ++s) {
      float angle = 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
      mesh->vertices.push_back({PIPE_RADIUS * std::sin(angle), PIPE_RADIUS - PIPE_RADIUS * std::cos(angle),
                                PIECE_LENGTH * static_cast<float>(r) / static_cast<float>(rings)});
    }
  auto at = [sides](int r, int s) { return static_cast<std::uint32_t>(r * sides + (s % sides)); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sides; ++s)
      mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s),
                                                 at(r + 1, s + 1), at(r, s + 1)});
  return mesh;
}

// A race-sized track: pipe pieces, a coin trigger every 5 units, a prop box every 25.
struct Track {
  Track() {
    world.Attach(engine);
    auto piece = PipePiece(48, 10);
    for (int i = 0; i < PIECES; ++i) {
      GameObject& o = engine.CreateObject("piece");
      o.transform().SetPosition({0, 0, PIECE_LENGTH * static_cast<float>(i)});
      o.AddComponent<MeshCollider>(piece);
    }
    for (float z = 0; z < PIECES * PIECE_LENGTH; z += 5) {
      GameObject& coin = engine.CreateObject("coin");
      coin.transform().SetPosition({0, 1, z});
      coin.SetLayer(2);
      coin.AddComponent<SphereCollider>(0.7f).SetTrigger(true);
      if (static_cast<int>(z) % 25 == 0) {
        GameObject& prop = engine.CreateObject("prop");
        prop.transform().SetPosition({5, 1, z});
        prop.AddComponent<BoxCollider>(glm::vec3(2));
      }
    }
    // A second of play: the scenery has settled, as it has in a race.
    for (int i = 0; i < 60; ++i)
      world.Step();
  }
  Engine engine;
  PhysicsWorld world;
};

// A pawn's worth of rays per step (one floor ray and seven wall rays) for a field of 40 pawns.
void BM_RaycastBatchInPipe(benchmark::State& state) {
  Track track;
  const LayerMask ground = PhysicsLayers::ALL & ~PhysicsLayers::Bit(2);
  int hits = 0;
  for (auto _ : state) {
    for (int pawn = 0; pawn < 40; ++pawn) {
      float z = 20.0f + 47.0f * static_cast<float>(pawn);
      float x = static_cast<float>(pawn % 7) - 3;
      glm::vec3 origin{x, 4, z};
      if (track.world.Raycast(origin, {0, -1, 0}, 50, ground)) ++hits;
      for (int ray = 0; ray < 7; ++ray) {
        float yaw = (-90.0f + 30.0f * static_cast<float>(ray)) * 0.0174533f;
        if (track.world.Raycast(origin, {std::sin(yaw), 0, std::cos(yaw)}, 2, ground)) ++hits;
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 40 * 8);
}
BENCHMARK(BM_RaycastBatchInPipe);

// Long rays across the pipe, the worst case for the mesh trees.
void BM_LongRaysAcrossPipe(benchmark::State& state) {
  Track track;
  track.world.SetAutoSyncTransforms(state.range(0) != 0);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 256; ++i) {
      float angle = 0.0245f * static_cast<float>(i);
      glm::vec3 origin{0, PIPE_RADIUS, 7.8f * static_cast<float>(i)};
      if (track.world.Raycast(origin, {std::sin(angle), std::cos(angle), 0.3f})) ++hits;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_LongRaysAcrossPipe)->Arg(1)->Arg(0);

// One world step with the whole track present and nothing moving.
void BM_StepStaticTrack(benchmark::State& state) {
  Track track;
  for (auto _ : state)
    track.world.Step();
}
BENCHMARK(BM_StepStaticTrack);

}  // namespace
}  // namespace zeno
