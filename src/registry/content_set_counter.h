#pragma once

namespace zeno {

// Where the content-set choice keeps count of the levels played with the current randomised set:
// the game state object offers its session counter on the scene context, so the registry never
// reaches up to it. Nobody offering it (a registry alone in a test) means no count is kept.
class ContentSetCounter {
 public:
  virtual ~ContentSetCounter() = default;
  virtual int* RandomizedContentLevel() { return nullptr; }
};

}  // namespace zeno
