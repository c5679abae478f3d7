#include "platform/backends/web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/backends/web/web_canvas.h"

// The browser's back (a phone's back button or gesture) leaves the page unless there is a history
// entry of our own to step back over: keep one, and each time it is used up, tell the game and
// put it back.
// clang-format off
EM_JS(void, zeno_web_watch_back, (void* input), {
  if (Module.zenoBackListener) return;
  history.pushState({zenoRally: true}, '');
  Module.zenoBackListener = function() {
    history.pushState({zenoRally: true}, '');
    Module._zeno_web_back(input);
  };
  window.addEventListener('popstate', Module.zenoBackListener);
});
// clang-format on

// clang-format off
EM_JS(void, zeno_web_unwatch_back, (), {
  if (!Module.zenoBackListener) return;
  window.removeEventListener('popstate', Module.zenoBackListener);
  Module.zenoBackListener = null;
});
// clang-format on

// Browsers start a page's sound asleep until the player touches, clicks or types; this runs inside
// that event's handler, where waking it is allowed. Cheap once the sound is awake.
// clang-format off
EM_JS(void, zeno_web_wake_sound, (), {
  if (typeof AL === 'undefined' || !AL.currentCtx) return;
  var audio = AL.currentCtx.audioCtx;
  if (audio && audio.state !== 'running') audio.resume();
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void zeno_web_back(void* input) {
  static_cast<zeno::WebInput*>(input)->OnBack();
}

}  // extern "C"

namespace zeno {
namespace {

// What the page's key codes mean to the game (layout-independent `code` names), and whether the
// browser's own use of the key (scrolling, its back) is kept from it.
struct KeyName {
  std::string_view code;
  KeyCode key;
};

constexpr KeyName KEYS[] = {
    {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow},
    {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},
    {"KeyA", KeyCode::A},
    {"KeyD", KeyCode::D},
    {"KeyW", KeyCode::W},
    {"KeyS", KeyCode::S},
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Return},
    {"NumpadEnter", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"BrowserBack", KeyCode::Escape},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F12", KeyCode::F12},
    {"Backspace", KeyCode::Backspace},
};

KeyCode MapKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code(event.code, strnlen(event.code, sizeof event.code));
  for (const KeyName& name : KEYS)
    if (name.code == code) return name.key;
  // Some phones' keyboards give no code for their back key, only its name.
  const std::string_view key(event.key, strnlen(event.key, sizeof event.key));
  if (key == "GoBack" || key == "BrowserBack") return KeyCode::Escape;
  return KeyCode::None;
}

WebInput& Of(void* data) {
  return *static_cast<WebInput*>(data);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  WebInput& input = Of(data);
  // Browsers count the lift of a finger as the player's gesture, not its landing.
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHEND) input.OnGesture();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const double x = static_cast<double>(touch.targetX);
    const double y = static_cast<double>(touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.OnFingerDown(touch.identifier, x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.OnFingerMove(touch.identifier, x, y);
        break;
      default:
        input.OnFingerUp(touch.identifier, x, y);
        break;
    }
  }
  // Kept from the page: no scrolling, zooming or mouse events made up from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  WebInput& input = Of(data);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) input.OnGesture();
  if ((type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) && event->button != 0)
    return EM_FALSE;
  input.OnMouse(type, static_cast<double>(event->targetX), static_cast<double>(event->targetY));
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

// The character a key types: the browser names printable keys by what they type ("a", "ß", " "),
// and other keys by longer names ("Shift", "Enter"); one code point is a character.
bool TypedText(const EmscriptenKeyboardEvent& event, std::string_view& text) {
  if (event.ctrlKey || event.metaKey || event.altKey) return false;
  text = std::string_view(event.key, strnlen(event.key, sizeof event.key));
  if (text.empty()) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return text.size() == length;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
  WebInput& input = Of(data);
  std::string_view typed;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && input.textInput() && TypedText(*event, typed)) {
    input.OnGesture();
    input.OnText(typed);
    return EM_TRUE;
  }
  const KeyCode key = MapKey(*event);
  if (key == KeyCode::None) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) input.OnGesture();
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && event->repeat) return EM_TRUE;
  input.OnKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // The browser keeps its developer tools' key.
  return key != KeyCode::F12;
}

