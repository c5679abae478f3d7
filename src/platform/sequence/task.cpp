#include "platform/sequence/task.h"

#include "platform/scene/engine.h"
#include "platform/sequence/sequence_runner.h"

namespace zeno {

coro::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> done) noexcept {
  promise_type& promise = done.promise();
  if (promise.parent) {
    if (promise.sequence) promise.sequence->leaf = promise.parent;
    return promise.parent;
  }
  if (promise.sequence) promise.sequence->done = true;
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Task::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.parent = caller;
  child.sequence = caller.promise().sequence;
  if (child.sequence) child.sequence->leaf = handle_;
  return handle_;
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
  wait.setAtFrame = t.frameCount;
  wait.condition = std::move(condition_);
  double now = t.inPhysicsStep ? t.physicsMicros : t.gameMicros;
  switch (kind_) {
    case WaitKind::Seconds:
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
