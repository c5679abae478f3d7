/*
 * Tests the pool that lends out effect objects, and the clocks that end effects. Pool tests take
 * objects, give them back or let their lifetime do it, and watch the object count and the free
 * list. Clock tests run frames of known length and change the time scale to tell game time from
 * real time. The pool lives on an object of the fixture's engine, and each test starts with a new
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/destroy_after_time.h"
#include "effects/game_effect.h"
#include "effects/object_pooling.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

// In microseconds, so a lifetime of 0.5 s is 25 frames.
constexpr std::int64_t FRAME = 20'000;

// An effect template: a GameEffect of the given lifetime with one burst.
Template EffectTemplate(float lifetime) {
  // The lifetime is captured by value because the template runs this builder later, when the
  // function's argument is gone.
  return Template("Puff", [lifetime](GameObject& root) {
    GameEffect& effect = root.AddComponent<GameEffect>();
    effect.lifetime = lifetime;
    GameObject& child = root.engine().CreateObject("Burst", &root.transform());
    ParticleSettings settings;
    settings.bursts.push_back({0, 5});
    // The effect plays the systems in this list, so the new one has to be entered here.
    effect.particleSystems.push_back(&child.AddComponent<ParticleSystem>(settings));
  });
}

class GameEffectPoolTest : public testing::Test {
 protected:
  GameEffectPoolTest() { pool = &engine.CreateObject("Pool").AddComponent<ObjectPooling>(); }
  void Frames(int n, std::int64_t micros = FRAME) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(micros);
  }
  // Counts objects in use as well as free ones, so the number grows only when the pool has to
  // build another.
  int EffectObjects() const { return pool->CountOf(PooledObject::Kind::Effect); }

  Engine engine;
  ObjectPooling* pool = nullptr;
};

TEST_F(GameEffectPoolTest, HandOutsAndReturnsKeepTheFreeListInOrder) {
  // A lifetime of 100 s is far longer than the test, so objects go back only when the test returns
  // them.
  const Template puff = EffectTemplate(100);
  ASSERT_EQ(EffectObjects(), ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS);
  struct Step {
    const char* what;
    int takeAll;        // hand-outs before the check
    bool returnAll;     // give back every object handed out so far
    int expectObjects;  // effect objects the pool holds afterwards
  };
  // The steps build on each other: 30 objects are still out when the 31st is asked for, and all 31
  // are back before the last step takes them again.
  const Step steps[] = {
      {"30 in flight use the pre-made objects", 30, false, 30},
      {"a 31st makes one more", 1, false, 31},
      {"after all return the pool keeps its 31", 0, true, 31},
      {"31 again need no new object", 31, false, 31},
  };
  std::vector<GameEffectPooledObject*> out;
  for (const Step& step : steps) {
    for (int i = 0; i < step.takeAll; ++i)
      out.push_back(pool->GetEffectObject(puff));
    if (step.returnAll) {
      for (GameEffectPooledObject* o : out)
        pool->ReturnObject(*o);
      out.clear();
    }
    EXPECT_EQ(EffectObjects(), step.expectObjects) << step.what;
  }
  for (GameEffectPooledObject* o : out)
    pool->ReturnObject(*o);
  // First in, first out: the object free the longest comes next.
  PooledObject* first = nullptr;
  // Skips entries whose object is gone and entries of other kinds, since the list is shared, and
  // stops at the first effect object, the one that should be handed out next.
  for (const Ref<PooledObject>& free : pool->availableObjects)
    if (free && free->kind() == PooledObject::Kind::Effect && !first) first = free.get();
  EXPECT_EQ(pool->GetEffectObject(puff), first);
}

TEST_F(GameEffectPoolTest, AStaleFreeEntryIsDroppedAndADoubleReturnRefused) {
  const Template puff = EffectTemplate(100);
  // A user destroys an object it was handed and gave back: its entry goes stale at the front.
  std::vector<GameEffectPooledObject*> all;
  // Takes every pre-made object and returns them in the same order, which puts all.front() at the
  // head of the free list.
  for (int i = 0; i < ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS; ++i)
    all.push_back(pool->GetEffectObject(puff));
  for (GameEffectPooledObject* o : all)
    pool->ReturnObject(*o);
  // Destroying the object and running a frame leaves an entry at the head that no longer refers to
  // anything.
  engine.Destroy(all.front()->gameObject());
  Frames(1);
  // Counted after the object is gone, so from here on the number may not change.
  const int before = EffectObjects();
  // Each object goes back before the next is taken, so five rounds need no more than one free
  // object at a time.
  for (int i = 0; i < 5; ++i)
    pool->ReturnObject(*pool->GetEffectObject(puff));
  EXPECT_EQ(EffectObjects(), before) << "one stale entry must not make every later request build an object";

  GameEffectPooledObject& once = *pool->GetEffectObject(puff);
  pool->ReturnObject(once);
  // Taken after the first return, so a second entry for the same object would show as a longer
  // list.
  const size_t free = pool->availableObjects.size();
  pool->ReturnObject(once);
  EXPECT_EQ(pool->availableObjects.size(), free) << "a second return would hand one object to two users";
  GameEffectPooledObject& a = *pool->GetEffectObject(puff);
  GameEffectPooledObject& b = *pool->GetEffectObject(puff);
  EXPECT_NE(&a, &b);
}

TEST_F(GameEffectPoolTest, APooledEffectShowsItsTemplateAndGoesBackAfterTheLifetime) {
  const Template puff = EffectTemplate(0.5f);
  GameEffectPooledObject& shown = *pool->GetEffectObject(puff, {1, 2, 3});
  ASSERT_NE(shown.shown(), nullptr);
  EXPECT_TRUE(shown.gameObject().activeInHierarchy());
  EXPECT_EQ(shown.shown()->transform().position(), glm::vec3(1, 2, 3));
  ASSERT_EQ(shown.gameEffect->particleSystems.size(), 1u);
  EXPECT_TRUE(shown.gameEffect->particleSystems[0]->isPlaying());
  Frames(20);
  EXPECT_TRUE(shown.handedOut()) << "0.4 s of a 0.5 s life";
  // Makes 26 frames in all, 0.52 s, just past the lifetime.
  Frames(6);
  EXPECT_FALSE(shown.handedOut());
  EXPECT_FALSE(shown.gameObject().activeSelf());
  // The next hand-out of the same template reuses the hidden copy rather than piling up copies.
  const size_t free = pool->availableObjects.size();
  GameEffectPooledObject* again = nullptr;
  // The list is first in, first out, so the object that just went back comes last. Those taken on
  // the way are kept, so it is reached within as many requests as there were free entries.
  for (size_t i = 0; i < free && again != &shown; ++i)
    again = pool->GetEffectObject(puff);
  ASSERT_EQ(again, &shown);
  // One child means the hidden copy was shown again; a new copy would have made it two.
  EXPECT_EQ(shown.transform().childCount(), 1);
}

TEST_F(GameEffectPoolTest, EffectClocksRunInGameOrRealTimeByTheirMode) {
  struct Case {
    const char* what;
    GameEffect::GarbageCollectType type;
    bool unscaled;
    bool play;
    bool endsWhilePaused;  // time scale 0 for 2 s
  };
  // Lifetime is 1 s in every case and the pause lasts 2 s of real time, so a clock that runs on
  // has ample time to end the effect. The cases timed from the start differ only in whether the
  // systems were played.
  const Case cases[] = {
      {"a game-time clock stands still while the game is paused", GameEffect::GarbageCollectType::AfterTime,
       false, false, false},
      {"a real-time clock runs on", GameEffect::GarbageCollectType::AfterTime, true, false, true},
      {"a manual effect never ends by itself", GameEffect::GarbageCollectType::Manually, true, false, false},
      {"an effect timed from its start waits for its systems",
       GameEffect::GarbageCollectType::AfterTimeFromStart, true, false, false},
      {"and ends a lifetime after they play", GameEffect::GarbageCollectType::AfterTimeFromStart, true, true,
       true},
  };
  for (const Case& c : cases) {
    GameObject& object = engine.CreateObject(c.what);
    GameEffect& effect = object.AddComponent<GameEffect>();
    effect.lifetime = 1;
    effect.garbageCollectType = c.type;
    effect.useUnscaledTime = c.unscaled;
    // Gives the effect one frame at normal speed before the pause, so it has begun to run.
    Frames(1);
    if (c.play) effect.PlayAllParticleSystems();
    // Game time stands still from here while the frames go on counting real time.
    engine.time().timeScale = 0;
    Frames(100);
    engine.time().timeScale = 1;
    EXPECT_EQ(!object.activeSelf(), c.endsWhilePaused) << c.what;
    engine.Destroy(object);
    Frames(1);
  }
}

TEST_F(GameEffectPoolTest, AHiddenManualEffectRunsAWholeLifetimeAgainWhenShown) {
  GameObject& object = engine.CreateObject("Effect");
  GameEffect& effect = object.AddComponent<GameEffect>();
  effect.lifetime = 0.5f;
  // Runs 0.6 s, past the lifetime of 0.5 s, so the effect has hidden itself.
  Frames(30);
  ASSERT_FALSE(object.activeSelf());
  object.SetActive(true);
  // Another 0.4 s is less than a lifetime, so the effect is still visible only if its clock went
  // back to zero; one that carried on from 0.6 s would end at once.
  Frames(20);
  EXPECT_TRUE(object.activeSelf()) << "the clock restarts when the effect is shown";
  Frames(10);
  EXPECT_FALSE(object.activeSelf());
  effect.destroyOnEnd = true;
  object.SetActive(true);
  // The object is gone once its lifetime ends: only a weak reference may look at it afterwards.
  Ref<GameObject> watch(&object);
  Frames(30);
  EXPECT_FALSE(watch) << "a destroy-on-end effect is destroyed when its lifetime ends";
}

TEST_F(GameEffectPoolTest, DestroyAfterTimeDestroysItsObjectOnceItsTimeHasPassed) {
  for (bool unscaled : {false, true}) {
    GameObject& object = engine.CreateObject("Timed");
    Ref<GameObject> watch(&object);
    DestroyAfterTime& timer = object.AddComponent<DestroyAfterTime>();
    timer.time = 0.1f;
    timer.useUnscaledTime = unscaled;
    // At half speed the two clocks part: with a time of 0.1 s the real-time one ends after 5
    // frames and the game-time one after 10.
    engine.time().timeScale = 0.5;
    Frames(4);  // 0.08 s of real time, 0.04 s of game time
    EXPECT_TRUE(watch);
    Frames(2);  // 0.12 s of real time, 0.06 s of game time
    EXPECT_EQ(static_cast<bool>(watch), !unscaled) << (unscaled ? "real time" : "game time");
    // Makes 12 frames in all, 0.12 s of game time, so the timer on game time has ended too. The
    // timer went with its object and must not be used from here on.
    Frames(6);
    EXPECT_FALSE(watch);
    engine.time().timeScale = 1;
  }
}

}  // namespace
}  // namespace zeno
