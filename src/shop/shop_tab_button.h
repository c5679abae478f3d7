#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "shop/shop_tab.h"

namespace zeno {

class GameObject;
class ShopScreen;
class UiAnimator;
class UiText;

// One of the shop's four tab buttons. A locked tab pops its notice instead of opening.
class ShopTabButton : public Component {
 public:
  static constexpr const char* POP_TRIGGER = "Pop";

  bool locked = false;
  ShopCategoryType category = ShopCategoryType::Vehicle;
  Ref<GameObject> activeContent;
  Ref<GameObject> inactiveContent;
  Ref<UiAnimator> comingSoonAnimator;
  Ref<UiText> flyingText;
  Ref<ShopScreen> shopScreen;

  void PressButton();
  void RefreshLock();
  // Shows the open or the closed look.
  void Refresh();
};

}  // namespace zeno
