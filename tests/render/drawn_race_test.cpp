// A race plays the same whether anyone sees it: the window draws its looks, a headless run skips
// them, and the race itself does not notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <vector>

#include "host/game_host.h"
#include "offscreen_frame.h"
#include "pickups/powerup_item.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/render/shader_globals.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/opponent.h"
#include "racers/opponent_label.h"
#include "racers/pawn_skin.h"
#include "racers/pawn_state_hash.h"
#include "racers/player.h"
#include "racers/wheel.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

// Small, to keep the software rasteriser quick; the headless run reports the same screen.
constexpr int WIDTH = 270;
constexpr int HEIGHT = 585;
constexpr std::uint32_t SEED = 9;
// Ten seconds of racing at the virtual clock's 120 frames a second.
constexpr int RACE_FRAMES = 1200;

// Hashes every pawn's state after every physics step, in their stepping order.
class StepHasher : public Component {
 public:
  std::vector<std::uint64_t> hashes;

 protected:
  void OnPhysicsStep() override { hashes.push_back(PawnStateHash::OfAll(Pawn::AllInStepOrder())); }
};

// What a race showed and how it went.
struct Race {
  std::vector<std::uint64_t> hashes;
  // An opponent's floating label was up in some frame.
  bool labelShown = false;
  // The player's wheels turned in some frame.
  bool wheelsSpun = false;
  // A power-up on the track turned to face the camera in some frame.
  bool pickupsTurned = false;
};

// Notes every power-up's first turn and whether any turned since.
class TurnWatch {
 public:
  bool Turned(const Track* track) {
    if (!track) return false;
    bool turned = false;
    for (const PowerupItem* item : track->powerUps) {
      if (!item || !item->gameObject().activeInHierarchy()) continue;
      const glm::quat now = item->transform().rotation();
      const auto [seen, first] = firstTurns_.try_emplace(item, now);
      if (!first && seen->second != now) turned = true;
    }
    return turned;
  }

 private:
  std::map<const PowerupItem*, glm::quat> firstTurns_;
};

class DrawnRaceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window = testing_support::OpenOffscreenBackend(WIDTH, HEIGHT); }
  static void TearDownTestSuite() { window.reset(); }
  void TearDown() override {
    ShaderGlobals::Reset();
    ZenoRallyInitializer::ResetStaticData();
  }

  // A generated level with opponents, raced by the autopilot from a fresh install on `devices`.
  static Race Play(Backend& devices) {
    testing_support::FreshSaveFolder folder("zeno-drawn-race");
    GameHost::Options options;
    options.backend = &devices;
    options.seed = SEED;
    options.servicesStartSeconds = 0;
    options.autopilot = true;
    GameHost host(options);
    Race race;
    EXPECT_TRUE(host.Boot());
    EXPECT_TRUE(host.RunToMainMenu());
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    pack.allTutorialsFinished = true;
    pack.overallLevel = 6;
    pack.basicLevel = 6;
    Var::gameSaveData.showedRateUs = true;
    EXPECT_TRUE(host.Reload());
    auto& hasher = host.engine().CreateObject("StepHasher").AddComponent<StepHasher>();
    EXPECT_TRUE(host.StartRace());
    const std::vector<Opponent*> opponents = host.engine().FindComponents<Opponent>(true);
    EXPECT_FALSE(opponents.empty()) << "the level has no opponents to label";
    TurnWatch turns;
    for (int frame = 0; frame < RACE_FRAMES; ++frame) {
      host.Frame();
      if (const World* world = The::world.get(); world && turns.Turned(world->track))
        race.pickupsTurned = true;
      for (const Opponent* opponent : opponents)
        if (opponent->racePlaceCanvas && opponent->racePlaceCanvas->gameObject().activeSelf())
          race.labelShown = true;
      if (const Player* player = The::player.get(); player && player->vehicleSkin)
        for (const Wheel* wheel : player->vehicleSkin->wheels)
          if (wheel && wheel->spinSpeed != 0) race.wheelsSpun = true;
    }
    race.hashes = hasher.hashes;
    return race;
  }

  static inline std::unique_ptr<WindowBackend> window;
};

TEST_F(DrawnRaceTest, DrawnOrNotTheRaceStepsAlikeAndOnlyTheWindowMakesItsLooks) {
  ASSERT_TRUE(window->window().open()) << "no offscreen GL context";
  window->renderer().SetDrawableSize(WIDTH, HEIGHT);
  const Race drawn = Play(*window);
  HeadlessBackend headless(WIDTH, HEIGHT);
  const Race unseen = Play(headless);

  ASSERT_GT(drawn.hashes.size(), 400u) << "the race did not run";
  ASSERT_EQ(drawn.hashes.size(), unseen.hashes.size());
  for (size_t step = 0; step < drawn.hashes.size(); ++step)
    ASSERT_EQ(drawn.hashes[step], unseen.hashes[step]) << "the race parted at step " << step;

  EXPECT_TRUE(drawn.labelShown) << "the window showed no opponent's label";
  EXPECT_TRUE(drawn.wheelsSpun) << "the window's wheels stood still";
  EXPECT_FALSE(unseen.labelShown) << "a headless race raised a label nobody sees";
  EXPECT_FALSE(unseen.wheelsSpun) << "a headless race turned wheels nobody sees";
  EXPECT_TRUE(drawn.pickupsTurned) << "the window's power-ups never faced the camera";
  EXPECT_FALSE(unseen.pickupsTurned) << "a headless race turned power-ups to a camera nobody looks through";
}

}  // namespace
}  // namespace zeno
