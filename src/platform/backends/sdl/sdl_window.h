#pragma once

#include <memory>
#include <string>

#include "platform/backends/gl/gl_renderer.h"

struct SDL_Window;

namespace zeno {

struct WindowOptions {
  // Portrait 9:19.5 by default.
  int width = 540;
  int height = 1170;
  std::string title = "Zeno Rally";
  // No visible window: SDL's offscreen video driver (an ES context on Mesa without any display).
  bool offscreen = false;
};

// The game's window and its GL context: OpenGL ES 3.0 when available, else a desktop core
// context running the same shaders. Resizable and high-DPI aware; vsync is off (the frame loop
// paces itself). Owns the renderer bound to the context.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False, with a logged error, when no window or context can be made.
  bool Open(const WindowOptions& options);
  void Close();
  bool open() const { return window_ != nullptr; }

  // Presents the frame the renderer drew.
  void Swap();
  // Re-reads the drawable size (after a resize) and passes it to the renderer.
  void RefreshSize();
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Window points to drawable pixels (differ on high-DPI screens).
  float pixelScaleX() const;
  float pixelScaleY() const;
  bool desktopContext() const { return desktop_; }
  GlRenderer& renderer() { return *renderer_; }
  SDL_Window* handle() const { return window_; }

 private:
  bool TryContext(const WindowOptions& options, bool desktop);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool desktop_ = false;
  bool sdlStarted_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace zeno
