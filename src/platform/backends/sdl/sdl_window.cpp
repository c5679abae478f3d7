/*
 * Creates the SDL window, its GL context and the renderer in that order, and Close takes them down
 * in reverse. Open tries an ES context first and a desktop one second, each with a window of its
 * own. The drawable size is cached here and passed to the renderer by RefreshSize, so it has to be
 * called after a resize. Failures after SDL has started go through Close, leaving the object ready
 * for another Open.
 */
#include "platform/backends/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log/log.h"

namespace zeno {

SdlWindow::~SdlWindow() {
  Close();
}

bool SdlWindow::Open(const WindowOptions& options) {
  // Opening again replaces the current window instead of leaking it.
  Close();
  // The offscreen driver needs no display server; an explicit SDL_VIDEODRIVER still wins.
  if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // The mouse is one finger and touches are fingers: no synthetic duplicates either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error("Cannot start SDL video: {}", SDL_GetError());
    return false;
  }
  // Set as soon as SDL starts, so Close balances the start even if a later step fails.
  sdlStarted_ = true;
  if (!TryContext(options, false)) {
    log::Warning("No OpenGL ES 3.0 context ({}); trying a desktop core context", SDL_GetError());
    if (!TryContext(options, true)) {
      log::Error("Cannot create an OpenGL context: {}", SDL_GetError());
      Close();
      return false;
    }
  }
  SDL_GL_SetSwapInterval(0);
  renderer_ = std::make_unique<GlRenderer>();
  // The renderer already exists here, so it receives its size before Initialize runs.
  RefreshSize();
  if (!renderer_->Initialize(desktop_)) {
    log::Error("The renderer cannot start on this OpenGL context");
    Close();
    return false;
  }
  log::Info("Window {}x{} pixels, {} context", drawableWidth_, drawableHeight_,
            desktop_ ? "desktop GL" : "GL ES 3");
  return true;
}

// Makes a window and context of one kind. A failed attempt leaves neither behind, because GL
// attributes apply when a window is created and the next attempt needs a new one.
bool SdlWindow::TryContext(const WindowOptions& options, bool desktop) {
  // Drops what an earlier attempt set.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // Asks for ES 3.0 or desktop core 3.3.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktop ? 3 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) return false;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  desktop_ = desktop;
  return true;
}

// Can be called repeatedly: each handle is cleared once released, and both Open and the destructor
// rely on that.
void SdlWindow::Close() {
  // The renderer's GL objects go while their context is still current.
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::RefreshSize() {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Without a renderer the new size is still cached.
  if (!renderer_) return;
  renderer_->SetDrawableSize(drawableWidth_, drawableHeight_);
  renderer_->SetWindowSize(drawableWidth_, drawableHeight_);
}

// A window 540 points wide with 1080 drawable pixels gives 2. With no window or a zero width it
// gives 1, avoiding a division by zero.
float SdlWindow::pixelScaleX() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
}

float SdlWindow::pixelScaleY() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
}

}  // namespace zeno
