#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/scene/engine.h"

namespace zeno {

// The frame's touches, pointer, keys and axes, reached through engine.Get<Input>(). It polls its
// source at the start of every frame (EngineSystem::OnFrameStart), so every component sees the
// same input for the whole frame. Without a source nothing is ever pressed.
//
// The pointer follows the primary finger (the earliest one still down): it goes down when the
// first finger touches and up when the last one leaves. A finger that goes down and up within one
// frame is reported as Began in that frame and Ended in the next, so no tap is lost.
class Input : public EngineSystem {
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 1170;
  static constexpr size_t MAX_TYPED_BYTES = 4096;

  explicit Input(InputSource* source = nullptr) : source_(source) {}
  void SetSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }

  void OnFrameStart(Engine& engine) override;
  // Applies events as the start of a frame would (for tests and sources that push directly).
  void Apply(const std::vector<InputEvent>& events);

  // --- touches
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // --- pointer (primary finger or mouse)
  const glm::vec2& pointerPosition() const { return pointer_; }
  bool pointerDown() const { return pointerDown_; }  // went down this frame
  bool pointerHeld() const { return pointerHeld_; }  // is down now
  bool pointerUp() const { return pointerUp_; }      // went up this frame
  // Button 0 is the pointer; other buttons are never pressed.
  bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
  bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }

  // --- keys and axes
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  // "Horizontal": right/D minus left/A; "Vertical": up/W minus down/S; -1..1. Unknown names read 0.
  float GetAxis(std::string_view name) const;

  // --- typed text
  // The text typed this frame, UTF-8 exactly as the platform sent it (check it before use).
  const std::string& typedText() const { return typed_; }
  // Asks the source for typed text while a text field is being edited.
  void SetTextInputActive(bool active);
  bool textInputActive() const { return textInput_; }
  // The back key (Escape or the device back key) went down this frame.
  bool backPressed() const { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

  // --- screen and application
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  bool quitRequested() const { return quit_; }
  void ClearQuitRequest() { quit_ = false; }

 private:
  struct Finger {
    int id;
    glm::vec2 position;
    glm::vec2 previous;
    bool began;     // went down this frame
    bool liftNext;  // went down and up this frame: Ended next frame
    bool ended;     // lifted: reported as Ended once, then dropped
    std::int64_t order;
  };
  void BeginFrame();
  void ApplyEvent(const InputEvent& event);
  void Publish();
  Finger* FindFinger(int id);

  InputSource* source_;
  std::vector<InputEvent> pending_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::int64_t nextOrder_ = 0;
  glm::vec2 pointer_{0};
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  std::array<bool, KEY_CODE_COUNT> held_{};
  std::array<bool, KEY_CODE_COUNT> down_{};
  std::array<bool, KEY_CODE_COUNT> up_{};
  std::array<bool, KEY_CODE_COUNT> releaseNext_{};
  int width_ = DEFAULT_WIDTH;
  int height_ = DEFAULT_HEIGHT;
  bool quit_ = false;
  std::string typed_;
  bool textInput_ = false;
};

}  // namespace zeno
