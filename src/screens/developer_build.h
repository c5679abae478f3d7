#pragma once

namespace zeno {

// A debug build has every developer tool. A release build made for testers (configured with
// ZENO_DEVELOPMENT_BUILD=ON) may switch the cheat panel on from the remote configuration; a
// release build for players never can.
#ifdef NDEBUG
inline constexpr bool DEBUG_BUILD = false;
#else
inline constexpr bool DEBUG_BUILD = true;
#endif
#ifdef ZENO_DEVELOPMENT_BUILD
inline constexpr bool DEVELOPMENT_BUILD = true;
#else
inline constexpr bool DEVELOPMENT_BUILD = DEBUG_BUILD;
#endif

}  // namespace zeno
