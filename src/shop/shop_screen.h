#pragma once

#include <vector>

#include "platform/scene/ref.h"
#include "racers/shop_camera_view.h"
#include "screens/menu_screen.h"
#include "session/game_logic.h"
#include "shop/shop_tab.h"

namespace zeno {

class ColorSwitch;
class GemOfferShopElement;
class PawnSkin;
class ShopItem;
class ShopTabButton;
class Template;
class UiRect;

// The shop: four tabs of items over the player's pawn, which previews whatever is selected while
// the camera takes the open tab's pose. Items are bought with coins or gems, unlocked by a rewarded
// advert, equipped, or ridden at once with the play button.
class ShopScreen : public MenuScreen, public ShopCameraView {
 public:
  using CategoryType = ShopCategoryType;
  enum class ShopOfferType { ComingSoon = 0, Coins = 1, Gems = 2 };

  static constexpr const char* POSTURE_ID_INTEGER = "PostureId";
  static constexpr const char* FLAILING = "Flailing";
  static constexpr const char* RESET_TRIGGER = "Reset";
  static constexpr const char* CLOSED_PLACEMENT = "ad_interstitial_shop_closed";
  static constexpr const char* OPEN_PLACEMENT = "ad_interstitial_shop_open";
  static constexpr float TRICK_PREVIEW_PERIOD = 1.75f;
  static constexpr float APPEAR_STEP = 0.02f;

  static inline ShopOfferType currentOfferType = ShopOfferType::Gems;
  static inline int currentOfferShowCount = 0;
  // The offer rotation of a fresh start of the game: it counts the openings of one run.
  static void ForgetOfferRotation();

  Ref<ColorSwitch> colorSwitch;
  std::vector<Ref<ShopTabButton>> shopTabButtons;
  std::vector<Ref<ShopTab>> shopTabs;
  // The free-currency offers the tabs made.
  std::vector<Ref<GemOfferShopElement>> gemOffers;
  Ref<UiRect> itemViewRect;
  // The opaque panel the list lies on: the race behind it is not drawn while the shop is fully in.
  Ref<UiRect> panelRect;
  Ref<ShopTab> currentTab;
  Ref<ShopItem> lastSelectedShopItem;
  GameLogic::GameState backState = GameLogic::GameState::MainMenu;

  void Open(bool useAnimation, bool setPreviousMenu) override;
  void Close(bool useAnimation) override;
  void Back(bool waitForAnimation) override;
  void BackButton();
  void LetterChallengeButton();
  void SetCategory(CategoryType category);
  void SetOffer();
  void RefreshTabButtons();
  void DeselectLastShopItem();
  void AnimateItemsAppearing();
  void StopItemsAppearing();
  void StartTrickPreview(int postureId, int trickId, const Template* previewSkin);
  void StopTrickPreview();
  void RefreshColorSwitchState(bool newValue);
  // Keeps only the cells in the viewport drawn; the others cost nothing.
  void CullCells();
  // Tells the scene's camera where it can still be seen: above the panel while the shop is fully
  // in, the whole screen otherwise.
  void CoverScene();
  // The builder has wired the tabs: they build their cells once the screen is created (at once when
  // it already is), when the scene's registry is there to read.
  void TabsWired();

  // --- ShopCameraView
  const GameCamera::CameraOrientation* TabOrientation() const override;

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  Task ItemsAppearing(Ref<ShopTab> tab);
  Task TrickPreview(int postureId, int trickId, const Template* previewSkin);

  void BuildTabs();
  void UncoverScene();

  bool created_ = false;
  bool wired_ = false;
  bool built_ = false;
  SequenceId appearing_ = 0;
  SequenceId trickPreview_ = 0;
};

}  // namespace zeno
