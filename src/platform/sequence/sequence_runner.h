#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/sequence/task.h"

namespace zeno {

class Component;
struct TimeState;

struct SequenceState {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<LifeToken> ownerLife;
  Task::Handle root;
  Task::Handle leaf;  // the innermost running nested task, whose wait is pending
  // Set when the running task suspended to pass control to `leaf` (a task it awaits starting, or
  // the task that awaited it going on): the runner resumes `leaf` at once, in the same pass.
  bool handOff = false;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

enum class SequencePass { Physics, Frame, EndOfFrame };

// Resumes the sequences of every component, in the order they were started.
class SequenceRunner {
 public:
  explicit SequenceRunner(const TimeState& time) : time_(time) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  std::uint64_t Start(Component& owner, Task task);
  void Stop(std::uint64_t id);
  void StopAllOf(const Component& owner);
  void Resume(SequencePass pass);
  size_t activeCount() const;
  const TimeState& time() const { return time_; }

 private:
  bool Ready(const SequenceState& state, SequencePass pass) const;
  void Step(SequenceState& state);
  void Purge();

  const TimeState& time_;
  std::vector<std::unique_ptr<SequenceState>> sequences_;
  std::uint64_t nextId_ = 1;
  int resuming_ = 0;
  // Set when a sequence may have finished since the last purge: the purge then looks.
  bool purgeDue_ = false;
};

}  // namespace zeno
