/*
 * Tells which platform the running build is for and gives each platform a printable name. The
 * preprocessor keeps one return, so the answer is fixed at compile time, and a target it does not
 * recognise counts as Desktop.
 */
#include "platform/app/device_platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace zeno {

DevicePlatform CurrentDevicePlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return DevicePlatform::Ios;
#elif defined(__EMSCRIPTEN__)
  return DevicePlatform::Web;
#else
  return DevicePlatform::Desktop;
#endif
}

std::string_view DevicePlatformName(DevicePlatform platform) {
  switch (platform) {
    case DevicePlatform::Android:
      return "Android";
    case DevicePlatform::Ios:
      return "iOS";
    case DevicePlatform::Desktop:
      return "Desktop";
    case DevicePlatform::Web:
      return "Web";
  }
  return "Desktop";
}

}  // namespace zeno
