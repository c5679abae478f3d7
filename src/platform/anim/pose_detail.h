#pragma once

#include <cstdint>

namespace zeno {

class Transform;

// How often a posed thing is laid out again: near the camera every frame, far away only every few
// frames (a rider a hundred metres off is a handful of pixels), behind the camera not at all.
class PoseDetail {
 public:
  static constexpr float NEAR_DISTANCE = 90;
  static constexpr int FAR_INTERVAL = 4;
  static constexpr float BEHIND_MARGIN = 10;

  // A pinned level of detail: AUTOMATIC follows the camera; FULL poses every frame wherever the
  // scene's camera looks (a rider shown inside the UI), any higher level poses at the far rate.
  static constexpr int AUTOMATIC = -1;
  static constexpr int FULL = 0;

  // Whether to pose `posed` this frame; `stagger` spreads far ones over the frames.
  static bool Due(const Transform& posed, std::uint32_t stagger, int pinnedLevel = AUTOMATIC);
  // A stagger for a new posed thing.
  static std::uint32_t NextStagger();
};

}  // namespace zeno
