/*
 * Presents a single prize and hands it over when it is claimed. Setup records the prize, dresses
 * the pop-up as either an item or a gem reward and starts OpeningSequence, which brings in the
 * claim button. ClaimReward then starts ClaimSequence, which grants the prize, plays the effects
 * and ends in Close. The fields written by Setup steer all the later steps, so Setup has to run
 * before each showing. Both sequences are coroutines, so scene objects are looked up again after a
 * wait instead of being held across it.
 */
#include "screens/reward_pop_up.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "config/orvo_game_config.h"
#include "inventory/inventory.h"
#include "localization/orvo_localized_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/game_camera.h"
#include "racers/inventory_item.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "screens/main_menu.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// A null part is skipped, so a reference left unset in the scene costs only that piece of the
// display.
void SetShown(const Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

void PlayUiSound(const Component& from, std::string_view sound) {
  from.context().Get<RaceSoundRequests>().PlaySound(sound, {}, false);
}

MainMenu* Menu() {
  GameUI* ui = The::gameUI.get();
  return ui ? ui->mainMenu.get() : nullptr;
}

// The menu is looked up after the wait, because it may have gone or been replaced in the meantime.
Task ShowMenuTutorialAfter(double seconds) {
  co_await Wait::Seconds(seconds);
  if (MainMenu* menu = Menu()) menu->ShowTutorial();
}

}  // namespace

// Tells a vehicle from a rider by searching allSkins for rewardName_. A gem reward has a null
// reward_ and gives false, as does a missing resource manager. The answer depends on reward_ and
// rewardName_, so both must be set before the call.
bool RewardPopUp::Vehicle() const {
  const ResourceManager* resources = The::resources.get();
  return resources && reward_ && ResourceManager::FindByName(resources->allSkins, rewardName_);
}

void RewardPopUp::Setup(const Template* reward) {
  Open(true, true);
  reward_ = reward;
  rewardName_ = reward ? reward->name() : std::string();
  claimed_ = false;
  // An earlier vehicle prize may have left the pivot partway through its bob, and OnLateFrame does
  // not move it for other prizes.
  if (UiRect* pivot = rewardPivot.get()) {
    pivot->localRotation = 0;
    pivot->anchoredPosition = {0, 0};
  }
  SetShown(claimButton.get(), false);
  MainMenu* menu = Menu();
  UiAnimator* hint = menu ? menu->tutorialAnimator.get() : nullptr;
  // Read before the tutorial is hidden, so that Close can bring back only what was showing. The
  // flag can be true only when hint exists, and hint comes from menu, so menu needs no further
  // null check.
  showTutorialOnClose_ = hint && hint->gameObject().activeInHierarchy();
  if (showTutorialOnClose_) menu->HideTutorial();
  UiModelView* view = modelView.get();
  if (view) view->Clear();
  if (!reward_) {
    rewardType_ = RewardType::Currency;
    rewardObjectAnimation_ = false;
    SetShown(currencyRewardHolder.get(), true);
    SetShown(itemRewardHolder.get(), false);
    SetShown(currencyTextHolder.get(), true);
    if (UiText* t = currencyText.get())
      t->SetText(fmt::format("+{} GEM", OrvoGameConfig::Current().menuAttentionButtonGemCount));
  } else {
    rewardType_ = RewardType::Item;
    SetShown(currencyRewardHolder.get(), false);
    SetShown(itemRewardHolder.get(), true);
    SetShown(currencyTextHolder.get(), false);
    // This flag sets vehicles apart from riders: they bob and spin, are viewed around a lower
    // point and keep scale 1, while riders stand still at scale 1.4.
    rewardObjectAnimation_ = Vehicle();
    if (UiText* t = itemNameText.get()) t->SetText(rewardName_);
    if (view) {
      // A look-alike on the preview's own stage: the template's shapes, none of its behaviour.
      GameObject& source = reward_->Instantiate();
      view->ShowCopyOf(source);
      // The instance serves only as the model for the copy, so it is destroyed once ShowCopyOf has
      // returned.
      engine().Destroy(source);
      view->spinSpeed = rewardObjectAnimation_ ? 40.0f : 0.0f;
      view->lookAt = {0, rewardObjectAnimation_ ? 0.4f : 0.9f, 0};
    }
    if (UiRect* space = rewardObjectSpace.get())
      space->localScale = glm::vec2(rewardObjectAnimation_ ? 1.0f : 1.4f);
    // The camera is pointed at one of its own stored orientations, chosen by where the pop-up was
    // opened. ClaimSequence later reports the game state to the camera again to end this view.
    if (GameCamera* camera = The::camera.get()) {
      const GameLogic* logic = The::gameLogic.get();
      const bool atMenu = logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu;
      camera->currentOrientation =
          atMenu ? &camera->skinChangeMainMenuOrientation : &camera->skinChangeLevelCompleteOrientation;
    }
  }
  StartSequence(OpeningSequence());
}

