#pragma once

#include <memory>
#include <vector>

#include "registry/content_set.h"

namespace zeno {

class Level;

// The content sets and tutorial levels that the configuration's list texts describe, resolved
// against the registry at start-up. The initializer fills them once per process; the registry's
// content and level choices read them here.
class ContentLists {
 public:
  using LevelList = std::vector<std::shared_ptr<const Level>>;

  static inline std::vector<ContentSet> contentSets;
  static inline LevelList tutorialLevels;

  static void Clear() {
    contentSets.clear();
    tutorialLevels.clear();
  }
};

}  // namespace zeno
