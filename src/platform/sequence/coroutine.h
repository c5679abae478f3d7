#pragma once

// The one place that picks the coroutine header: the browser toolchain still ships only the
// experimental one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace zeno::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace zeno::coro
#else
#include <experimental/coroutine>
namespace zeno::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zeno::coro
#endif
