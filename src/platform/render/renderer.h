#pragma once

#include <filesystem>
#include <string>

#include "platform/render/screen_draw_list.h"
#include "platform/scene/engine.h"

namespace zeno {

// What the last frame cost to draw.
struct RenderStats {
  int drawCalls = 0;
  int renderersDrawn = 0;   // renderers (or batch members) that passed culling
  int renderersCulled = 0;  // renderers outside every camera's view
  int triangles = 0;
};

// The drawing service: draws every camera's view in OnFrameEnd, then the screen-space quads and
// the overlay. Register with engine.Provide<Renderer>(&r) and engine.AddSystem(&r); game code
// reaches it through engine.Get<Renderer>() and must cope with it being absent.
class Renderer : public EngineSystem {
 public:
  // Combines the static mesh renderers under `root` (inactive ones included) that share a material
  // and layer into one mesh each, so each group draws in one call. Members still switch on and off
  // on their own. Returns the number of combined meshes made.
  virtual int CombineStatic(GameObject& root) = 0;

  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // Writes the last drawn frame as a PNG; false (and a logged error) when it cannot.
  virtual bool SaveScreenshot(const std::filesystem::path& /*file*/) { return false; }

  const RenderStats& stats() const { return stats_; }
  // Quads and text to draw over this frame's 3D view; emptied after every frame.
  ScreenDrawList& screen() { return screen_; }

  // A line of text shown in the overlay (empty: none), and whether the frame rate is shown too (off
  // unless a developer turns it on).
  void SetOverlayText(std::string text) { overlayText_ = std::move(text); }
  const std::string& overlayText() const { return overlayText_; }
  void SetShowFrameRate(bool show) { showFrameRate_ = show; }
  bool showFrameRate() const { return showFrameRate_; }

 protected:
  RenderStats stats_;
  ScreenDrawList screen_;
  std::string overlayText_;
  bool showFrameRate_ = false;
};

}  // namespace zeno
