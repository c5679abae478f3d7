#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zeno {

// A list of callbacks a widget invokes (a click, a new value). Listeners are called in the order
// added; one added while the event runs is called from the next time on.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  void Invoke(Args... args) const {
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace zeno
