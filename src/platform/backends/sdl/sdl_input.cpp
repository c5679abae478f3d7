/*
 * Drains SDL's event queue once per Poll and turns it into the game's own input events. Mouse and
 * touch both come out as fingers, in drawable pixels measured from the bottom-left. State kept
 * between polls pairs the events up: a finger or mouse button moves or lifts only after its press
 * was seen. Text input has a switch of its own, which also decides whether a held backspace
 * repeats.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/backends/sdl/sdl_window.h"

namespace zeno {
namespace {

// Works on SDL's keycodes, which follow the keyboard layout, so the letters are those the layout
// produces, not fixed positions. Keys not listed give None, and Poll drops them.
KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F2:
      return KeyCode::F2;
    case SDLK_F12:
      return KeyCode::F12;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    default:
      return KeyCode::None;
  }
}

}  // namespace

// Returns the game's id for an SDL touch, or -1 if it is unknown and `create` is false. Only a
// finger landing passes true, so a stray move or lift never invents a finger.
int SdlInput::FingerFor(std::int64_t touchId, std::int64_t fingerId, bool create) {
  auto key = std::make_pair(touchId, fingerId);
  auto it = fingers_.find(key);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest free id from 1 up, so ids stay small and are reused as fingers come and go.
  int id = 1;
  // Counting starts at 1 because 0 is the mouse. With fingers 1, 2 and 3 down, lifting 2 frees its
  // id, and the next touch becomes 2 while 1 and 3 keep theirs.
  auto taken = [&](int candidate) {
    for (const auto& entry : fingers_)
      if (entry.second == candidate) return true;
    return false;
  };
  while (taken(id))
    ++id;
  fingers_[key] = id;
  return id;
}

void SdlInput::SetTextInput(bool active) {
  textInput_ = active;
  // Records that a choice was made, so the first Poll doesn't override text input requested before
  // it.
  textInputSet_ = true;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlInput::Poll(std::int64_t /*frame*/, double /*gameSeconds*/, std::vector<InputEvent>& out) {
  // Desktop SDL starts with text input on; the game only wants it while a field is edited.
  if (!textInputSet_) SetTextInput(false);
  const float height = static_cast<float>(window_.drawableHeight());
  const float width = static_cast<float>(window_.drawableWidth());
  // The first Poll reports the size ahead of other events, since a window that is never resized
  // may send no size event.
  if (!sizeSent_) {
    sizeSent_ = true;
    out.push_back(InputEvent::Resize(window_.drawableWidth(), window_.drawableHeight()));
  }
  // Window points to pixels from the bottom-left.
  auto mouseAt = [&](int x, int y) {
    // With a scale of 2 and a drawable height of 2340, the point (100, 50) becomes (200, 2240).
    return glm::vec2(static_cast<float>(x) * window_.pixelScaleX(),
                     height - static_cast<float>(y) * window_.pixelScaleY());
  };
  // SDL gives touches as fractions of the window, so they scale by the drawable size: y = 0.25 of
  // 2340 becomes 1755.
  auto touchAt = [&](float x, float y) { return glm::vec2(x * width, height - y * height); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(InputEvent::Quit());
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputEvent::Quit());
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Must run before the event is made, because the drawable size is cached in the window.
          window_.RefreshSize();
          out.push_back(InputEvent::Resize(window_.drawableWidth(), window_.drawableHeight()));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL derives from touches are skipped, as the touch itself arrives as a
        // finger event.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        out.push_back(InputEvent::FingerDown(MOUSE_FINGER, mouseAt(e.button.x, e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // Hovering without the button held is not a finger, so it sends nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        out.push_back(InputEvent::FingerMove(MOUSE_FINGER, mouseAt(e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        out.push_back(InputEvent::FingerUp(MOUSE_FINGER, mouseAt(e.button.x, e.button.y)));
        break;
      case SDL_FINGERDOWN:
        out.push_back(InputEvent::FingerDown(FingerFor(e.tfinger.touchId, e.tfinger.fingerId, true),
                                             touchAt(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERMOTION:
        if (int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0)
          out.push_back(InputEvent::FingerMove(id, touchAt(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERUP:
        if (int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0) {
          out.push_back(InputEvent::FingerUp(id, touchAt(e.tfinger.x, e.tfinger.y)));
          // Erased after the lift is reported, which frees the id for the next touch.
          fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
        }
        break;
      case SDL_TEXTINPUT:
        if (textInput_) out.push_back(InputEvent::Text(e.text.text));
        break;
      case SDL_KEYDOWN:
        // A held backspace repeats, as in every text field.
        if (e.key.repeat && e.key.keysym.sym == SDLK_BACKSPACE && textInput_) {
          // The release comes first, so each repeat reads as a complete new press.
          out.push_back(InputEvent::KeyUp(KeyCode::Backspace));
          out.push_back(InputEvent::KeyDown(KeyCode::Backspace));
          break;
        }
        // Other keys report only the first press, however long they are held.
        if (!e.key.repeat)
          if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) out.push_back(InputEvent::KeyDown(k));
        break;
      case SDL_KEYUP:
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) out.push_back(InputEvent::KeyUp(k));
        break;
      default:
        break;
    }
  }
}

}  // namespace zeno
