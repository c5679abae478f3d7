#pragma once

#include <optional>
#include <string_view>

namespace zeno {

// The kinds of power-up. Their value names are what the save records as unlocked power-ups.
// PowerUp exposes it as PowerUp::PowerUpType.
enum class PowerUpType {
  Generic = 0,
  Weapon = 1,
  Magnet = 2,
  Lightning = 3,
  Letter = 4,
};

constexpr std::string_view PowerUpTypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::Generic:
      return "Generic";
    case PowerUpType::Weapon:
      return "Weapon";
    case PowerUpType::Magnet:
      return "Magnet";
    case PowerUpType::Lightning:
      return "Lightning";
    case PowerUpType::Letter:
      return "Letter";
  }
  return "Generic";
}

constexpr std::optional<PowerUpType> PowerUpTypeFromName(std::string_view name) {
  for (PowerUpType type : {PowerUpType::Generic, PowerUpType::Weapon, PowerUpType::Magnet,
                           PowerUpType::Lightning, PowerUpType::Letter})
    if (PowerUpTypeName(type) == name) return type;
  return std::nullopt;
}

}  // namespace zeno