EM_BOOL OnResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* data) {
  Of(data).OnResize();
  return EM_FALSE;
}

}  // namespace

WebInput::~WebInput() {
  Stop();
}

void WebInput::Start() {
  if (started_) return;
  started_ = true;
  const char* canvas = canvas_.selector().c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, zeno::OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, zeno::OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, zeno::OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, zeno::OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, zeno::OnMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, zeno::OnMouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, zeno::OnMouse);
  emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, zeno::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, zeno::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, zeno::OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, zeno::OnResize);
  zeno_web_watch_back(this);
}

void WebInput::Stop() {
  if (!started_) return;
  started_ = false;
  const char* canvas = canvas_.selector().c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseleave_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  zeno_web_unwatch_back();
}

void WebInput::Poll(std::int64_t /*frame*/, double /*gameSeconds*/, std::vector<InputEvent>& out) {
  if (!sizeSent_) {
    sizeSent_ = true;
    out.push_back(InputEvent::Resize(canvas_.pixelWidth(), canvas_.pixelHeight()));
  }
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

int WebInput::FingerFor(long touch, bool create) {
  for (const Finger& finger : fingers_)
    if (finger.touch == touch) return finger.id;
  if (!create) return -1;
  // The smallest free id from 1 up, so ids stay small and are reused as fingers come and go.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
    ++id;
  fingers_.push_back({touch, id});
  return id;
}

glm::vec2 WebInput::ToPixels(double x, double y) const {
  // CSS pixels from the top-left to canvas pixels from the bottom-left.
  const float px = static_cast<float>(x) * canvas_.pixelsPerCssX();
  const float py = static_cast<float>(y) * canvas_.pixelsPerCssY();
  return {px, static_cast<float>(canvas_.pixelHeight()) - py};
}

void WebInput::OnFingerDown(long touch, double x, double y) {
  // A finger the page never saw lift (the touch was taken by the browser) is lifted first.
  if (FingerFor(touch, false) >= 0) OnFingerUp(touch, x, y);
  queued_.push_back(InputEvent::FingerDown(FingerFor(touch, true), ToPixels(x, y)));
}

void WebInput::OnFingerMove(long touch, double x, double y) {
  if (int id = FingerFor(touch, false); id >= 0)
    queued_.push_back(InputEvent::FingerMove(id, ToPixels(x, y)));
}

void WebInput::OnFingerUp(long touch, double x, double y) {
  const int id = FingerFor(touch, false);
  if (id < 0) return;
  queued_.push_back(InputEvent::FingerUp(id, ToPixels(x, y)));
  std::erase_if(fingers_, [touch](const Finger& f) { return f.touch == touch; });
}

void WebInput::OnMouse(int kind, double x, double y) {
  switch (kind) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      mouseDown_ = true;
      queued_.push_back(InputEvent::FingerDown(MOUSE_FINGER, ToPixels(x, y)));
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (mouseDown_) queued_.push_back(InputEvent::FingerMove(MOUSE_FINGER, ToPixels(x, y)));
      break;
    default:
      // Released, or dragged off the canvas where the release would never be seen.
      if (!mouseDown_) break;
      mouseDown_ = false;
      queued_.push_back(InputEvent::FingerUp(MOUSE_FINGER, ToPixels(x, y)));
      break;
  }
}

void WebInput::OnKey(KeyCode key, bool down) {
  queued_.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}

void WebInput::OnText(std::string_view text) {
  queued_.push_back(InputEvent::Text(std::string(text)));
}

void WebInput::OnBack() {
  queued_.push_back(InputEvent::KeyDown(KeyCode::Escape));
  queued_.push_back(InputEvent::KeyUp(KeyCode::Escape));
}

void WebInput::OnResize() {
  canvas_.RefreshSize();
  queued_.push_back(InputEvent::Resize(canvas_.pixelWidth(), canvas_.pixelHeight()));
}

void WebInput::OnGesture() {
  zeno_web_wake_sound();
}

}  // namespace zeno
