// Game code talks to the platform through its interfaces only. If an engine backend's include path
// leaks into the game target, these headers become reachable and the build stops here.
#if __has_include(<SDL.h>) || __has_include(<btBulletDynamicsCommon.h>)
#error "An engine backend's headers are visible to the game library; link backends only from app/ and tests."
#endif

namespace zeno {
// Keeps the translation unit non-empty.
[[maybe_unused]] static constexpr int GAME_BOUNDARY_CHECKED = 1;
}  // namespace zeno
