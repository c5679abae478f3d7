/*
 * While active on a loopback device, appends sound lasting the frame's real time to samples_.
 */
#include "platform/backends/openal/loopback_recorder.h"

namespace zeno {

void LoopbackRecorder::OnFrameEnd(Engine& engine) {
  if (!active_ || !device_.loopback()) return;
  device_.RenderAppend(samples_, static_cast<double>(engine.time().realDeltaMicros) / TimeState::MICROS);
}

}  // namespace zeno
