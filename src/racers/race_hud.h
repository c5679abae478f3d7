#pragma once

#include "save/save_currency_type.h"

namespace zeno {

// The race HUD, the in-game screen and the currency display, as the player reaches them. Offered
// by the screens; without them (headless, a test) every call does nothing.
class RaceHud {
 public:
  virtual ~RaceHud() = default;
  virtual void Refresh() {}
  virtual void CreateCurrencyAddEffect(double /*amount*/, CurrencyType /*type*/) {}
  virtual void ShowBonusCurrency() {}
  virtual void PlayBonusCurrencyAnimation(double /*total*/) {}
  virtual void HideBonusCurrency(bool /*animate*/) {}
};

}  // namespace zeno
