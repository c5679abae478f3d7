#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "registry/power_up_type.h"

namespace zeno {

class Template;
class Texture;

// A bundle of a vehicle, a rider and a power-up that every player owns (granted at start-up).
// `name` is the asset's name, recorded in the save once the bundle is granted.
class ShopBundle {
 public:
  enum class ShopBundleType { Lightning = 1 };

  std::string name;
  std::string titleKey;
  std::string titleFormattedKey;
  ShopBundleType shopBundleType = ShopBundleType::Lightning;
  // The inventory item templates (null until their area registers them) and their names, which are
  // what the grant records as owned and are known even before the templates exist.
  const Template* charSkin = nullptr;
  const Template* vehicleSkin = nullptr;
  std::string charSkinName;
  std::string vehicleSkinName;
  PowerUpType powerUpType = PowerUpType::Lightning;
  std::shared_ptr<Texture> menuPreview;
  std::shared_ptr<Texture> vehicleIcon;
  std::shared_ptr<Texture> powerUpIcon;
  std::shared_ptr<Texture> skinIcon;
  std::string vehicleIconTextKey;
  std::string powerUpIconTextKey;
  std::string skinIconTextKey;
  std::string shopVehicleIconTextKey;
  std::string shopPowerUpIconTextKey;
  std::string shopSkinIconTextKey;
  glm::vec3 menuPreviewPosition{0.0f};
  const Template* compositionTemplate = nullptr;
  const Template* shopCompositionTemplate = nullptr;
  int compositionCharacterEmoteId = 3;
};

}  // namespace zeno
