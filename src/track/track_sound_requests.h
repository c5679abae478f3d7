#pragma once

#include <glm/vec3.hpp>
#include <string_view>

namespace zeno {

// The sounds the track kit asks for: a prop's impact and break, the world's slow motion. Offered by
// the race's sounds (RaceSoundRequests are these and more); without them nothing plays.
class TrackSoundRequests {
 public:
  virtual ~TrackSoundRequests() = default;
  // A one-shot sound of a named group; `at` is ignored when not positioned.
  virtual void PlaySound(std::string_view /*sound*/, const glm::vec3& /*at*/, bool /*positioned*/) {}
};

}  // namespace zeno
