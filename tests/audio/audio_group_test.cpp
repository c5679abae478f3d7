/*
 * Checks how an AudioGroup picks a clip for each of its types, by velocity and by index, and how
 * its pitch climbs over a streak of plays. Most cases build a group in memory from tiny clips and
 * compare the returned pointers, so no sound device is involved. One case goes through
 * Audio::PlayClip with a live pool to show that a group without a usable clip plays nothing.
 */
#include "audio/audio_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/audio.h"
#include "effects/object_pooling.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// Each call makes a separate clip object; the tests tell clips apart by pointer, not by name or
// samples.
AudioClipRef Clip(const char* name) {
  return std::make_shared<AudioClip>(name, 1000, 1, std::vector<std::int16_t>(100, 1));
}

AudioGroup Group(AudioGroup::Type type, std::vector<AudioClipRef> clips) {
  AudioGroup group;
  group.type = type;
  group.clipList = std::move(clips);
  return group;
}

TEST(AudioGroupTest, EveryTypeButTheRandomOnesGivesItsFirstClip) {
  const AudioClipRef a = Clip("a"), b = Clip("b"), c = Clip("c");
  for (AudioGroup::Type type :
       {AudioGroup::Type::One, AudioGroup::Type::Sequence, AudioGroup::Type::Velocity}) {
    AudioGroup group = Group(type, {a, b, c});
    // Five calls on three clips would expose a group that moves on to its next clip.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(group.GetClip(), a) << static_cast<int>(type);
    EXPECT_EQ(group.GetClipIndex(), 0);
  }
}

TEST(AudioGroupTest, RandomGroupsReachEveryClipAndRandomNotLastNeverRepeats) {
  const AudioClipRef a = Clip("a"), b = Clip("b"), c = Clip("c");
  AudioGroup random = Group(AudioGroup::Type::Random, {a, b, c});
  std::set<AudioClip*> seen;
  // With even draws, the chance that 200 of them miss one of three clips is negligible.
  for (int i = 0; i < 200; ++i)
    seen.insert(const_cast<AudioClip*>(random.GetClip().get()));
  EXPECT_EQ(seen.size(), 3u);

  // With two clips, never repeating means strict alternation, so a single wrong draw fails here.
  AudioGroup pair = Group(AudioGroup::Type::RandomNotLast, {a, b});
  AudioClipRef last = pair.GetClip();
  for (int i = 0; i < 20; ++i) {
    AudioClipRef next = pair.GetClip();
    EXPECT_NE(next, last);
    last = next;
  }
  AudioGroup three = Group(AudioGroup::Type::RandomNotLast, {a, b, c});
  last = three.GetClip();
  for (int i = 0; i < 50; ++i) {
    AudioClipRef next = three.GetClip();
    EXPECT_NE(next, last);
    last = next;
  }
}

// Every entry is the same clip, so a search that insisted on a different one could never end; the
// group must settle for the repeat.
TEST(AudioGroupTest, RandomNotLastWithOnlyDuplicatesStillFindsAClip) {
  const AudioClipRef a = Clip("a");
  AudioGroup twins = Group(AudioGroup::Type::RandomNotLast, {a, a, a});
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(twins.GetClip(), a);
}

TEST(AudioGroupTest, VelocitySpreadsTheClipsOverItsRange) {
  const AudioClipRef a = Clip("a"), b = Clip("b"), c = Clip("c");
  AudioGroup group = Group(AudioGroup::Type::Velocity, {a, b, c});
  group.minVelocity = 0;
  group.maxVelocity = 10;
  struct Case {
    float velocity;
    AudioClipRef clip;
  };
  // Each clip covers a third of the range: 3.3 / 10 * 3 = 0.99 falls to index 0 and 3.34 gives
  // 1.002, index 1. Velocity 10 would give index 3, so it is held at the last clip, as are values
  // beyond the range.
  const Case cases[] = {{-5, a}, {0, a}, {3.3f, a}, {3.34f, b}, {6.6f, b}, {6.67f, c}, {10, c}, {25, c}};
  for (const Case& k : cases)
    EXPECT_EQ(group.GetClip(k.velocity), k.clip) << k.velocity;
  // An empty range would divide 0 by 0: the first clip.
  group.maxVelocity = group.minVelocity = 0;
  for (float v : {-1.0f, 0.0f, 5.0f})
    EXPECT_EQ(group.GetClip(v), a) << v;
}

TEST(AudioGroupTest, ClipsByIdAreClampedAndEmptyListsGiveNothing) {
  const AudioClipRef a = Clip("a"), b = Clip("b");
  AudioGroup group = Group(AudioGroup::Type::Sequence, {a, b});
  EXPECT_EQ(group.GetClip(-3), a);
  EXPECT_EQ(group.GetClip(1), b);
  EXPECT_EQ(group.GetClip(9), b);
  for (AudioGroup::Type type :
       {AudioGroup::Type::One, AudioGroup::Type::Random, AudioGroup::Type::RandomNotLast}) {
    AudioGroup empty = Group(type, {});
    EXPECT_EQ(empty.GetClip(), nullptr);
    // An int argument selects by index and a float by velocity; both overloads must cope with an
    // empty list.
    EXPECT_EQ(empty.GetClip(2), nullptr);
    EXPECT_EQ(empty.GetClip(3.0f), nullptr);
    EXPECT_EQ(empty.GetClipIndex(), 0);
  }
}

TEST(AudioGroupTest, AGroupWithOnlyAnEmptyEntryPlaysNothingEvenWithAPool) {
  Engine engine;
  // With a pool in place, the null results below come from the missing clip or group, not from a
  // missing pool.
  engine.CreateObject("Pool").AddComponent<ObjectPooling>();
  AudioGroup group;  // one empty entry, as a new group has
  EXPECT_EQ(Audio::PlayClip(&group), nullptr);
  EXPECT_EQ(Audio::PlayClip(static_cast<AudioGroup*>(nullptr)), nullptr);
  EXPECT_EQ(Audio::PlayClip(std::string_view("noSuchGroup")), nullptr);
  engine.Shutdown();
}

TEST(AudioGroupTest, AStreakOfPlaysClimbsTheScaleAndAPauseStartsItAgain) {
  AudioGroup coin;
  coin.streakSteps = 3;
  struct Case {
    float now, semitones;
  };
  // 0, 2, 4, then held at the third step's 5 semitones; a gap of 0.6 s or more starts over.
  const Case cases[] = {{0, 0}, {0.1f, 2}, {0.2f, 4}, {0.3f, 5}, {0.4f, 5}, {1.0f, 0}, {1.5f, 2}};
  for (const Case& c : cases)
    EXPECT_NEAR(coin.StreakPitch(c.now), std::pow(2.0f, c.semitones / 12), 1e-5f) << c.now;
  // A group with streakSteps left at its default keeps the pitch at exactly 1, however quickly it
  // is played.
  AudioGroup plain;
  for (float now : {0.0f, 0.1f, 0.2f})
    EXPECT_EQ(plain.StreakPitch(now), 1.0f);
}

}  // namespace
}  // namespace zeno
