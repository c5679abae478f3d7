#include "screens/duels_screen.h"

#include "registry/the.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"
#include "screens/social_button.h"

namespace zeno {

void DuelsScreen::Open(bool useAnimation, bool setPreviousMenu) {
  if (open) return;
  MenuScreen::Open(useAnimation, setPreviousMenu);
  // The gems of a first visit fly into the counter, so it shows while the panel is open.
  if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(true);
  // A page visited elsewhere (the settings' row) shows here as visited too.
  for (const Ref<SocialButton>& ref : socialButtons)
    if (SocialButton* button = ref.get()) button->Initialize();
}

void DuelsScreen::BackButton() {
  GameUI* ui = The::gameUI.get();
  if (!ui) return;
  ui->ClickFeedback();
  // The menu's full type matters here: an incomplete one would turn the pointer into the `bool` of
  // this screen's own Open.
  MenuScreen* menu = ui->mainMenu.get();
  MenuScreen::Open(menu, true);
}

}  // namespace zeno
