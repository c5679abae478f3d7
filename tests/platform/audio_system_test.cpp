/*
 * Checks how playing sources are matched to the limited voices of an audio device, and that their
 * clocks run whether or not they hold one. Sources live in an engine, the system is attached to
 * it, and running frames carries their state to a backend that records what each voice was told.
 * Tests change a source, run a frame and then read the recording. The last test plays one script
 * on a device with voices and on one without, and compares the clocks.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {
namespace {

// A device with a few voices that remembers what each one was told.
class RecordingBackend : public AudioBackend {
 public:
  // Voices are entries in the map: starting adds one, stopping erases it, so its size is the
  // number of voices in use at the moment.
  explicit RecordingBackend(int voices) : voices_(voices) {}
  bool MakesSound() const override { return true; }
  int VoiceCount() const override { return voices_; }
  void StartVoice(int voice, const AudioVoice& state, float) override {
    playing[voice] = state;
    // Counts starts but not updates, so a voice handed out again is visible even when the number
    // of voices in use stays the same.
    ++starts;
  }
  void UpdateVoice(int voice, const AudioVoice& state) override { playing[voice] = state; }
  void StopVoice(int voice) override { playing.erase(voice); }
  void SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) override {
    listener = position;
  }

  std::map<int, AudioVoice> playing;
  glm::vec3 listener{0};
  int starts = 0;

 private:
  int voices_;
};

// A clip of constant samples at 1000 samples per second and channel: 0.25 s in mono is 250 values,
// 1 s in stereo is 2000.
AudioClipRef Clip(float seconds, int channels = 1) {
  return std::make_shared<AudioClip>(
      "clip", 1000, channels,
      std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000 * channels), 100));
}

class AudioSystemTest : public testing::Test {
 protected:
  void SetUp() override { system.Attach(engine); }
  // Shuts the engine down while the backend and the system still exist, as members are destroyed
  // only after TearDown.
  void TearDown() override { engine.Shutdown(); }
  AudioSource& Source(const AudioClipRef& clip, float volume = 1, bool loop = false) {
    AudioSource& s = engine.CreateObject("Sound").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetVolume(volume);
    s.SetLoop(loop);
    return s;
  }
  void Frames(int n, std::int64_t micros = 10'000) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(micros);
  }

  Engine engine;
  RecordingBackend backend{3};
  // Declared after the backend it refers to, so it is destroyed first.
  AudioSystem system{backend};
};

TEST_F(AudioSystemTest, AOneShotKeepsTimeAtItsPitchAndGivesItsVoiceBack) {
  AudioSource& s = Source(Clip(1.0f));
  Frames(1);
  s.SetPitch(2);
  s.Play();
  Frames(1);
  EXPECT_EQ(backend.playing.size(), 1u);
  Frames(48);  // 0.49 s at double speed: nearly the whole clip
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.98f, 0.021f);
  // 51 frames of 10 ms at double speed come to 1.02 s, past the end of the 1 s clip, so the source
  // stops and its voice is free again.
  Frames(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(backend.playing.empty());
  EXPECT_EQ(system.ActiveSourceCount(), 0);
}

// The loop is the quietest sound at 0.05, yet the one-shot at 0.1 loses its voice to the burst.
// The gains left are therefore 0.05, 0.5 and 0.9.
TEST_F(AudioSystemTest, AFullPoolGivesANewSoundTheQuietestOneShotsVoiceNeverALoop) {
  AudioSource& loop = Source(Clip(5), 0.05f, true);
  AudioSource& quiet = Source(Clip(5), 0.1f);
  AudioSource& loud = Source(Clip(5), 0.9f);
  AudioSource& burst = Source(Clip(5), 0.5f);
  Frames(1);
  for (AudioSource* s : {&loop, &quiet, &loud})
    s->Play();
  Frames(1);
  ASSERT_EQ(system.VoicesInUse(), 3);
  burst.Play();
  Frames(1);
  EXPECT_EQ(system.VoicesInUse(), 3);
  std::vector<float> gains;
  for (const auto& [voice, state] : backend.playing)
    gains.push_back(state.gain);
  // The map is ordered by voice number, which says nothing about loudness, so the gains are sorted
  // before the comparison.
  std::sort(gains.begin(), gains.end());
  EXPECT_EQ(gains, (std::vector<float>{0.05f, 0.5f, 0.9f}));
  // The robbed sound keeps its time and stays silent instead of taking a voice back.
  EXPECT_TRUE(quiet.isPlaying());
  const int starts = backend.starts;
  Frames(5);
  EXPECT_EQ(backend.starts, starts);
}

TEST_F(AudioSystemTest, GainsFollowTheMixerAndPositionalSoundsHearFromTheListener) {
  GameObject& ears = engine.CreateObject("Ears");
  ears.transform().SetPosition({0, 0, -10});
  ears.AddComponent<AudioListener>();
  AudioSource& s = Source(Clip(5), 0.5f);
  s.SetOutputAudioMixerGroup(&system.mixer().sound());
  // A half blend places the voice halfway between listener and source: x goes from 0 to 10, so the
  // voice is at 5. The gain keeps the source's own 0.5.
  s.SetSpatialBlend(0.5f);
  s.transform().SetPosition({10, 0, -10});
  Frames(1);
  s.Play();
  Frames(1);
  ASSERT_EQ(backend.playing.size(), 1u);
  const AudioVoice& voice = backend.playing.begin()->second;
  EXPECT_FLOAT_EQ(voice.gain, 0.5f);
  EXPECT_TRUE(voice.positional);
  EXPECT_FLOAT_EQ(voice.position.x, 5);
  EXPECT_FLOAT_EQ(backend.listener.z, -10);
  system.mixer().SetFloat(AudioMixer::SOUND_VOLUME, -80);
  Frames(1);
  // A muted group silences the voice but does not take it away, so there is still an entry to
  // read.
  EXPECT_EQ(backend.playing.begin()->second.gain, 0.0f);
}

TEST_F(AudioSystemTest, StereoClipsAndSourcesWithoutAClipArePlainOrSilent) {
  AudioSource& music = Source(Clip(5, 2));
  // Full blend would place a mono clip in space. With two channels the voice stays non-positional.
  music.SetSpatialBlend(1);
  AudioSource& empty = Source(nullptr);
  Frames(1);
  music.Play();
  empty.Play();
  Frames(1);
  EXPECT_FALSE(empty.isPlaying());
  ASSERT_EQ(backend.playing.size(), 1u);
  EXPECT_FALSE(backend.playing.begin()->second.positional);
}

TEST_F(AudioSystemTest, DestroyingAPlayingSourceOrTheSystemLeavesNothingBehind) {
  AudioSource& s = Source(Clip(5), 1, true);
  Frames(1);
  s.Play();
  Frames(1);
  engine.Destroy(s.gameObject());
  // The destroyed source's voice is checked after another frame, whereas Detach below has to stop
  // its voices at once.
  Frames(1);
  EXPECT_TRUE(backend.playing.empty());
  AudioSource& t = Source(Clip(5), 1, true);
  Frames(1);
  t.Play();
  Frames(1);
  system.Detach();
  EXPECT_TRUE(backend.playing.empty());
  // Without a system a source still keeps time, silently.
  Frames(10);
  EXPECT_TRUE(t.isPlaying());
}

// What the system and its sources did over the frames of a short script of plays, stops and pitch changes:
// how many sources played, and whether each one played and how far it had got.
std::vector<std::pair<bool, float>> ScriptHeardOn(AudioBackend& device) {
  Engine engine;
  AudioSystem system(device);
  system.Attach(engine);
  engine.CreateObject("Ears").AddComponent<AudioListener>();
  std::vector<AudioSource*> sources;
  // The first clip lasts 0.3 / 1.5 = 0.2 s at its pitch, about 24 frames, so it is over shortly
  // before frame 30. The loop and the two sounds started then make three, one more than a device
  // with two voices can carry.
  for (const auto& [seconds, loop] : {std::pair{0.3f, false}, {0.25f, true}, {1.0f, false}, {0.6f, false}}) {
    AudioSource& s = engine.CreateObject("Sound").AddComponent<AudioSource>();
    s.SetClip(Clip(seconds));
    s.SetLoop(loop);
    sources.push_back(&s);
  }
  std::vector<std::pair<bool, float>> heard;
  for (int frame = 0; frame < 120; ++frame) {
    switch (frame) {
      case 5:
        sources[0]->SetPitch(1.5f);
        sources[0]->Play();
        sources[1]->Play();
        break;
      case 20:
        sources[1]->SetPitch(0.7f);
        break;
      case 30:
        // More sounds than voices: one is robbed.
        sources[2]->Play();
        sources[3]->Play();
        break;
      case 50:
        sources[2]->Stop();
        break;
      case 70:
        sources[0]->Play();
        break;
      default:
        break;
    }
    engine.RunFrame(8'333);
    // The flag is only a filler here, so that the count fits the same list as the entries for
    // single sources.
    heard.emplace_back(true, static_cast<float>(system.ActiveSourceCount()));
    // Asking brings a clock up to date: only now and then, so the frames keep them.
    if (frame % 10 != 9) continue;
    for (const AudioSource* s : sources)
      heard.emplace_back(s->isPlaying(), s->time());
  }
  // Done by hand while the system still exists, since the system is destroyed before the engine.
  engine.Shutdown();
  return heard;
}

// Each run gives 120 counts plus 12 rounds of 4 sources, 168 entries in the same order, so equal
// positions can be compared directly.
TEST(VoicelessAudioTest, ADeviceWithoutVoicesKeepsEverySourcesClockAsOneWithVoices) {
  RecordingBackend voiced(2);
  AudioBackend voiceless;
  const auto withVoices = ScriptHeardOn(voiced);
  const auto withoutVoices = ScriptHeardOn(voiceless);
  ASSERT_EQ(withVoices.size(), withoutVoices.size());
  for (std::size_t i = 0; i < withVoices.size(); ++i) {
    EXPECT_EQ(withVoices[i].first, withoutVoices[i].first) << "entry " << i;
    // Bit for bit: the game reads these clocks either way.
    EXPECT_EQ(withVoices[i].second, withoutVoices[i].second) << "entry " << i;
  }
  // More starts than the two voices means at least one voice was used again, so the comparison
  // really covered sounds competing for voices.
  EXPECT_GT(voiced.starts, 2) << "the script never handed out the voices";
}

}  // namespace
}  // namespace zeno
