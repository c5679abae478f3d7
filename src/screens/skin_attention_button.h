#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class RandomStream;
class Template;
class UiAnimator;
class UiButton;
class UiImage;
class UiModelView;
class UiRect;
class UiText;
class WatchAdButton;

// The main menu's attention button: now and then it offers one vehicle or rider, for an advert or,
// when no advert is ready, for a price the player can already pay, or else a pouch of gems for an
// advert. An offer stays for a few visits of the menu; the reward pop-up hands the item over.
class SkinAttentionButton : public Component {
 public:
  static constexpr const char* PLACEMENT = "ad_rewarded_skin_attention_claim";
  static constexpr const char* POP_TRIGGER = "Pop";

  // The offer outlives scene loads: the whole run shares it. The item is kept by name, so a new
  // registry after a reload finds it again.
  static inline std::string attentionItem;
  static inline int skinAttentionShowCount = 0;

  // The offered vehicle or rider turning on its stage, or the pouch's picture.
  Ref<UiModelView> previewImage;
  Ref<UiImage> previewIcon;
  // What the pouch holds, under its picture.
  Ref<UiText> pouchText;
  // An advert offer is claimed through this button, which waits for an advert to be ready.
  Ref<WatchAdButton> adContent;
  // A price offer: the button, its price and the currency's icon.
  Ref<UiButton> currencyContent;
  Ref<UiText> currencyText;
  Ref<UiImage> currencyIcon;
  Ref<UiText> notEnoughText;
  Ref<UiAnimator> notEnoughAnimator;

  // Called at every set-up of the menu's buttons: whether there is something to offer now. Draws
  // from `random`.
  bool Setup(RandomStream& random);
  // Bound to both buttons.
  void ButtonPressed();
  void UnlockForAd();
  void UnlockForCurrency();
  void UnlockItem();
  void SetButtonData();
  void GetSkinData(RandomStream& random);
  static bool IsAdAvailable();
  void Reset();

  // The template of the offered item (the gem pouch included), or null.
  static const Template* AttentionItem();
  // Whether `item` is claimed by advert rather than bought.
  static bool IsAdvertOffer(const Template* item);
  // The vehicles, then the riders, that could be offered now, in registry order.
  static std::vector<const Template*> Candidates();
  // Forgets the offer, as a fresh start of the game has none.
  static void ForgetOffer();

 private:
  void ShowPreview(const Template* item);
};

}  // namespace zeno
