#pragma once

#include <string_view>

namespace zeno {

// The rhythm the current track was built from, as the progression rules read it when a level
// ends. Offered by the scene's track; without one it is empty.
class RaceRhythm {
 public:
  virtual ~RaceRhythm() = default;
  virtual std::string_view Rhythm() const { return {}; }
};

}  // namespace zeno
