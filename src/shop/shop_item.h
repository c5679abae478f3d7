#pragma once

#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/sequence/task.h"
#include "racers/inventory_item.h"
#include "shop/shop_element.h"
#include "shop/ui_skin.h"

namespace zeno {

class CharSkin;
class GameObject;
class Material;
class PriceUI;
class ShopScreen;
class ShopTab;
class UiAnimator;
class UiButton;
class UiImage;
class UiModelView;
class UiText;
class WatchAdButton;

// One item cell of a shop tab: the item's picture and name, its price, and the buttons that buy,
// unlock by advert, equip or leave to play. Selecting it previews the item on the player's pawn.
class ShopItem : public ShopElement {
 public:
  enum class GraphicsType { None = 0, Buyable = 1, Unequipped = 2, Equipped = 3, Locked = 4 };

  static constexpr const char* IDLE_TRIGGER = "Idle";
  static constexpr const char* SELECT_TRIGGER = "Select";
  static constexpr const char* POP_TRIGGER = "Pop";
  static constexpr const char* AD_PLACEMENT = "ad_rewarded_shop_get_item";
  static constexpr const char* PLAY_PLACEMENT = "ad_interstitial_shop_play";

  Ref<UiRect> contents;
  Ref<UiImage> previewImage;
  // The item's 3D model in the cell (grey while it is not to be had); riders for emotes.
  Ref<UiModelView> modelView;
  Ref<UiImage> normalBackgroundImage;
  Ref<UiImage> selectedBackgroundImage;
  Ref<GameObject> equippedGraphics;
  Ref<GameObject> unequippedGraphics;
  Ref<GameObject> priceGraphics;
  Ref<GameObject> progressGraphics;
  Ref<GameObject> selectedBackgroundEffect;
  Ref<UiButton> equipButton;
  Ref<UiButton> buyButton;
  Ref<WatchAdButton> unlockForAdButton;
  Ref<UiButton> playButton;
  std::vector<Ref<PriceUI>> prices;
  Ref<GameObject> selectedGraphics;
  Ref<GameObject> normalGraphics;
  Ref<UiText> notEnoughCoinsText;
  Ref<UiAnimator> notEnoughCoinsAnimator;
  bool selected = false;
  UISkin skin;
  Ref<ShopTab> parentTab;
  GraphicsType currentGraphicsType = GraphicsType::None;

  // The model fades in as the cell appears and out as it goes.
  void Appear() override;
  void Disappear() override;

  virtual bool IsItemUnlocked() const = 0;
  virtual bool IsItemCurrentlyEquipped() const = 0;
  // Grants the item (Inventory::Grant) and shows every cell of the tab in its new state.
  virtual void ApplyBoughtItem();
  virtual void Select(bool force);
  virtual void Deselect(bool refreshColorSwitch);
  virtual void Setup(const UISkin& newSkin);
  // The cell's tab opens; its model may need renewing.
  virtual void SetupSkinOnOpen() {}
  // The cell scrolled back into the list's window.
  virtual void CameIntoView() {}

  // --- bound to the cell and its buttons
  void Click();
  void BuyButton();
  void UnlockForAdButton();
  void EquipButton();
  void PlayButton();

  void Refresh();
  void RefreshPrice();
  void SetGraphicsType(GraphicsType graphicsType);
  void ToggleSelected(bool toggle, bool force, bool refreshColorSwitch);
  void UnlockSkin();
  // Shows a copy of `look`'s model in the cell, in the item's shop pose and the player's colour:
  // its looks only, or (live) the whole model with its animation, for riders that dance. Returns
  // the model's root.
  GameObject* ShowModel(const Template* look, bool live = false);
  // Shows the rider the player wears, live and posed every frame wherever the race's camera looks,
  // with the cell's materials; for cells that show an emote or a trick on it. Null without one.
  CharSkin* ShowEquippedRider();
  // The model's materials: in the UI's render queue, and see-through at visibility 0.
  void SetupMaterials(bool updateRenderQueue, bool zeroVisibility);
  void SetMeshVisibility(float visibility);
  // Fades the model from `start` to `end` visibility over `duration` seconds; only while the cell
  // is shown, and a new fade replaces a running one.
  void FadeModels(float start, float end, float duration);
  // The model's team-coloured parts take this colour.
  void SetTeamSkin(const Template* teamSkin);

 protected:
  ShopScreen* Screen() const;
  // Whether the item may be acquired now: bought or, with its advert unlock offered, watched for.
  bool Available(GraphicsType g) const { return g != GraphicsType::Buyable; }

 private:
  static constexpr float MODEL_SPACING = 40;
  static constexpr float MODEL_DEPTH = 5000;
  static constexpr int MODEL_SPOTS = 64 * 64;
  // The height of a rider's middle above its feet, which a turned model turns about.
  static constexpr float MODEL_MIDDLE = 0.95f;
  Task Fade(float start, float end, float duration);

  // The model's own renderers and materials, so greying it never greys the racers that share the
  // originals.
  InventoryItem::UiModel model_;
  // The model's own copies of the team colour's material, and the colour they show.
  std::vector<std::shared_ptr<Material>> teamMaterials_;
  const Template* teamSkin_ = nullptr;
  float grayscale_ = 0;
  bool stagePlaced_ = false;
  SequenceId fade_ = 0;
};

}  // namespace zeno
