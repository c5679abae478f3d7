#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace zeno {

class WebCanvas;

// The page's events as input: touches on the canvas as fingers 1, 2, ... (several at once, ids
// reused as fingers lift), the left mouse button as finger 0, the game's keys, the browser's back
// (a phone's back button or gesture) as Escape, the canvas's resizes, and the characters of the keys
// typed while a text field is edited. The browser calls the
// handlers between frames; Poll hands over what they queued. The first touch, click or key also
// wakes the page's sound, which browsers keep asleep until the player does something.
class WebInput final : public InputSource {
 public:
  static constexpr int MOUSE_FINGER = 0;

  explicit WebInput(WebCanvas& canvas) : canvas_(canvas) {}
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Starts listening to the page; Stop (and the destructor) stop it.
  void Start();
  void Stop();
  void Poll(std::int64_t frame, double gameSeconds, std::vector<InputEvent>& out) override;
  void SetTextInput(bool active) override { textInput_ = active; }
  bool textInput() const { return textInput_; }

  // Handlers, public for the C callbacks of the page. Positions are CSS pixels from the canvas's
  // top-left corner.
  void OnFingerDown(long touch, double x, double y);
  void OnFingerMove(long touch, double x, double y);
  void OnFingerUp(long touch, double x, double y);
  void OnMouse(int kind, double x, double y);
  void OnKey(KeyCode key, bool down);
  void OnText(std::string_view text);
  void OnBack();
  void OnResize();
  // The player did something: the page's sound may start now.
  void OnGesture();

 private:
  struct Finger {
    long touch = 0;
    int id = 0;
  };
  int FingerFor(long touch, bool create);
  glm::vec2 ToPixels(double x, double y) const;

  WebCanvas& canvas_;
  std::vector<InputEvent> queued_;
  std::vector<Finger> fingers_;
  bool started_ = false;
  bool mouseDown_ = false;
  bool sizeSent_ = false;
  bool textInput_ = false;
};

}  // namespace zeno
