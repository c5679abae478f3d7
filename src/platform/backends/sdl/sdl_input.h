#pragma once

#include <cstdint>
#include <map>

#include "platform/input/input_event.h"

namespace zeno {

class SdlWindow;

// Window events as input: touches as fingers 1, 2, ... (in the order they land), the left mouse
// button as finger 0, arrow keys and W/A/S/D, Escape and the device back key, window resizes and
// the window's close button as a quit request; typed text while a text field asks for it.
class SdlInput final : public InputSource {
 public:
  static constexpr int MOUSE_FINGER = 0;

  explicit SdlInput(SdlWindow& window) : window_(window) {}
  void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) override;
  void SetTextInput(bool active) override;

 private:
  int FingerFor(std::int64_t touchId, std::int64_t fingerId, bool create);

  SdlWindow& window_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  bool mouseDown_ = false;
  bool sizeSent_ = false;
  bool textInput_ = false;
  bool textInputSet_ = false;
};

}  // namespace zeno
