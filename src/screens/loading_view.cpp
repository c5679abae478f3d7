#include "screens/loading_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

constexpr Color BACKDROP = Color::FromBytes(24, 36, 64);

}  // namespace

void LoadingView::Build(Engine& engine) {
  GameObject& cameraObject = engine.CreateObject("Loading Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetClearFlags(Camera::ClearFlags::SolidColor);
  camera.SetBackgroundColor(BACKDROP);
  LoadingView& view = cameraObject.AddComponent<LoadingView>();
  if (LoadingScreen* screen = engine.FindComponent<LoadingScreen>()) screen->loadingBar = &view;
}

std::string LoadingView::Text(float fill) {
  const float clamped = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
  const int filled = static_cast<int>(std::lround(clamped * BAR_CELLS));
  return fmt::format("Zeno Rally\nLoading {:3d}%\n[{}{}]", static_cast<int>(std::lround(clamped * 100)),
                     std::string(static_cast<size_t>(filled), '#'),
                     std::string(static_cast<size_t>(BAR_CELLS - filled), '-'));
}

void LoadingView::OnLateFrame() {
  if (Renderer* renderer = engine().Get<Renderer>()) renderer->SetOverlayText(Text(fill_));
}

void LoadingView::OnDestroyed() {
  if (Renderer* renderer = engine().Get<Renderer>()) renderer->SetOverlayText("");
}

}  // namespace zeno
