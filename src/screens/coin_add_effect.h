#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "save/save_currency_type.h"

namespace zeno {

class UiAnimator;
class UiImage;
class UiLayoutElement;
class UiRect;
class UiText;

// A row of the in-race gain list ("+12" and a coin): makes room for itself smoothly when it
// appears and gives it back smoothly when it goes.
class CoinAddEffect : public Component {
 public:
  static constexpr float GROW_TIME = 0.5f;
  // Seconds a gain stays up before it leaves by itself.
  static constexpr float SHOW_TIME = 1.6f;

  Ref<UiAnimator> anim;
  Ref<UiText> text;
  Ref<UiImage> icon;
  Ref<UiRect> rectTransform;
  Ref<UiLayoutElement> layoutElement;
  CurrencyType currencyType = CurrencyType::Coins;

  // Shrinks the row away and then destroys it.
  void Kill();
  bool killed() const { return killed_; }

  // Builds the row's objects under `parent` (inactive until shown).
  static CoinAddEffect& Create(GameObject& parent);

 protected:
  void OnFirstFrame() override;

 private:
  Task Grow(float from, float to, bool destroyAfter);
  Task ExpireAfterShowing();
  bool killed_ = false;
  float targetHeight_ = 0;
};

}  // namespace zeno
