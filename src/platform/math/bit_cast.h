#pragma once

#include <cstring>
#include <type_traits>

namespace zeno {

// The bits of a value read as another type of the same size: std::bit_cast, which the browser
// toolchain's standard library does not have yet.
template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "BitCast needs trivially copyable types");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace zeno
