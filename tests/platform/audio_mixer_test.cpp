/*
 * Checks how the mixer turns decibel settings into linear gains, combines a group's volume with
 * the master's, and rejects bad parameters without changing its state.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zeno {
namespace {

// The gain is 10^(dB / 20), so -20 gives 0.1, but from -80 down it is cut to 0. The tolerance
// scales with the expected gain, so silence must be exactly 0.
TEST(AudioMixerTest, DecibelsBecomeGainsAndTheFloorIsSilence) {
  struct Case {
    float decibels, gain;
  };
  const Case cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
                        {-80, 0}, {-120, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f) << c.decibels;
}

TEST(AudioMixerTest, AGroupIsScaledByItsOwnVolumeAndTheMasters) {
  AudioMixer mixer;
  EXPECT_TRUE(mixer.SetFloat(AudioMixer::SOUND_VOLUME, -20));
  EXPECT_TRUE(mixer.SetFloat(AudioMixer::MASTER_VOLUME, -6.0206f));
  // 0.1 for the group times 0.5 for the master.
  EXPECT_NEAR(mixer.Gain(&mixer.sound()), 0.05f, 1e-4f);
  EXPECT_NEAR(mixer.Gain(&mixer.music()), 0.5f, 1e-4f);
  // A source routed nowhere plays through the master.
  EXPECT_NEAR(mixer.Gain(nullptr), 0.5f, 1e-4f);
  mixer.SetFloat(AudioMixer::MUSIC_VOLUME, -80);
  EXPECT_EQ(mixer.Gain(&mixer.music()), 0.0f);
  EXPECT_GT(mixer.Gain(&mixer.sound()), 0.0f);
}

TEST(AudioMixerTest, UnknownOrBrokenParametersChangeNothing) {
  AudioMixer mixer;
  const unsigned revision = mixer.revision();
  EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", -10));
  EXPECT_FALSE(mixer.SetFloat(AudioMixer::SOUND_VOLUME, std::nanf("")));
  // Starts at 1 so that reading back 0 proves GetFloat wrote the untouched default of 0 dB.
  float value = 1;
  EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", value));
  EXPECT_TRUE(mixer.GetFloat(AudioMixer::SOUND_VOLUME, value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(mixer.revision(), revision);
  EXPECT_EQ(mixer.FindGroup("Music"), &mixer.music());
  EXPECT_EQ(mixer.FindGroup("Nothing"), nullptr);
}

}  // namespace
}  // namespace zeno
