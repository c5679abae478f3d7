/*
 * Checks the life of pooled sound objects: handed out, played, and returned after the clip's
 * length in real time. The fixture runs an engine with a pool and steps it in frames of 10 ms, so
 * the tests decide exactly how much time passes. They watch the pool through its total count and
 * its list of free objects. Playing through Audio needs a live pool, which the last test removes.
 */
#include "effects/object_pooling.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/audio_group.h"
#include "audio/game_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace zeno {
namespace {

// At 1000 mono samples per second, the sample count is the length in milliseconds.
AudioClipRef Clip(float seconds) {
  return std::make_shared<AudioClip>("clip", 1000, 1,
                                     std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 1));
}

class ObjectPoolingTest : public testing::Test {
 protected:
  void SetUp() override {
    system.Attach(engine);
    pool = &engine.CreateObject("Pool").AddComponent<ObjectPooling>();
    engine.RunFrame(10'000);
  }
  void TearDown() override {
    // The time scale is global, so a test that stops it would otherwise freeze the next one.
    Time::SetTimeScale(1);
    engine.Shutdown();
  }
  void Seconds(double seconds) {
    // 100 frames make a second; adding 0.5 rounds to the nearest frame, as the product may land
    // just below a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i)
      engine.RunFrame(10'000);
  }
  int Free(PooledObject::Kind kind) const {
    int n = 0;
    // The test of p skips entries whose object has been destroyed but which are still listed.
    for (const Ref<PooledObject>& p : pool->availableObjects)
      n += p && p->kind() == kind;
    return n;
  }

  Engine engine;
  AudioBackend none;
  AudioSystem system{none};
  ObjectPooling* pool = nullptr;
};

TEST_F(ObjectPoolingTest, HandsOutTheLongestFreeObjectAndGrowsOnlyWhenAllAreOut) {
  EXPECT_EQ(pool->CountOf(PooledObject::Kind::Audio), ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS);
  AudioPooledObject::PooledObjectAudioSettings settings;
  std::vector<AudioPooledObject*> out;
  // The <= takes one object more than were made in advance, which forces the pool to grow from 30
  // to 31.
  for (int i = 0; i <= ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS; ++i)
    out.push_back(pool->GetAudioObject(settings));
  EXPECT_EQ(pool->CountOf(PooledObject::Kind::Audio), 31);
  EXPECT_EQ(Free(PooledObject::Kind::Audio), 0);
  for (AudioPooledObject* o : out)
    pool->ReturnObject(*o);
  EXPECT_EQ(Free(PooledObject::Kind::Audio), 31);
  // Objects return to the back of the list and leave from the front, so the first one returned is
  // the first reused.
  EXPECT_EQ(pool->GetAudioObject(settings), out.front());
  EXPECT_TRUE(out.front()->gameObject().activeSelf());
  EXPECT_FALSE(out.back()->gameObject().activeSelf());
}

TEST_F(ObjectPoolingTest, ASecondReturnAndAFreeObjectThatWasDestroyedAreBothHarmless) {
  AudioPooledObject::PooledObjectAudioSettings settings;
  AudioPooledObject* a = pool->GetAudioObject(settings);
  pool->ReturnObject(*a);
  // If the second return listed the object again, the next two requests would both get it and two
  // sounds would share one source.
  pool->ReturnObject(*a);
  AudioPooledObject* first = pool->GetAudioObject(settings);
  AudioPooledObject* second = pool->GetAudioObject(settings);
  EXPECT_NE(first, second);
  // The free entry at the front is gone: it is dropped, not handed out, and nothing new is made.
  Ref<PooledObject> front = pool->availableObjects.front();
  engine.Destroy(front->gameObject());
  // Runs a single frame, in which the destruction takes effect.
  Seconds(0.01);
  const int made = pool->CountOf(PooledObject::Kind::Audio);
  AudioPooledObject* next = pool->GetAudioObject(settings);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(pool->CountOf(PooledObject::Kind::Audio), made);
  // Missing settings are logged and leave the object as it was.
  next->Initialize(nullptr);
  EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(ObjectPoolingTest, SoundsGoBackAfterTheirClipsNominalLengthWhateverThePitch) {
  AudioGroup group;
  group.clipList = {Clip(2)};
  // At pitch 2 the two-second clip is heard in one second, yet its object stays out at 1.9 s and
  // is back by 2.1 s.
  group.pitch = 2;
  GameSound* sound = Audio::PlayClipAt(&group, {0, 0, 0}, 1, 1, 1, true, false);
  ASSERT_NE(sound, nullptr);
  // Counted after the sound took its object, so its return shows as one more.
  const int free = Free(PooledObject::Kind::Audio);
  Seconds(1.9);
  EXPECT_EQ(Free(PooledObject::Kind::Audio), free);
  Seconds(0.2);
  EXPECT_EQ(Free(PooledObject::Kind::Audio), free + 1);
}

TEST_F(ObjectPoolingTest, PlainSoundsGoBackOnRealTimeWhileTheGameIsPaused) {
  AudioGroup group;
  group.clipList = {Clip(2)};
  group.volume = 0.5f;
  // Scaled time stands still from here on, so the return below can only be driven by real time.
  Time::SetTimeScale(0);
  GameSound* sound = Audio::PlayClip(&group, 0.5f);
  ASSERT_NE(sound, nullptr);
  // The group's volume and the call's volume multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(sound->source->volume(), 0.25f);
  EXPECT_TRUE(sound->source->isPlaying());
  const int free = Free(PooledObject::Kind::Audio);
  Seconds(2.1);
  EXPECT_EQ(Free(PooledObject::Kind::Audio), free + 1);
  // A looping sound stays until it is stopped.
  GameSound* loop = Audio::PlayClip(&group, 1, 1, true);
  // More than twice the clip's length, so a return timed by the clip would have stopped it by now.
  Seconds(5);
  EXPECT_TRUE(loop->source->isPlaying());
}

TEST_F(ObjectPoolingTest, WithoutAPoolNothingPlays) {
  engine.Destroy(pool->gameObject());
  // The pool has to be really gone before the sound is asked for, which takes a frame.
  Seconds(0.01);
  AudioGroup group;
  group.clipList = {Clip(1)};
  EXPECT_EQ(Audio::PlayClip(&group), nullptr);
}

}  // namespace
}  // namespace zeno
