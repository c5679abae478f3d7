// Building a whole level from the built-in content pack: pieces, skins, contents, props, colliders
// and the path, as the world does once per race. The argument is the number of pieces (start,
// intro, rhythm pieces, outro and finish); 24 is a default regular level. The pawns are placed too.
#include <benchmark/benchmark.h>

#include "content/content_pack.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"
#include "registry/resource_manager.h"
#include "track/track.h"

namespace zeno {
namespace {

void BM_BuildLevel(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  log::SetConsoleLevel(log::Level::Error);
  Engine engine;
  PhysicsWorld physics;
  physics.Attach(engine);
  auto& resources = *ContentPack::Shared().RegistryTemplate().Instantiate().GetComponent<ResourceManager>();
  Track::Setup setup;
  setup.resources = &resources;
  setup.level.allTutorialsFinished = true;
  setup.level.overallLevel = 5;
  setup.level.trackLengthRhythm = {pieces - 4};
  setup.level.contentSet =
      resources.trackPieceContentSets.empty() ? nullptr : &resources.trackPieceContentSets.front();
  setup.finishLineContentSet =
      resources.finishLineContentSets.empty() ? nullptr : &resources.finishLineContentSets.front();
  if (!resources.environments.empty() && !resources.environments.front()->environmentVariations.empty()) {
    setup.environment = resources.environments.front().get();
    setup.variation = &setup.environment->environmentVariations.front();
  }
  for (auto _ : state) {
    GameObject& object = engine.CreateObject("Track");
    Track& track = object.AddComponent<Track>();
    track.Initialize(setup);
    benchmark::DoNotOptimize(track.length);
    state.PauseTiming();
    for (const Ref<GameObject>& pawn : track.spawnedPawns())
      engine.DestroyImmediate(*pawn);
    engine.DestroyImmediate(object);
    state.ResumeTiming();
  }
  state.SetComplexityN(pieces);
}
BENCHMARK(BM_BuildLevel)->Arg(24)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace zeno
