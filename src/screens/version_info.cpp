#include "screens/version_info.h"

// Filled in by the build (src/screens/sources.cmake); a build without them still says something.
#ifndef ZENO_BUILD_DATE
#define ZENO_BUILD_DATE "unknown"
#endif
#ifndef ZENO_BUILD_TIME
#define ZENO_BUILD_TIME "unknown"
#endif
#ifndef ZENO_BUILD_DEVICE
#define ZENO_BUILD_DEVICE "unknown"
#endif
#ifndef ZENO_BUILD_COUNT
#define ZENO_BUILD_COUNT "0"
#endif

namespace zeno {

VersionInfo VersionInfo::OfThisBuild() {
  return {ZENO_BUILD_DATE, ZENO_BUILD_TIME, ZENO_BUILD_DEVICE, ZENO_BUILD_COUNT};
}

}  // namespace zeno
