#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/sequence/coroutine.h"

// Timed sequences: coroutines that wait on the game's clocks. A sequence is started by a component
// (Component::StartSequence) and belongs to it. Inside one, `co_await` a wait or another Task:
//   Task Blink() { co_await Wait::Seconds(0.5f); ... co_await Wait::Frames(7); }
namespace zeno {

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, Frames, PhysicsSteps, Until, EndOfFrame };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;             // clock value for Seconds / RealSeconds
  std::int64_t count = 0;       // frame or physics tick target
  std::int64_t setAtFrame = 0;  // frame on which the wait began
  std::function<bool()> condition;
};

class SequenceRunner;
struct SequenceState;

class Task {
 public:
  struct promise_type {
    WaitState wait;
    SequenceState* sequence = nullptr;
    coro::coroutine_handle<promise_type> parent;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Sequences are game code and never throw across the scheduler.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a Task runs it as a nested sequence; the caller resumes when it completes. Control
  // passes between a task and the one it awaits through the runner (see SequenceState::handOff),
  // never by one coroutine resuming another from inside its suspension: that needs tail calls,
  // which not every target has.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Each names the clock it waits on.
class Wait {
 public:
  // Game (scaled) seconds: paused when the time scale is 0.
  static Wait Seconds(double seconds);
  // Real seconds, independent of the time scale.
  static Wait RealSeconds(double seconds);
  // Resumes after this many frames (1 = the next frame).
  static Wait Frames(std::int64_t frames);
  static Wait NextFrame() { return Frames(1); }
  // Resumes after this many fixed physics steps.
  static Wait PhysicsSteps(std::int64_t steps);
  // Checked once per frame from the next frame on.
  static Wait Until(std::function<bool()> condition);
  static Wait While(std::function<bool()> condition);
  // Resumes at the end of the current frame, after rendering.
  static Wait EndOfFrame();

  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) noexcept;
  void await_resume() const noexcept {}

 private:
  WaitKind kind_ = WaitKind::None;
  double amount_ = 0;
  std::function<bool()> condition_;
};

}  // namespace zeno
