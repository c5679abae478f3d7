#pragma once

#include "platform/scene/ref.h"
#include "shop/shop_item.h"

namespace zeno {

class CharSkin;

// The cells of the four tabs: what owning and equipping means for each kind, and how selecting one
// previews it on the player's pawn.
class VehicleShopItem : public ShopItem {
 public:
  bool IsItemUnlocked() const override;
  bool IsItemCurrentlyEquipped() const override;
  void Select(bool force) override;
  void Deselect(bool refreshColorSwitch) override;
};

class CharSkinShopItem : public ShopItem {
 public:
  static constexpr const char* FLAILING_BOOL = "Flailing";
  static constexpr const char* POSTURE_ID = "PostureId";

  bool IsItemUnlocked() const override;
  bool IsItemCurrentlyEquipped() const override;
  void Select(bool force) override;
  void Deselect(bool refreshColorSwitch) override;
};

class EmoteShopItem : public ShopItem {
 public:
  static constexpr const char* EMOTE_ID_INTEGER = "EmoteId";
  static constexpr const char* WIN_TRIGGER = "Win";

  bool IsItemUnlocked() const override;
  bool IsItemCurrentlyEquipped() const override;
  // The equipped rider, live in the cell, dancing this cell's emote.
  Ref<CharSkin> representingModel;

  void Appear() override;
  void Select(bool force) override;
  void Deselect(bool refreshColorSwitch) override;
  // The cell's rider is the equipped one again (the player may have changed it since).
  void SetupSkinOnOpen() override;
  void CameIntoView() override { PlayItemAnimation(); }
  // The cell's rider plays this cell's emote.
  void PlayItemAnimation();
};

class TrickShopItem : public ShopItem {
 public:
  static constexpr const char* TRICK_ID_INTEGER = "TrickId";
  static constexpr const char* FLIPPING_BOOL = "Flipping";
  static constexpr const char* POSTURE_ID = "PostureId";

  bool IsItemUnlocked() const override;
  // Every owned trick is in use.
  bool IsItemCurrentlyEquipped() const override { return true; }
  // The equipped rider, live in the cell, held in this cell's trick.
  Ref<CharSkin> representingModel;

  void Appear() override;
  void Select(bool force) override;
  void Deselect(bool refreshColorSwitch) override;
  // The cell's rider is the equipped one again (the player may have changed it since).
  void SetupSkinOnOpen() override;
  void CameIntoView() override { PoseItem(); }
  // The cell's rider takes this cell's trick, in the posture of the trick's first vehicle.
  void PoseItem();
};

}  // namespace zeno
