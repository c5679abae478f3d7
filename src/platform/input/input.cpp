/*
 * Turns a frame's events into the touches, pointer, keys and text read during that frame.
 * BeginFrame first retires the last frame's edges and carries out postponed releases, ApplyEvent
 * then takes the events in order, and Publish rebuilds the touches and the pointer from fingers_.
 * OnFrameStart feeds these steps from the source; Apply runs them on events given directly, so
 * each call to it counts as a whole frame.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace zeno {
namespace {

// Codes out of range share index 0, which KeyDown and KeyUp ignore, so an unknown key never reads
// as pressed.
size_t KeyIndex(KeyCode key) {
  int i = static_cast<int>(key);
  return (i < 0 || i >= KEY_CODE_COUNT) ? 0 : static_cast<size_t>(i);
}

}  // namespace

void Input::OnFrameStart(Engine& engine) {
  pending_.clear();
  if (source_) {
    const TimeState& t = engine.time();
    source_->Poll(t.frameCount, static_cast<double>(t.gameMicros) / TimeState::MICROS, pending_);
  }
  Apply(pending_);
}

void Input::Apply(const std::vector<InputEvent>& events) {
  BeginFrame();
  for (const InputEvent& e : events)
    ApplyEvent(e);
  Publish();
}

const Touch& Input::GetTouch(int index) const {
  static const Touch NONE;
  if (index < 0 || index >= touchCount()) return NONE;
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key) const {
  return key != KeyCode::None && held_[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
  return key != KeyCode::None && down_[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
  return key != KeyCode::None && up_[KeyIndex(key)];
}

float Input::GetAxis(std::string_view name) const {
  // Opposite keys cancel: Right and A held together give 1 - 1 = 0, while Right and D together
  // still give 1.
  auto value = [this](KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    float plus = (GetKey(plusA) || GetKey(plusB)) ? 1.0f : 0.0f;
    float minus = (GetKey(minusA) || GetKey(minusB)) ? 1.0f : 0.0f;
    return plus - minus;
  };
  if (name == "Horizontal") return value(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
  if (name == "Vertical") return value(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
  return 0;
}

// Skips ended fingers, so an id lifted and pressed again within one frame starts a new finger
// beside the ended one.
Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended) return &f;
  return nullptr;
}

void Input::BeginFrame() {
  // Fingers reported as Ended last frame are gone now.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended; }),
                 fingers_.end());
  for (Finger& f : fingers_) {
    f.began = false;
    f.previous = f.position;
    if (f.liftNext) {
      f.liftNext = false;
      f.ended = true;
    }
  }
  down_.fill(false);
  up_.fill(false);
  typed_.clear();
  // Must follow the clearing of up_, or the postponed release would be wiped before anyone could
  // read it.
  for (size_t i = 0; i < releaseNext_.size(); ++i) {
    if (!releaseNext_[i]) continue;
    releaseNext_[i] = false;
    held_[i] = false;
    up_[i] = true;
  }
}

void Input::ApplyEvent(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::FingerDown: {
      if (Finger* f = FindFinger(e.fingerId)) {
        // A second down for a finger we hold: the platform lost the up; treat it as a move.
        f->position = e.position;
        return;
      }
      fingers_.push_back(Finger{e.fingerId, e.position, e.position, true, false, false, nextOrder_++});
      return;
    }
    case InputEvent::Kind::FingerMove: {
      if (Finger* f = FindFinger(e.fingerId); f && !f->liftNext) f->position = e.position;
      return;
    }
    case InputEvent::Kind::FingerUp: {
      Finger* f = FindFinger(e.fingerId);
      if (!f || f->liftNext) return;
      f->position = e.position;
      if (f->began)
        f->liftNext = true;
      else
        f->ended = true;
      return;
    }
    case InputEvent::Kind::KeyDown: {
      size_t i = KeyIndex(e.key);
      if (i == 0 || held_[i]) return;
      held_[i] = true;
      down_[i] = true;
      return;
    }
    case InputEvent::Kind::KeyUp: {
      size_t i = KeyIndex(e.key);
      if (i == 0 || !held_[i]) return;
      if (down_[i]) {
        releaseNext_[i] = true;  // pressed and released within one frame: held for this one
        return;
      }
      held_[i] = false;
      up_[i] = true;
      return;
    }
    case InputEvent::Kind::Resize:
      width_ = std::max(1, static_cast<int>(e.position.x));
      height_ = std::max(1, static_cast<int>(e.position.y));
      return;
    case InputEvent::Kind::Quit:
      quit_ = true;
      return;
    // Text that would pass the limit is dropped whole, never cut inside a UTF-8 character: with
    // 4090 bytes held, 10 more are refused, but a later 6 still fit.
    case InputEvent::Kind::Text:
      // A runaway source must not grow a frame's text without end.
      if (typed_.size() + e.text.size() <= MAX_TYPED_BYTES) typed_ += e.text;
      return;
  }
}

void Input::SetTextInputActive(bool active) {
  if (active == textInput_) return;
  textInput_ = active;
  if (source_) source_->SetTextInput(active);
}

void Input::Publish() {
  touches_.clear();
  const Finger* primary = nullptr;
  const Finger* lastEnded = nullptr;
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? glm::vec2(0) : f.position - f.previous;
    if (f.began)
      t.phase = Touch::Phase::Began;
    else if (f.ended)
      t.phase = Touch::Phase::Ended;
    else
      t.phase = t.deltaPosition == glm::vec2(0) ? Touch::Phase::Stationary : Touch::Phase::Moved;
    touches_.push_back(t);
    if (f.ended) {
      lastEnded = &f;
    } else if (!primary || f.order < primary->order) {
      primary = &f;
    }
  }
  // Edges come from comparing with the last frame, so handing over between fingers is neither up
  // nor down: with orders 3 and 4 held, lifting 3 moves the pointer to 4 and it stays held.
  bool wasHeld = pointerHeld_;
  pointerHeld_ = primary != nullptr;
  pointerDown_ = !wasHeld && pointerHeld_;
  pointerUp_ = wasHeld && !pointerHeld_;
  // With no finger down, the pointer rests where the last listed ended finger lifted, so the frame
  // of pointerUp_ has the release position; with none ended either, it keeps its place.
  if (primary)
    pointer_ = primary->position;
  else if (lastEnded)
    pointer_ = lastEnded->position;
}

}  // namespace zeno
