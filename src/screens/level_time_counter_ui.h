#pragma once

#include <chrono>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiText;

// The race timer for developers: minutes, seconds and milliseconds since the start.
class LevelTimeCounterUI : public Component {
 public:
  // Switched from the debug menu; off for players. Kept for the whole run of the application.
  static inline bool shown = false;

  Ref<UiText> counterText;

  void StartCounting();
  void StopCounting() { doCounting_ = false; }
  bool counting() const { return doCounting_; }
  // "m:ss.fff".
  static std::string Format(std::chrono::milliseconds elapsed);

 protected:
  void OnFrame() override;

 private:
  bool doCounting_ = false;
  std::chrono::system_clock::time_point startTime_;
};

}  // namespace zeno
