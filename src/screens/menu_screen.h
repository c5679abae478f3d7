#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "screens/animation_sequence.h"

namespace zeno {

class UiAnimator;
class UiCanvasGroup;
class UiSelectable;
class UiText;

// The base of every full-screen panel and pop-up: one open and close protocol (activation,
// interactability, the "Open"/"Close" animation or a sequence, sounds, the back chain) and a
// registry of all screens of the scene, so any code can open or close one by object, type or name.
//
// The shared handles are weak: after a scene reload they read as empty instead of pointing at
// destroyed screens.
class MenuScreen : public Component {
 public:
  static constexpr const char* OPEN_TRIGGER = "Open";
  static constexpr const char* CLOSE_TRIGGER = "Close";

  bool autoOpen = false;
  Ref<UiText> title;
  Ref<UiText> description;
  Ref<UiSelectable> defaultSelectable;
  Ref<MenuScreen> previousMenu;
  bool closePreviousMenu = true;
  // A dialog or pop-up over another screen: opening it never closes the screen beneath, so
  // cancelling it returns to a screen that is still there.
  bool overlay = false;
  bool autoOrder = true;
  Ref<UiAnimator> animator;
  bool resetAlphaOnOpen = true;
  float closeDuration = 0.24f;
  bool useAnimationSequence = false;
  AnimationSequence openSequence;
  AnimationSequence closeSequence;
  // Sound groups played on open and close; empty: none.
  std::string openSound;
  std::string closeSound;
  bool open = false;
  Ref<UiCanvasGroup> canvasGroup;

  static Ref<MenuScreen> activeScreen;
  static Ref<MenuScreen> currentMenu;
  static std::vector<Ref<MenuScreen>> screens;

  virtual void Confirm() {}
  virtual void Cancel() {}
  void SetCurrent() { activeScreen = this; }
  static void SetCurrent(MenuScreen* targetMenu) { activeScreen = targetMenu; }
  static void SetCurrent(std::string_view menuName) { activeScreen = GetByName(menuName); }

  virtual void Open(bool useAnimation, bool setPreviousMenu);
  virtual void Close(bool useAnimation);
  virtual void Back(bool waitForAnimation);

  // --- the registry
  // Registers every screen beneath `menuParent` (inactive ones too) in hierarchy order and puts
  // away those that do not open themselves.
  static void SetupMenuScreens(GameObject& menuParent);
  // Opens a registered screen, closing the other open ones unless it keeps them; null when it is
  // already the open current menu.
  static MenuScreen* Open(MenuScreen* targetMenu, bool useAnimation);
  static MenuScreen* Open(std::string_view targetMenuName, bool useAnimation);
  // A name written in quotes would otherwise pick the instance Open(bool, bool).
  static MenuScreen* Open(const char* targetMenuName, bool useAnimation) {
    return Open(std::string_view(targetMenuName), useAnimation);
  }
  static void Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool useAnimation);
  static void Close(std::string_view targetMenuName, bool whipeCurrentMenu, bool useAnimation);
  static void Close(const char* targetMenuName, bool whipeCurrentMenu, bool useAnimation) {
    Close(std::string_view(targetMenuName), whipeCurrentMenu, useAnimation);
  }
  static void CloseAll(bool whipeCurrentMenu, bool useAnimation);
  static void OpenPrevious();
  template <class T>
  static T* GetMenuScreen() {
    for (const Ref<MenuScreen>& s : screens)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  static MenuScreen* GetByName(std::string_view name);
  // False for a name no screen has.
  static bool IsOpen(std::string_view name);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  static void TestWhipeCurrentMenu(bool whipeCurrentMenu);
  void FindParts();
  void PlaySound(const std::string& sound);
  Task CloseAfterAnimation();
  static Task OpenAfterClose(Ref<MenuScreen> target, bool useAnimation, bool setPreviousMenu);

  SequenceId closeRoutine_ = 0;
  SequenceId closeSequenceRoutine_ = 0;
  SequenceId openSequenceRoutine_ = 0;
};

}  // namespace zeno
