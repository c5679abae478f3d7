#include "platform/app/app.h"

namespace zeno {

void App::frame() {
  std::int64_t now = clock_.NowMicros();
  std::int64_t delta = now - lastMicros_;
  if (framesRun_ == 0) {
    // The first frame has no predecessor: give it one frame at the target rate.
    int rate = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : 120;
    delta = TimeState::MICROS / rate;
  }
  lastMicros_ = now;
  engine_.RunFrame(delta);
  ++framesRun_;
}

void App::Run(std::int64_t frames) {
  while (!quit_ && (frames <= 0 || framesRun_ < frames))
    frame();
}

}  // namespace zeno
