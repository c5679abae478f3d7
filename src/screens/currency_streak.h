#pragma once

#include "save/save_currency_type.h"

namespace zeno {

// A run of in-race gains of one currency, shown as one gain pop-up when it closes.
class CurrencyStreak {
 public:
  CurrencyStreak(float timer, double amount, CurrencyType currencyType)
      : timer(timer), amount(amount), currencyType(currencyType) {}

  float timer = 0;
  double amount = 0;
  CurrencyType currencyType = CurrencyType::Coins;
};

}  // namespace zeno
