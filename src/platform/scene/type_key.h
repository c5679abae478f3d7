#pragma once

#include <cstddef>

namespace zeno {

// A dense index per type, handed out on first use, so a table keyed by type is one vector access
// (a map keyed by type_index compares type names on every lookup).
class TypeKey {
 public:
  template <class T>
  static std::size_t Of() {
    static const std::size_t key = Next();
    return key;
  }

 private:
  static std::size_t Next() {
    static std::size_t next = 0;
    return next++;
  }
};

}  // namespace zeno
