/*
 * Links nested tasks to the runner and turns wait requests into conditions it can test. Awaiting a
 * task makes it the sequence's leaf, and finishing one makes its caller the leaf again; the
 * hand-off flag tells the runner to resume the new leaf in the same pass. Awaiting a Wait fills in
 * the leaf's wait state, which SequenceRunner::Ready checks on later passes.
 */
#include "platform/sequence/task.h"

#include "platform/scene/engine.h"
#include "platform/sequence/sequence_runner.h"

namespace zeno {

void Task::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> done) noexcept {
  promise_type& promise = done.promise();
  SequenceState* state = promise.sequence;
  if (!promise.parent) {
    // The outermost task has ended; the runner destroys its frame at a later purge.
    if (state) state->done = true;
    return;
  }
  // Outside a runner nobody acts on a hand-off, so the caller is resumed directly.
  if (!state) {
    promise.parent.resume();
    return;
  }
  // The awaiting task goes on as soon as this one has suspended for good.
  state->leaf = promise.parent;
  state->handOff = true;
}

void Task::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.parent = caller;
  child.sequence = caller.promise().sequence;
  if (!child.sequence) {
    handle_.resume();
    return;
  }
  // The awaited task starts as soon as its caller has suspended.
  child.sequence->leaf = handle_;
  child.sequence->handOff = true;
}

Wait Wait::Seconds(double seconds) {
  Wait w;
  w.kind_ = WaitKind::Seconds;
  w.amount_ = seconds;
  return w;
}

Wait Wait::RealSeconds(double seconds) {
  Wait w;
  w.kind_ = WaitKind::RealSeconds;
  w.amount_ = seconds;
  return w;
}

Wait Wait::Frames(std::int64_t frames) {
  Wait w;
  w.kind_ = WaitKind::Frames;
  // Zero and negative counts become 1, so the wait never ends in the frame that set it.
  w.amount_ = static_cast<double>(frames < 1 ? 1 : frames);
  return w;
}

Wait Wait::PhysicsSteps(std::int64_t steps) {
  Wait w;
  w.kind_ = WaitKind::PhysicsSteps;
  w.amount_ = static_cast<double>(steps < 1 ? 1 : steps);
  return w;
}

Wait Wait::Until(std::function<bool()> condition) {
  Wait w;
  w.kind_ = WaitKind::Until;
  w.condition_ = std::move(condition);
  return w;
}

Wait Wait::While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

Wait Wait::EndOfFrame() {
  Wait w;
  w.kind_ = WaitKind::EndOfFrame;
  return w;
}

void Wait::await_suspend(Task::Handle handle) noexcept {
  const TimeState& t = Engine::Current().time();
  WaitState& wait = handle.promise().wait;
  wait.kind = kind_;
  // Ready wants a later frame for timed and conditional waits, so even Seconds(0) lasts until the
  // next one.
  wait.setAtFrame = t.frameCount;
  // Moving the condition out spends this Wait. Ready treats an empty condition as already met.
  wait.condition = std::move(condition_);
  double now = t.inPhysicsStep ? t.physicsMicros : t.gameMicros;
  switch (kind_) {
    case WaitKind::Seconds:
      // At 2 seconds on the chosen clock, a wait of 0.5 ends at 2.5.
      wait.until = now / TimeState::MICROS + amount_;
      break;
    case WaitKind::RealSeconds:
      wait.until = static_cast<double>(t.realMicros) / TimeState::MICROS + amount_;
      break;
    case WaitKind::Frames:
      wait.count = t.frameCount + static_cast<std::int64_t>(amount_);
      break;
    case WaitKind::PhysicsSteps:
      wait.count = t.physicsTick + static_cast<std::int64_t>(amount_);
      break;
    case WaitKind::None:
    case WaitKind::Until:
    case WaitKind::EndOfFrame:
      break;
  }
}

}  // namespace zeno
