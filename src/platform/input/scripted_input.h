#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace zeno {

// Replays timed touches and keys: each event is due at a frame number or at a game time, and is
// delivered at the start of the first frame at or after that point (events due at the same point
// keep the order they were added in). Push() hands an event to the very next frame, for drivers
// that decide as they go, like the autopilot.
class ScriptedInput : public InputSource {
 public:
  void AtFrame(std::int64_t frame, const InputEvent& event);
  void AtTime(double gameSeconds, const InputEvent& event);
  void Push(const InputEvent& event) { pushed_.push_back(event); }

  // Finger down at `frame` and up `holdFrames` later at the same spot.
  void TapAtFrame(std::int64_t frame, glm::vec2 position, int holdFrames = 1, int finger = 0);
  // Finger down at `frame`, moved in a straight line over `frames` frames, then lifted.
  void DragAtFrames(std::int64_t frame, glm::vec2 from, glm::vec2 to, int frames, int finger = 0);

  // Reads a script: {"events": [{"frame": 10, "type": "down", "finger": 0, "x": 270, "y": 600},
  // {"time": 1.5, "type": "key_down", "key": "LeftArrow"}, ...]}. Types: down, move, up, key_down,
  // key_up, quit. A malformed document or entry is logged and skipped; returns the events added.
  int LoadJson(std::string_view text);

  void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) override;
  // Nothing left to deliver.
  bool finished() const;
  void Clear();

 private:
  struct ByFrame {
    std::int64_t frame;
    InputEvent event;
  };
  struct ByTime {
    double time;
    InputEvent event;
  };
  std::vector<ByFrame> byFrame_;
  std::vector<ByTime> byTime_;
  size_t frameCursor_ = 0;
  size_t timeCursor_ = 0;
  std::vector<InputEvent> pushed_;
};

}  // namespace zeno
