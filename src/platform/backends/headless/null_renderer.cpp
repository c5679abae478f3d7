/*
 * Ends each frame by resetting the statistics and discarding queued screen draws.
 */
#include "platform/backends/headless/null_renderer.h"

namespace zeno {

void NullRenderer::OnFrameEnd(Engine& /*engine*/) {
  stats_ = RenderStats{};
  screen_.Clear();
}

}  // namespace zeno