Task RewardPopUp::OpeningSequence() {
  co_await Wait::Seconds(CLAIM_DELAY);
  SetShown(claimButton.get(), true);
  PlayUiSound(*this, "rewardPopup");
}

// Bobs a vehicle 20 units up and down around the zero position given by Setup. The sine runs at
// twice the time, so a full cycle takes about 3.14 seconds and the first peak comes at about 0.79.
void RewardPopUp::OnLateFrame() {
  UiRect* pivot = rewardPivot.get();
  if (!pivot || !rewardObjectAnimation_) return;
  pivot->anchoredPosition.y = 20 * std::sin(2 * Time::time());
}

void RewardPopUp::ClaimReward() {
  // Once: the button goes at the first press, and a second press reaching here does nothing.
  if (claimed_ || !open) return;
  claimed_ = true;
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  StartSequence(ClaimSequence());
}

// The grant comes 0.5 seconds after the press. An item then waits 1 + 1.5 + 0.75 seconds, closing
// 3.75 seconds after the press; gems skip the 1.5 and close after 2.25.
Task RewardPopUp::ClaimSequence() {
  SetShown(claimButton.get(), false);
  // An item's closing animation plays now, which leaves the view clear for the effects that
  // follow. Gems keep the pop-up up until the final Close.
  if (rewardType_ == RewardType::Item)
    if (UiAnimator* a = animator.get()) a->SetTrigger(CLOSE_TRIGGER);
  co_await Wait::Seconds(0.5);
  Var::GameSaveData& save = Var::gameSaveData;
  const ResourceManager* resources = The::resources.get();
  if (rewardType_ == RewardType::Item) {
    // The name is searched only in the list that matches its kind. The result is null when the
    // resources or the entry are missing, and the player's look is then left unchanged.
    const bool vehicle = Vehicle();
    const Template* item = resources
                               ? ResourceManager::FindByName(
                                     vehicle ? resources->allSkins : resources->allCharSkins, rewardName_)
                               : nullptr;
    // An item won here is owned outright, no longer one the advert offers.
    std::erase(save.unlockedAdSkins, rewardName_);
    // Saved at the grant: quitting while the pop-up is still up loses nothing.
    if (const InventoryItem* prize = InventoryItem::Of(item)) Inventory::Record(*prize, save);
    save.Save();
    GameServices::Current().ReportItemAcquired(rewardName_);
    if (Player* player = The::player.get()) {
      if (item && vehicle) player->SetSkin(item);
      if (item && !vehicle) player->SetCharSkin(item);
    }
  } else {
    // A negative configured amount is raised to 0, so a claim cannot take gems away.
    const int gems = std::max(0, OrvoGameConfig::Current().menuAttentionButtonGemCount);
    GameUI* ui = The::gameUI.get();
    CurrencyUI* currency = ui ? ui->currency.get() : nullptr;
    const UiRect* from = currencyRewardObject.get();
    const glm::vec2 start = from ? from->CanvasCenter() : glm::vec2(540, 960);
    // Exactly one branch runs: the counter receives the amount together with its animation, or,
    // without a counter, the gems go straight to GameLogic.
    if (currency)
      currency->PlayCurrencyAnimation(CurrencyType::Gems, gems, glm::vec3(start, 0), false, -20, true);
    else
      GameLogic::AddCurrency(CurrencyType::Gems, gems, false, true);
  }
  co_await Wait::Seconds(1);
  if (rewardType_ == RewardType::Item) {
    // Started on GameLogic and not on this pop-up, so the task belongs to an object that does not
    // close here. It fires after 1.2 seconds, ahead of the pop-up's own close 2.25 seconds from
    // now.
    if (GameLogic* logic = The::gameLogic.get()) logic->StartSequence(ShowMenuTutorialAfter(1.2));
    PlayUiSound(*this, "skinChange");
    if (const Player* player = The::player.get())
      Service<RaceEffects>().CreateEffect("skinChange", player->transform().position());
    Service<GameCameraView>().Shake(0.4f, 0.2f, 15);
    co_await Wait::Seconds(1.5);
  }
  if (GameCamera* camera = The::camera.get())
    if (const GameLogic* logic = The::gameLogic.get()) camera->GameStateChanged(logic->CurrentGameState());
  co_await Wait::Seconds(0.75);
  // Items pass false because their close trigger was already fired at the start of the claim.
  Close(rewardType_ == RewardType::Currency);
}

// Does nothing when already closed, so a repeated call neither saves again nor reopens the
// tutorial. The flag is cleared after use and belongs to one showing only.
void RewardPopUp::Close(bool useAnimation) {
  if (!open) return;
  if (showTutorialOnClose_)
    if (MainMenu* menu = Menu()) {
      menu->AttentionButtonsActive();
      menu->ShowTutorial();
    }
  showTutorialOnClose_ = false;
  Var::gameSaveData.Save();
  MenuScreen::Close(useAnimation);
}

}  // namespace zeno
