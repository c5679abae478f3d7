#pragma once

#include <memory>
#include <vector>

namespace zeno {

class ContentPack;
class Environment;

// The environments of the game: four regular ones of three variations each (palette, sky and fog,
// track material, roadside and background scenery) and two bonus environments.
class EnvironmentKit {
 public:
  static void Register(ContentPack& pack);
  // Built on first use; the skins of each variation point at the registered piece skins.
  static std::vector<std::shared_ptr<const Environment>> Regular(const ContentPack& pack);
  static std::vector<std::shared_ptr<const Environment>> Bonus(const ContentPack& pack);
};

}  // namespace zeno
