/*
 * Checks coroutine sequences as the engine runs them: when each kind of wait resumes, how nested
 * tasks hand control back, and when a sequence ends and frees its task. The fixture owns an engine
 * and one host component; a sequence started on the host runs at once to its first wait, and after
 * that moves on only as Frames runs engine frames. Tests record progress in the shared log or in
 * counters and flags passed by reference, which must outlive the sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/engine.h"

namespace zeno {
namespace {

class Host : public Component {};

class SequenceTest : public testing::Test {
 protected:
  // A frame lasts 10 ms by default, so ten frames make 0.1 s.
  void Frames(int n, std::int64_t micros = 10'000) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(micros);
  }
  Engine engine;
  Host& host = engine.CreateObject("host").AddComponent<Host>();
  std::vector<std::string> log;
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWait) {
  // The lambda captures nothing and takes the log as a parameter: parameters are kept in the
  // coroutine's frame, while captures would die with the temporary lambda at the end of this
  // statement, before the sequence resumes.
  host.StartSequence([](std::vector<std::string>& out) -> Task {
    out.push_back("start");
    co_await Wait::NextFrame();
    out.push_back("next");
  }(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "next"}));
}

TEST_F(SequenceTest, ScaledSecondsPauseWithTimeScaleButRealSecondsDoNot) {
  bool scaled = false;
  bool real = false;
  host.StartSequence([](bool& done) -> Task {
    co_await Wait::Seconds(0.1);
    done = true;
  }(scaled));
  host.StartSequence([](bool& done) -> Task {
    co_await Wait::RealSeconds(0.1);
    done = true;
  }(real));
  engine.time().timeScale = 0;
  // Gives 0.2 s of real time, twice the wait, while game time stands still.
  Frames(20);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  engine.time().timeScale = 1;
  Frames(10);
  EXPECT_TRUE(scaled);
}

TEST_F(SequenceTest, FramesPhysicsStepsUntilAndEndOfFrame) {
  host.StartSequence([](std::vector<std::string>& out, Engine& e) -> Task {
    co_await Wait::Frames(3);
    out.push_back("frame " + std::to_string(e.time().frameCount));
    co_await Wait::PhysicsSteps(2);
    out.push_back("tick " + std::to_string(e.time().physicsTick));
    co_await Wait::Until([&e] { return e.time().frameCount >= 10; });
    out.push_back("until " + std::to_string(e.time().frameCount));
    co_await Wait::EndOfFrame();
    out.push_back("end " + std::to_string(e.time().frameCount));
  }(log, engine));
  // 20 ms frames: one physics step per frame.
  Frames(12, 20'000);
  // With one step per frame, tick and frame numbers match. The wait for two steps begins in frame
  // 3 after its own step, so it ends at tick 5; the condition first holds in frame 10, and the end
  // of that same frame completes the last wait.
  EXPECT_EQ(log, (std::vector<std::string>{"frame 3", "tick 5", "until 10", "end 10"}));
}

TEST_F(SequenceTest, NestedTasksResumeTheirCaller) {
  auto inner = [](std::vector<std::string>& out) -> Task {
    out.push_back("inner");
    co_await Wait::NextFrame();
    out.push_back("inner done");
  };
  // The inner lambda is passed by value, so the copy lives in the outer task's frame for as long
  // as it is needed.
  host.StartSequence([](std::vector<std::string>& out, auto innerTask) -> Task {
    co_await innerTask(out);
    out.push_back("outer done");
  }(log, inner));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

// Control passes between a task and the one it awaits through the runner, never by one coroutine
// resuming another inside it, so a deep chain neither needs tail calls nor grows the stack.
Task Chain(int depth, int& finished) {
  // Depth 0 alone waits for a frame, which holds up the whole chain. Each level then counts itself
  // on the way out, so depths 0 to DEPTH add up to DEPTH + 1.
  if (depth > 0)
    co_await Chain(depth - 1, finished);
  else
    co_await Wait::NextFrame();
  ++finished;
}

TEST_F(SequenceTest, DeepChainsOfNestedTasksStartAndFinishInOnePass) {
  constexpr int DEPTH = 100'000;
  int finished = 0;
  host.StartSequence(Chain(DEPTH, finished));
  EXPECT_EQ(finished, 0);
  Frames(1);
  EXPECT_EQ(finished, DEPTH + 1);
}

TEST_F(SequenceTest, StopsWithItsOwnerOrWhenStopped) {
  int ticks = 0;
  auto counter = [](int& n) -> Task {
    for (;;) {
      ++n;
      co_await Wait::NextFrame();
    }
  };
  SequenceId id = host.StartSequence(counter(ticks));
  Frames(2);
  // One count on starting and one for each of the two frames.
  EXPECT_EQ(ticks, 3);
  host.StopSequence(id);
  Frames(2);
  EXPECT_EQ(ticks, 3);

  host.StartSequence(counter(ticks));
  // Deactivating the object ends the sequence for good: the count stays at 4, and reactivating
  // below does not revive it, or the final count would exceed 6.
  host.gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 4);
  host.gameObject().SetActive(true);

  host.StartSequence(counter(ticks));
  engine.Destroy(host.gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 6);  // one more frame before the end-of-frame destroy
  EXPECT_EQ(engine.sequences().activeCount(), 0u);
}

TEST_F(SequenceTest, AFinishedSequenceLetsGoOfItsTaskAtOnce) {
  // Held by the task's frame as a parameter, so it goes when the frame is destroyed (a local would
  // go as soon as the body ends).
  struct Guard {
    explicit Guard(bool& flag) : released(&flag) {}
    // Empties the source, so that only the guard held in the task's frame reports the release.
    // Otherwise the temporary passed as the argument would set the flag as soon as the call ended.
    Guard(Guard&& other) noexcept : released(std::exchange(other.released, nullptr)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Guard& operator=(Guard&&) = delete;
    ~Guard() {
      if (released) *released = true;
    }
    bool* released;
  };
  auto holding = [](Guard /*guard*/, int frames) -> Task {
    for (int i = 0; i < frames; ++i)
      co_await Wait::NextFrame();
  };
  // Let go of with the pass it ended in: later parts of the same frame see it gone.
  struct Watcher : Component {
    const bool* flag = nullptr;
    bool seenLate = false;
    // Runs after the sequences of the same frame, so it tells a release in that pass from one put
    // off to the next frame.
    void OnLateFrame() override { seenLate = *flag; }
  };
  bool ended = false;
  Watcher& watcher = engine.CreateObject("watcher").AddComponent<Watcher>();
  watcher.flag = &ended;
  host.StartSequence(holding(Guard(ended), 1));
  EXPECT_FALSE(ended);
  Frames(1);
  EXPECT_TRUE(watcher.seenLate) << "run to its end";

  bool stopped = false;
  SequenceId id = host.StartSequence(holding(Guard(stopped), 100));
  Frames(1);
  EXPECT_FALSE(stopped);
  host.StopSequence(id);
  EXPECT_TRUE(stopped) << "stopped between frames";

  bool orphaned = false;
  Host& other = engine.CreateObject("other").AddComponent<Host>();
  other.StartSequence(holding(Guard(orphaned), 100));
  Frames(1);
  engine.Destroy(other.gameObject());
  // One frame is enough, since the destroy takes effect at its end and takes the waiting task
  // along.
  Frames(1);
  EXPECT_TRUE(orphaned) << "its owner destroyed";
  EXPECT_EQ(engine.sequences().activeCount(), 0u);
}

TEST_F(SequenceTest, AllSequencesSeeTheSameTimeWithinAFrame) {
  std::vector<double> seen;
  for (int i = 0; i < 3; ++i)
    host.StartSequence([](std::vector<double>& out) -> Task {
      co_await Wait::Seconds(0.05);
      out.push_back(Time::timeAsDouble());
    }(seen));
  Frames(10);
  ASSERT_EQ(seen.size(), 3u);
  // Exact equality is meant: the time is fixed for the frame, not read from a clock at each
  // resume.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1], seen[2]);
}

}  // namespace
}  // namespace zeno
