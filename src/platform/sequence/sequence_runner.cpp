#include "platform/sequence/sequence_runner.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace zeno {

SequenceRunner::~SequenceRunner() {
  for (auto& s : sequences_)
    if (s->root) s->root.destroy();
}

std::uint64_t SequenceRunner::Start(Component& owner, Task task) {
  if (!task.valid()) return 0;
  auto state = std::make_unique<SequenceState>();
  state->id = nextId_++;
  state->owner = &owner;
  state->ownerLife = owner.lifetime().Watch();
  state->root = task.Release();
  state->leaf = state->root;
  state->root.promise().sequence = state.get();
  SequenceState& s = *state;
  sequences_.push_back(std::move(state));
  std::uint64_t id = s.id;
  // Runs up to its first wait straight away, like a function call.
  Step(s);
  if (resuming_ == 0) Purge();
  return id;
}

void SequenceRunner::Stop(std::uint64_t id) {
  for (auto& s : sequences_)
    if (s->id == id) s->stopped = true;
  purgeDue_ = true;
  if (resuming_ == 0) Purge();
}

void SequenceRunner::StopAllOf(const Component& owner) {
  for (auto& s : sequences_)
    if (s->owner == &owner) s->stopped = true;
  purgeDue_ = true;
  if (resuming_ == 0) Purge();
}

size_t SequenceRunner::activeCount() const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                           [](const auto& s) { return !s->stopped && !s->done; }));
}

bool SequenceRunner::Ready(const SequenceState& state, SequencePass pass) const {
  const WaitState& wait = state.leaf.promise().wait;
  bool later = time_.frameCount > wait.setAtFrame;
  switch (wait.kind) {
    case WaitKind::Seconds:
      return pass == SequencePass::Frame && later &&
             static_cast<double>(time_.gameMicros) / TimeState::MICROS >= wait.until;
    case WaitKind::RealSeconds:
      return pass == SequencePass::Frame && later &&
             static_cast<double>(time_.realMicros) / TimeState::MICROS >= wait.until;
    case WaitKind::Frames:
      return pass == SequencePass::Frame && time_.frameCount >= wait.count;
    case WaitKind::PhysicsSteps:
      return pass == SequencePass::Physics && time_.physicsTick >= wait.count;
    case WaitKind::Until:
      return pass == SequencePass::Frame && later && (!wait.condition || wait.condition());
    case WaitKind::EndOfFrame:
      return pass == SequencePass::EndOfFrame;
    case WaitKind::None:
      return false;
  }
  return false;
}

void SequenceRunner::Step(SequenceState& state) {
  state.leaf.promise().wait = WaitState{};
  state.running = true;
  ++resuming_;
  do {
    state.handOff = false;
    state.leaf.resume();
  } while (state.handOff);
  --resuming_;
  state.running = false;
  if (state.done || state.stopped) purgeDue_ = true;
}

void SequenceRunner::Resume(SequencePass pass) {
  // Sequences started during this pass have just run to their first wait; they wait for the next one.
  size_t count = sequences_.size();
  ++resuming_;
  for (size_t i = 0; i < count; ++i) {
    SequenceState& s = *sequences_[i];
    if (s.stopped || s.done || s.ownerLife.expired()) {
      purgeDue_ = true;
      continue;
    }
    if (!Ready(s, pass)) continue;
    Step(s);
  }
  --resuming_;
  Purge();
}

void SequenceRunner::Purge() {
  // Owners end only after their sequences were stopped, so nothing can have finished unless one
  // was stopped or ran to its end since the last look (or a pass met one whose owner is gone).
  if (!purgeDue_) return;
  purgeDue_ = false;
  // One pass: the finished ones' tasks are destroyed in the order they were started, and the rest
  // close up behind them; one still running is looked at again next time.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceState& s = *sequences_[i];
    if (!s.running && (s.stopped || s.done || s.ownerLife.expired())) {
      if (s.root) {
        s.root.destroy();
        s.root = {};
      }
      continue;
    }
    if (s.running && (s.stopped || s.done || s.ownerLife.expired())) purgeDue_ = true;
    if (kept != i) std::swap(sequences_[kept], sequences_[i]);
    ++kept;
  }
  sequences_.resize(kept);
}

}  // namespace zeno
