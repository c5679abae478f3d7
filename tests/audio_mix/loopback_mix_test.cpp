// The game's sound as a player hears it: the real game scene with the built-in sounds, mixed by
// OpenAL Soft's loopback device into memory, measured sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio/audio.h"
#include "content/sound_kit.h"
#include "host/game_host.h"
#include "platform/audio/wav_file.h"
#include "platform/backends/openal/loopback_recorder.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/scene/engine.h"
#include "racers/pawn_effects.h"
#include "racers/player.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "startup/zeno_rally_initializer.h"
#include "support/fresh_save_folder.h"

namespace zeno {
namespace {

constexpr int FRAME_RATE = 120;

// Level in dBFS of the stereo samples [from, to) (indices of samples, not frames).
struct Level {
  double rmsDb = -200;
  double peakDb = -200;
  int peak = 0;
};

Level Measure(const std::vector<std::int16_t>& mix, std::size_t from, std::size_t to) {
  Level level;
  to = std::min(to, mix.size());
  if (from >= to) return level;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    sum += static_cast<double>(mix[i]) * mix[i];
    level.peak = std::max(level.peak, std::abs(static_cast<int>(mix[i])));
  }
  const double rms = std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
  level.rmsDb = rms > 0 ? 20 * std::log10(rms) : -200;
  level.peakDb = level.peak > 0 ? 20 * std::log10(level.peak / 32768.0) : -200;
  return level;
}

class LoopbackMixTest : public testing::Test {
 protected:
  void SetUp() override {
    device = OpenAlAudio::OpenLoopback();
    ASSERT_NE(device, nullptr) << "no loopback device";
    GameHost::Options options;
    options.seed = 77;
    options.servicesStartSeconds = 0;
    options.audio = device.get();
    host = std::make_unique<GameHost>(options);
    ASSERT_TRUE(host->Boot());
    recorder = std::make_unique<LoopbackRecorder>(*device);
    host->engine().AddSystem(recorder.get());
    ASSERT_TRUE(host->RunToMainMenu());
  }
  void TearDown() override {
    Audio::SetSoundEnabled(true);
    Audio::SetMusicEnabled(true);
    if (host == nullptr || recorder == nullptr) return;
    // ZENO_AUDIO_MIX=folder keeps each test's mix there for a person to listen to.
    if (const char* keep = std::getenv("ZENO_AUDIO_MIX")) {
      const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
      wav::Write(std::filesystem::path(keep) / (name + ".wav"), recorder->samples(), 2,
                 recorder->frequency());
    }
    host->engine().RemoveSystem(recorder.get());
    host->Shutdown();
  }
  std::size_t Now() const { return recorder->samples().size(); }
  // Samples (both channels) in `seconds` of the mix.
  std::size_t Span(double seconds) const {
    return static_cast<std::size_t>(seconds * recorder->frequency()) * 2;
  }
  void Run(double seconds) {
    for (long i = 0; i < std::lround(seconds * FRAME_RATE); ++i)
      host->Frame();
  }
  Level Over(double seconds) {
    const std::size_t from = Now();
    Run(seconds);
    return Measure(recorder->samples(), from, Now());
  }
  GameAudio& Music() { return host->engine().context().Get<GameAudio>(); }
  PawnEffects& PlayerEffects() { return *The::player->effects; }

  testing_support::FreshSaveFolder folder{"zeno-audio-mix"};
  std::unique_ptr<OpenAlAudio> device;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<LoopbackRecorder> recorder;
};

TEST_F(LoopbackMixTest, TheMenuMusicPlaysAtTheMainMenuAndFadesOutAsTheRaceStarts) {
  const Level menu = Over(1.0);
  EXPECT_GT(menu.rmsDb, -30) << "the menu music is too quiet";
  EXPECT_LT(menu.peakDb, -1) << "the menu music leaves no headroom";
  EXPECT_FLOAT_EQ(Music().Volume(), 1);

  // With the sound effects muted, only the music is left to hear.
  Audio::SetSoundEnabled(false);
  ASSERT_TRUE(host->StartRace());
  Run(0.075);
  EXPECT_NEAR(Music().Volume(), 0.5f, 0.1f);
  Run(0.1);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_LT(Over(1.0).peakDb, -80) << "music or muted sounds still heard after the fade";
}

TEST_F(LoopbackMixTest, MutingTheMusicSilencesTheMenuButNotTheSounds) {
  Audio::SetMusicEnabled(false);
  // The device ramps a gain change over one mixing step: measure from the next frame on.
  Run(0.02);
  EXPECT_LT(Over(0.5).peakDb, -80);
  ASSERT_TRUE(host->StartRace());
  // The race start cue and the player's engine are sounds, not music.
  EXPECT_GT(Over(0.6).rmsDb, -40);
  Audio::SetSoundEnabled(false);
  Run(0.05);
  EXPECT_LT(Over(0.5).peakDb, -80);
}

TEST_F(LoopbackMixTest, ACoinPickupIsAShortChimeThatStartsAtOnce) {
  Audio::SetMusicEnabled(false);
  Run(0.5);
  const std::size_t before = Now();
  PlayerEffects().PlayPickupSound("collectCoin");
  Run(0.6);
  const std::vector<std::int16_t>& mix = recorder->samples();
  const auto onset = std::find_if(mix.begin() + static_cast<std::ptrdiff_t>(before), mix.end(),
                                  [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 300; });
  ASSERT_NE(onset, mix.end()) << "the coin was not heard";
  const double delay = static_cast<double>(onset - mix.begin() - static_cast<std::ptrdiff_t>(before)) / 2 /
                       recorder->frequency();
  // Heard in the frame it was played (one frame is 1/120 s).
  EXPECT_LT(delay, 2.0 / FRAME_RATE);
  const std::size_t start = static_cast<std::size_t>(onset - mix.begin());
  EXPECT_GT(Measure(mix, start, start + Span(0.15)).rmsDb, -35);
  EXPECT_LT(Measure(mix, start + Span(0.45), Now()).peakDb, -70) << "the coin rings on too long";
}

TEST_F(LoopbackMixTest, ABusyMomentOfTheRaceNeverClips) {
  ASSERT_TRUE(host->StartRace());
  Run(1.5);
  ResourceManager::Sounds& sounds = The::resources->sounds;
  PawnEffects& fx = PlayerEffects();
  const glm::vec3 at = The::player->transform().position();
  const std::size_t from = Now();
  // A coin streak, a boost, an explosion beside the player and a lightning strike, over the music.
  Music().SetVolume(1);
  Music().Play();
  Audio::PlayClip(sounds.speedBoostCharge.get());
  Audio::PlayClipAt(sounds.vehicleKilled.get(), at, 1, 1, 1, true, false);
  Audio::PlayClip(sounds.lightningHit.get());
  for (int coin = 0; coin < 8; ++coin) {
    fx.PlayPickupSound(sounds.collectCoin.get());
    Audio::PlayClip(sounds.collectGem.get());
    Run(0.08);
  }
  Run(0.6);
  const Level busy = Measure(recorder->samples(), from, Now());
  EXPECT_LT(busy.peak, 32767) << "the mix clipped";
  EXPECT_LT(busy.peakDb, -0.5);
  EXPECT_GT(busy.rmsDb, -25) << "the busy moment is hardly heard";
}

}  // namespace
}  // namespace zeno
