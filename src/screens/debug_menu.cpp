/*
 * Carries out the debug panel's buttons by acting directly on the save data, the player and static
 * switches that belong to other screens. Showing the panel goes through Enable, which asks Allowed
 * first, while Toggle hides it without asking. Resetting the save or skipping a level reloads the
 * scene afterwards; the other cheats leave it running and refresh the live UI where needed,
 * testing each shared pointer because it can be null.
 */
#include "screens/debug_menu.h"

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/developer_build.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/level_time_counter_ui.h"
#include "screens/main_menu.h"
#include "session/game_logic.h"

namespace zeno {

bool DebugMenu::Allowed() {
  return AllowedIn(DEBUG_BUILD, DEVELOPMENT_BUILD, OrvoGameConfig::Current().enableDebugMenu);
}

bool DebugMenu::AllowedIn(bool debugBuild, bool developmentBuild, int enableDebugMenu) {
  // A debug build passes whatever the other two say. With debugBuild false and developmentBuild
  // true, a configured 1 passes, while 0 or 2 does not.
  return debugBuild || (developmentBuild && enableDebugMenu == 1);
}

void DebugMenu::Enable() {
  if (!Allowed()) return;
  gameObject().SetActive(true);
  open = true;
}

void DebugMenu::Toggle() {
  if (gameObject().activeSelf()) {
    gameObject().SetActive(false);
    open = false;
    return;
  }
  Enable();
}

void DebugMenu::Restart() {
  engine().scenes().ReloadActiveScene();
}

void DebugMenu::ResetSaveData() {
  // The reset comes before the reload, so the new scene starts from the cleared data.
  Var::gameSaveData.Reset();
  Restart();
}

void DebugMenu::SkipLevel() {
  Var::AdvanceLevel();
  Restart();
}

void DebugMenu::AddCoins() {
  GameLogic::ModifyCoins(ADDED_COINS, true);
  if (GameUI* ui = The::gameUI.get()) ui->RefreshCurrency();
}

void DebugMenu::AddGems() {
  GameLogic::ModifyGems(ADDED_GEMS);
  if (GameUI* ui = The::gameUI.get()) ui->RefreshCurrency();
}

void DebugMenu::AddKeys() {
  // Sets the count instead of adding to it, so a second press still leaves 3.
  Var::gameSaveData.keyCount = KEYS;
}

void DebugMenu::ToggleFPS() {
  if (Renderer* renderer = engine().Get<Renderer>()) renderer->SetShowFrameRate(!renderer->showFrameRate());
}

void DebugMenu::SwitchPlayerVehicle() {
  Player* player = The::player.get();
  const ResourceManager* resources = The::resources.get();
  // The emptiness test must precede the draw, which needs at least one entry to index.
  if (!player || !resources || resources->allSkins.empty()) return;
  const auto& skins = resources->allSkins;
  const Template* vehicle = skins[static_cast<size_t>(Random::Range(0, static_cast<int>(skins.size())))];
  if (!vehicle) return;
  player->SetSkin(vehicle);
  if (UiText* label = vehicleTypeText.get()) label->SetText(vehicle->name());
}

void DebugMenu::ToggleLevelTimer() {
  // The switch is static, so it flips even when there is no GameUI to update.
  LevelTimeCounterUI::shown = !LevelTimeCounterUI::shown;
  if (GameUI* ui = The::gameUI.get())
    if (LevelTimeCounterUI* timer = ui->levelTimeCounter.get())
      timer->gameObject().SetActive(LevelTimeCounterUI::shown);
}

void DebugMenu::ToggleRaceReadouts() {
  HudUI::showReadouts = !HudUI::showReadouts;
  if (GameUI* ui = The::gameUI.get())
    if (HudUI* hud = ui->hud.get()) hud->RefreshReadoutsShown();
}

void DebugMenu::OpenDuels() {
  // Toggle on an active panel can only hide it, so the debug panel is gone before the duels screen
  // opens.
  if (gameObject().activeSelf()) Toggle();
  MenuScreen::Open("DuelsScreen", true);
}

}  // namespace zeno
