/*
 * Shows the time since the last start on each frame while counting; stopping leaves the last text
 * standing.
 */
#include "screens/level_time_counter_ui.h"

#include <fmt/format.h>

#include "platform/ui/ui_text.h"

namespace zeno {

void LevelTimeCounterUI::StartCounting() {
  startTime_ = std::chrono::system_clock::now();
  doCounting_ = true;
}

std::string LevelTimeCounterUI::Format(std::chrono::milliseconds elapsed) {
  // The system clock can be set back, hence the floor at zero. 83045 ms gives "1:23.045"; minutes
  // run on past 59.
  const long long ms = std::max<long long>(0, elapsed.count());
  return fmt::format("{}:{:02}.{:03}", ms / 60000, (ms / 1000) % 60, ms % 1000);
}

void LevelTimeCounterUI::OnFrame() {
  if (!doCounting_) return;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - startTime_);
  if (UiText* t = counterText.get()) t->SetText(Format(elapsed));
}

}  // namespace zeno
