#pragma once

#include "registry/power_up_type.h"
#include "save/save_currency_type.h"

namespace zeno {

// What a pickup template carries for the spawners, which choose templates by it before creating
// anything: the currency of a coin or gem template, the type of a power-up template.
struct PickupRecord {
  enum class Kind { Currency, Key, PowerUp };

  Kind kind = Kind::Currency;
  CurrencyType currency = CurrencyType::Coins;
  PowerUpType powerUp = PowerUpType::Generic;
};

}  // namespace zeno
