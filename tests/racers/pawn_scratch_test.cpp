/*
 * Runs autopiloted races on a headless engine and prints what happens; it holds no expectations,
 * so only a crash or a hang shows as failure. The test builds the world and services around the
 * engine, then RaceRunner drives the frames while the probe logs each pawn's state from inside the
 * physics steps. The runner's own report is gathered in a stream and printed at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/the.h"
#include "core/zeno_rally_initializer.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/services/offline_game_services.h"
#include "racers/pawn.h"
#include "racers/race_runner.h"
#include "support/fresh_save_folder.h"
#include "track/path_node.h"

namespace zeno {
namespace {
class Probe : public Component {
 protected:
  void OnPhysicsStep() override {
    // Lets only ticks divisible by 250 through, so a whole race stays readable.
    if (Time::physicsTick() % 250 != 0) return;
    for (Pawn* p : Pawn::AllInStepOrder())
      std::printf("t %lld %s z %.1f x %.1f y %.1f v (%.1f %.1f %.1f) g %d m %d drv %d dead %d prev %d fin %d\n",
                  (long long)Time::physicsTick(), p->gameObject().name().c_str(), p->position.z, p->position.x,
                  p->position.y, p->velocity.x, p->velocity.y, p->velocity.z, p->grounded, (int)p->physicsMode,
                  p->driving, p->dead, p->previousPathNode ? p->previousPathNode->index : -1, p->raceFinished);
  }
};
TEST(PawnScratch, Race) {
  testing_support::FreshSaveFolder folder("zeno-pawn-scratch");
  ZenoRallyInitializer::ResetStaticData();
  Random::InitState(7);
  Engine engine;
  HeadlessBackend backend;
  backend.Install(engine);
  PhysicsWorld world;
  world.Attach(engine);
  OfflineGameServices services;
  services.SetInitializationSeconds(0);
  services.Attach(engine);
  // Keeps the probe alive when a race loads another scene.
  engine.DontDestroyOnLoad(engine.CreateObject("Probe"));
  engine.Find("Probe")->AddComponent<Probe>();
  RaceRunner::Options options;
  options.autopilot = true;
  options.maxRaceSeconds = 60;
  // RACES sets the race count without a rebuild; text that is not a number gives 0 through atoi.
  options.races = std::getenv("RACES") ? std::atoi(std::getenv("RACES")) : 1;
  std::ostringstream out;
  RaceRunner::Run(engine, options, &backend.script(), out);
  std::printf("%s\n", out.str().c_str());
  engine.Shutdown();
  services.Detach(engine);
}
}  // namespace
}  // namespace zeno
