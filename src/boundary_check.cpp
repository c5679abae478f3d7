// Game code talks to the platform through its interfaces only. If an engine backend's include path
// leaks into the game target, these headers become reachable and the build stops here. (The browser
// toolchain carries SDL's headers in its own system folder, reachable from every target alike.)
#if (__has_include(<SDL.h>) && !ZENO_TOOLCHAIN_HAS_SDL) || __has_include(<btBulletDynamicsCommon.h>)
#error "An engine backend's headers are visible to the game library; link backends only from app/ and tests."
#endif

namespace zeno {
// Keeps the translation unit non-empty.
[[maybe_unused]] static constexpr int GAME_BOUNDARY_CHECKED = 1;
}  // namespace zeno
