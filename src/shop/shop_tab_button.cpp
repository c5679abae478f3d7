/*
 * Decides what a press on a tab button does and which of its two looks is shown. The screen's
 * currentTab is the only record of which tab is open; the button compares its own category with it
 * and keeps no copy. RefreshLock must have run for the lock and its notice to match the saved
 * level.
 */
#include "shop/shop_tab_button.h"

#include <string>

#include "config/orvo_game_config.h"
#include "localization/localization_manager.h"
#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "screens/game_ui.h"
#include "shop/shop_screen.h"

namespace zeno {

void ShopTabButton::RefreshLock() {
  std::string notice;
  // Only the tricks tab derives its lock from progress; other categories keep the value locked
  // already has.
  if (category == ShopCategoryType::Tricks) {
    const int after = OrvoGameConfig::Current().abcChallengeAfterLevel;
    locked = Var::gameSaveData.levelPack.overallLevel < after;
    // With after = 10, the tab is locked at level 9 and open at 10, and the notice is given 11.
    const std::string level = std::to_string(after + 1);
    notice = OrvoLocalizedText::GetLocalizedValue("达到水平", level);
  } else {
    notice = OrvoLocalizedText::GetLocalizedValue("comingSoon");
  }
  if (UiText* text = flyingText.get()) text->SetText(notice);
  if (UiAnimator* pop = comingSoonAnimator.get()) pop->gameObject().SetActive(locked);
}

void ShopTabButton::PressButton() {
  ShopScreen* screen = shopScreen.get();
  if (screen == nullptr) return;
  const ShopTab* open = screen->currentTab.get();
  // Pressing the open tab's button does nothing, not even the click feedback, while a locked tab
  // still clicks before it pops.
  if (open && open->categoryType == category) return;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  if (locked) {
    if (UiAnimator* pop = comingSoonAnimator.get()) pop->SetTrigger(POP_TRIGGER);
    return;
  }
  screen->SetCategory(category);
}

void ShopTabButton::Refresh() {
  const ShopScreen* screen = shopScreen.get();
  // Without a screen or an open tab, the button takes the inactive look.
  const ShopTab* open = screen ? screen->currentTab.get() : nullptr;
  const bool active = open && open->categoryType == category;
  if (GameObject* on = activeContent.get()) on->SetActive(active);
  if (GameObject* off = inactiveContent.get()) off->SetActive(!active);
}

}  // namespace zeno
