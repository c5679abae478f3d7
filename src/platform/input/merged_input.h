#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/input_event.h"

namespace zeno {

// Two sources read as one: a device's events, then a script's. A text field's wish for typed text
// reaches both, so the device opens its keyboard (or text events) while the script plays along.
class MergedInput final : public InputSource {
 public:
  MergedInput(InputSource& first, InputSource& second) : first_(first), second_(second) {}

  void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) override {
    first_.Poll(frame, gameSeconds, out);
    second_.Poll(frame, gameSeconds, out);
  }
  void SetTextInput(bool active) override {
    first_.SetTextInput(active);
    second_.SetTextInput(active);
  }

 private:
  InputSource& first_;
  InputSource& second_;
};

}  // namespace zeno
