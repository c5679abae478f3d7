#pragma once

#include "platform/scene/component.h"

namespace zeno {

// Gives the next word of the letter challenge once its wait is over while the player is in the
// main menu, so the races that follow have letters to collect.
class LetterWordClock : public Component {
 protected:
  void OnFirstFrame() override;

 private:
  Task Tick();
};

}  // namespace zeno
