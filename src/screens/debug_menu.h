#pragma once

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class UiText;

// The panel of cheats and test switches for developers and testers, reached from the options
// screen. It is shown and hidden by switching its object, not by the screens' open protocol, so
// it sits over whatever screen is showing. A release build for players never shows it.
class DebugMenu : public MenuScreen {
 public:
  static constexpr double ADDED_COINS = 1'000'000;
  static constexpr double ADDED_GEMS = 1'000;
  static constexpr int KEYS = 3;

  Ref<UiText> vehicleTypeText;

  // Shown only by Enable and Toggle.
  void Open(bool /*useAnimation*/, bool /*setPreviousMenu*/) override {}
  // Whether this build and configuration allow the panel at all.
  static bool Allowed();
  // The rule behind it: any debug build; a release build only when made for testers and switched
  // on remotely.
  static bool AllowedIn(bool debugBuild, bool developmentBuild, int enableDebugMenu);
  void Enable();
  void Toggle();

  // --- the buttons
  void Restart();
  void ResetSaveData();
  void SkipLevel();
  void AddCoins();
  void AddGems();
  void AddKeys();
  // The frame-rate line of the window's overlay.
  void ToggleFPS();
  void SwitchPlayerVehicle();
  void ToggleLevelTimer();
  // The player's speed and speed limits over the race.
  void ToggleRaceReadouts();
  // The duels panel, which no button of a player's menus opens; the debug panel makes way for it.
  void OpenDuels();
};

}  // namespace zeno
