#pragma once

#include <vector>

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class SocialButton;

// The duels panel: until duels are played, the social pages, each paying gems on the first visit,
// and the way back to the main menu. Its button on the main menu stays hidden, so it is reached
// only where other code opens it (the debug menu among them).
class DuelsScreen : public MenuScreen {
 public:
  std::vector<Ref<SocialButton>> socialButtons;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void BackButton();
};

}  // namespace zeno
