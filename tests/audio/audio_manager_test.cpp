/*
 * Checks that volumes, mute switches and saved settings arrive as decibel parameters in the audio
 * mixer. The fixture attaches an audio system with a plain AudioBackend to an engine and adds an
 * AudioManager; the tests then act through the manager, Audio or Var and read the mixer back. The
 * switches outlive a manager, so each test must leave them on.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {
namespace {

class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    system.Attach(engine);
    manager = &engine.CreateObject("AudioManager").AddComponent<AudioManager>();
  }
  void TearDown() override {
    Audio::SetSoundEnabled(true);
    Audio::SetMusicEnabled(true);
    engine.Shutdown();
  }
  float Parameter(const char* name) {
    // Starts at 1, a value no test expects, so a failed read cannot pass for a result.
    float value = 1;
    EXPECT_TRUE(system.mixer().GetFloat(name, value));
    return value;
  }

  Engine engine;
  AudioBackend none;
  // Takes the backend declared above it; members are built in declaration order, so the two must
  // not be swapped.
  AudioSystem system{none};
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, VolumesMapLinearlyOntoDecibels) {
  struct Case {
    float volume, decibels;
  };
  // The decibels are -80 + 80 * volume with the volume held to 0..1: 0.5 gives -40, and 2 counts
  // as 1.
  const Case cases[] = {{0, -80}, {0.5f, -40}, {1, 0}, {-1, -80}, {2, 0}};
  for (const Case& c : cases) {
    manager->SetSoundVolume(c.volume);
    // Music gets the opposite volume, so writing to the wrong parameter would show.
    manager->SetMusicVolume(1 - c.volume);
    EXPECT_FLOAT_EQ(Parameter(AudioManager::SOUND_VOLUME_PARAMETER_NAME), c.decibels) << c.volume;
  }
}

TEST_F(AudioManagerTest, TheSwitchesMuteOnlyTheirOwnGroup) {
  Audio::SetSoundEnabled(false);
  EXPECT_TRUE(AudioManager::MuteSound());
  EXPECT_FALSE(Audio::SoundEnabled());
  EXPECT_FLOAT_EQ(Parameter("SoundVolume"), -80);
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), 0);
  // Taken as plain decibels, -80 would leave a gain of 0.0001; the mixer is expected to give
  // exactly 0.
  EXPECT_EQ(system.mixer().Gain(manager->soundAudioMixerGroup()), 0.0f);
  EXPECT_EQ(system.mixer().Gain(manager->musicAudioMixerGroup()), 1.0f);
  Audio::SetMusicEnabled(false);
  Audio::SetSoundEnabled(true);
  EXPECT_FLOAT_EQ(Parameter("SoundVolume"), 0);
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -80);
  EXPECT_FALSE(Audio::MusicEnabled());
}

TEST_F(AudioManagerTest, TheSettingsReachTheMixerThroughTheContext) {
  Var::settingsSaveData.audioEnabled = false;
  Var::settingsSaveData.musicEnabled = true;
  Var::RefreshSettingsValues();
  EXPECT_FLOAT_EQ(Parameter("SoundVolume"), -80);
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), 0);
  Var::settingsSaveData = SettingsSaveData();
  Var::RefreshSettingsValues();
  EXPECT_FLOAT_EQ(Parameter("SoundVolume"), 0);
}

TEST_F(AudioManagerTest, ANewManagerKeepsTheMuteOfThePreviousScene) {
  Audio::SetMusicEnabled(false);
  engine.Destroy(manager->gameObject());
  // A frame has to run for the destruction to take effect.
  engine.RunFrame(10'000);
  // Opens the music by hand, so the -80 below can only come from the new manager.
  system.mixer().SetFloat("MusicVolume", 0);
  engine.CreateObject("AudioManager").AddComponent<AudioManager>();
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -80);
}

}  // namespace
}  // namespace zeno
