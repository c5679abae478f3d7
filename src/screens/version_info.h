#pragma once

#include <string>

namespace zeno {

// Where and when this build was made, recorded when the build was configured.
class VersionInfo {
 public:
  std::string buildDate;
  std::string buildTime;
  std::string buildDevice;
  std::string buildCount;

  static VersionInfo OfThisBuild();
};

}  // namespace zeno
