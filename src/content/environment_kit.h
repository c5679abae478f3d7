#pragma once

#include <memory>
#include <vector>

#include "content/environment_looks.h"

namespace zeno {

class ContentPack;
class Environment;

// The environments of the game: four regular ones of three variations each (palette, sky and fog,
// track material, roadside and background scenery) and two bonus environments. Their looks are
// data (EnvironmentLooks); the scenery they name is built here.
class EnvironmentKit {
 public:
  static void Register(ContentPack& pack);
  // Built on first use; the skins of each variation point at the registered piece skins.
  static std::vector<std::shared_ptr<const Environment>> Regular(const ContentPack& pack);
  static std::vector<std::shared_ptr<const Environment>> Bonus(const ContentPack& pack);
  // The environments of those looks (read from the assets folder by Regular and Bonus).
  static std::vector<std::shared_ptr<const Environment>> Build(
      const std::vector<EnvironmentLooks::Look>& looks, const ContentPack& pack);
};

}  // namespace zeno
