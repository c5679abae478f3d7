/*
 * Checks the volume, clip and playing state of a pawn's looped and one-shot sounds against a
 * silent audio backend. The fixture fills a registry with synthetic clips, creates the effects
 * holder, and advances time in fixed frames, so fades can be measured by counting them. Tests
 * toggle a sound, run some frames, then read the audio sources directly; where no frame runs in
 * between, the change must be immediate.
 */
#include <gtest/gtest.h>

#include "audio/audio_group.h"
#include "audio/audio_manager.h"
#include "effects/object_pooling.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/pawn_effects.h"
#include "registry/resource_manager.h"
#include "session/game_state_listener.h"

namespace zeno {
namespace {

class FixedCamera : public GameCameraView {
 public:
  void GameStateSwitched(GameLogic::GameState) override {}
  glm::vec3 CameraPosition() const override { return glm::vec3(0); }
};

// Makes a group with a single mono clip. At 1000 samples per second the sample count is the length
// in milliseconds: 0.3 seconds gives 300 samples.
std::shared_ptr<AudioGroup> Group(const char* name, float seconds) {
  auto group = std::make_shared<AudioGroup>();
  group->name = name;
  group->clipList = {std::make_shared<AudioClip>(
      name, 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 1))};
  return group;
}

// One pawn's effects holder in a scene with the registry's loops, a camera at the origin and the
// engine's (silent) audio system; 10 ms frames.
class PawnSoundsTest : public testing::Test {
 protected:
  void SetUp() override {
    system.Attach(engine);
    engine.context().Offer<GameCameraView>(camera);
    // The registry gets its loops before the effects holder exists, because the holder is expected
    // to have its default clips after the first frame, with no further call.
    resources = &engine.CreateObject("ResourceManager").AddComponent<ResourceManager>();
    resources->sounds.skiddingLoop = Group("skid", 1);
    resources->sounds.midAirLoop = Group("wind", 1);
    resources->sounds.driveGroundLoop = Group("engine", 1);
    resources->sounds.vehicleLandHard = Group("land", 0.3f);
    engine.CreateObject("AudioManager").AddComponent<AudioManager>();
    effects = &engine.CreateObject("Effects").AddComponent<PawnEffects>();
    Frames(1);
  }
  // Shuts the engine down while the camera, audio system and backend it uses are still alive; as
  // later members they are destroyed before the engine itself.
  void TearDown() override { engine.Shutdown(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(10'000);
  }

  Engine engine;
  // Must stay declared above the audio system, which takes it in its initializer; members are
  // initialized in declaration order.
  AudioBackend none;
  AudioSystem system{none};
  FixedCamera camera;
  ResourceManager* resources = nullptr;
  PawnEffects* effects = nullptr;
};

TEST_F(PawnSoundsTest, TheSkidFadesInAndOutOverAQuarterSecondAndStopsWhenSilent) {
  effects->ToggleSkiddingSound(true);
  // Twelve frames are 120 ms of a 250 ms fade, so the volume is near 0.48. Fourteen more make 260
  // ms, just past the end.
  Frames(12);
  EXPECT_NEAR(effects->skiddingVolume(), 0.5f, 0.05f);
  Frames(14);
  EXPECT_FLOAT_EQ(effects->skiddingVolume(), 1);
  EXPECT_TRUE(effects->skiddingAudioSource->isPlaying());
  effects->ToggleSkiddingSound(false);
  Frames(12);
  EXPECT_NEAR(effects->skiddingVolume(), 0.5f, 0.05f);
  // A new toggle replaces the running fade and starts from where it got to.
  effects->ToggleSkiddingSound(true);
  Frames(26);
  EXPECT_FLOAT_EQ(effects->skiddingVolume(), 1);
  effects->ToggleSkiddingSound(false);
  Frames(26);
  EXPECT_FALSE(effects->skiddingAudioSource->isPlaying());
}

TEST_F(PawnSoundsTest, AnInactiveHolderSilencesItsLoopsAtOnce) {
  effects->ToggleSkiddingSound(true);
  effects->ToggleMidAirSound(true);
  Frames(5);
  effects->gameObject().SetActive(false);
  // Toggling on while inactive must still leave both loops stopped at volume 0, even though they
  // were partway through a fade in. No frame runs before the checks, so a fade that needs updates
  // would fail here.
  effects->ToggleSkiddingSound(true);
  effects->ToggleMidAirSound(true);
  EXPECT_FALSE(effects->skiddingAudioSource->isPlaying());
  EXPECT_FLOAT_EQ(effects->skiddingAudioSource->volume(), 0);
  EXPECT_FALSE(effects->midAirAudioSource->isPlaying());
  EXPECT_FLOAT_EQ(effects->midAirAudioSource->volume(), 0);
}

TEST_F(PawnSoundsTest, MidAirFadesTakeTheirTimesFromTheRegistryAndZeroMeansAtOnce) {
  effects->ToggleMidAirSound(true);
  EXPECT_EQ(effects->midAirAudioSource->clip(), resources->sounds.midAirLoop->clipList.front());
  // 150 ms is enough for the registry's default fade in to reach full volume.
  Frames(15);
  EXPECT_FLOAT_EQ(effects->midAirVolume(), 1);
  // The registry is changed after the holder was set up, so the fade time has to be read at each
  // toggle and not cached.
  resources->sounds.midAirFadeOut = 0;
  effects->ToggleMidAirSound(false);
  EXPECT_FALSE(effects->midAirAudioSource->isPlaying());
  resources->sounds.midAirFadeIn = 0;
  effects->ToggleMidAirSound(true);
  EXPECT_FLOAT_EQ(effects->midAirVolume(), 1);
}

// The camera sits at the origin, so the holder's z is its distance; the cases at 299 and 301 pin
// the cutoff between them.
TEST_F(PawnSoundsTest, CollisionsPlayAtTheImpactOnlyWithinRangeOfTheCamera) {
  struct Case {
    float distance;
    bool heard;
  };
  for (const Case& c : {Case{100, true}, Case{299, true}, Case{301, false}, Case{1000, false}}) {
    // No frames run in this loop, so a sound from the previous case would still be playing and
    // pass for a new one.
    effects->collisionAudioSource->Stop();
    effects->transform().SetPosition({0, 0, c.distance});
    effects->PlayCollisionSound("vehicleLandHard", {3, 0, c.distance});
    EXPECT_EQ(effects->collisionAudioSource->isPlaying(), c.heard) << c.distance;
    if (c.heard) {
      EXPECT_FLOAT_EQ(effects->collisionAudioSource->transform().position().x, 3);
    }
  }
  // Unknown or unset groups play nothing.
  effects->collisionAudioSource->Stop();
  effects->transform().SetPosition({0, 0, 0});
  effects->PlayCollisionSound("noSuchSound", {0, 0, 0});
  // The cast gives the null a type, so the call resolves to the form taking a group pointer.
  effects->PlayPickupSound(static_cast<AudioGroup*>(nullptr));
  EXPECT_FALSE(effects->collisionAudioSource->isPlaying());
  EXPECT_FALSE(effects->pickupAudioSource->isPlaying());
}

TEST_F(PawnSoundsTest, TheEngineTakesTheVehiclesLoopOrTheRegistrysAndFollowsTheSpeed) {
  EXPECT_EQ(effects->engineAudioSource->clip(), resources->sounds.driveGroundLoop->clipList.front());
  EXPECT_EQ(effects->skiddingAudioSource->clip(), resources->sounds.skiddingLoop->clipList.front());
  effects->PlayEngineSound();
  // The second argument is the pitch, as the check below shows.
  effects->SetEngineSound(0.4f, 0.6f);
  EXPECT_TRUE(effects->engineAudioPlaying());
  EXPECT_FLOAT_EQ(effects->engineAudioSource->pitch(), 0.6f);
  auto own = Group("own", 2);
  effects->SetVehicleLoops(own.get(), nullptr);
  EXPECT_EQ(effects->engineAudioSource->clip(), own->clipList.front());
  // A running engine keeps running on the new loop.
  EXPECT_TRUE(effects->engineAudioPlaying());
}

}  // namespace
}  // namespace zeno
