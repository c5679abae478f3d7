#pragma once

#include <string_view>

namespace zeno {

// The operating system the game was built for, fixed when it is compiled: the few pictures that
// differ between the phone stores follow it.
enum class DevicePlatform { Android = 0, Ios = 1, Desktop = 2, Web = 3 };

DevicePlatform CurrentDevicePlatform();
std::string_view DevicePlatformName(DevicePlatform platform);

}  // namespace zeno
