/*
 * Runs the shop: it opens and closes the screen, switches tabs, brings their elements in one by
 * one, rotates the offers and previews tricks on the player. Open hides the race HUD and goes
 * through SetCategory, which makes one tab current; cells, camera orientation and culling all
 * follow currentTab. Two sequences, the appearing elements and the trick preview, are tracked by
 * ids where 0 means none is running, and each is stopped before a new one starts. Every late frame
 * culls cells outside the list's window and narrows the camera to what the panel leaves uncovered.
 * Close undoes the previews, HUD and camera changes, and clears currentTab last.
 */
#include "shop/shop_screen.h"

#include "config/orvo_game_config.h"
#include "inventory/inventory.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/sequence/task.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_area.h"
#include "platform/ui/ui_style.h"
#include "racers/pawn_animator.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/race_sound_requests.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "screens/currency_ui.h"
#include "screens/environment_progression_hud_ui.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "shop/color_switch.h"
#include "shop/gem_offer_shop_element.h"
#include "shop/shop_element.h"
#include "shop/shop_item.h"
#include "shop/shop_tab_button.h"

namespace zeno {

namespace {

void ShowRaceHud(bool shown) {
  GameUI* ui = The::gameUI.get();
  if (ui == nullptr) return;
  if (HudUI* hud = ui->hud.get()) hud->gameObject().SetActive(shown);
  if (EnvironmentProgressionHudUI* strip = ui->environmentProgressionHud.get()) {
    if (shown)
      strip->Show();
    else
      strip->Hide();
  }
}

}  // namespace

// Creation and the wiring of the tabs may come in either order; whichever comes second builds the
// tabs.
void ShopScreen::OnCreated() {
  MenuScreen::OnCreated();
  OfferService<ShopCameraView>(*this);
  currentOfferType = ShopOfferType::Gems;
  created_ = true;
  if (wired_) BuildTabs();
}

void ShopScreen::TabsWired() {
  wired_ = true;
  if (created_) BuildTabs();
}

void ShopScreen::BuildTabs() {
  // Items are generated once, however often TabsWired is called.
  if (built_) return;
  built_ = true;
  for (const Ref<ShopTabButton>& button : shopTabButtons)
    if (ShopTabButton* b = button.get()) b->shopScreen = this;
  for (const Ref<ShopTab>& tab : shopTabs) {
    ShopTab* t = tab.get();
    if (t == nullptr) continue;
    t->InitializeItems();
    t->gameObject().SetActive(false);
  }
}

// The pointer leads into the current tab itself, so use it at once and do not keep it. It is null
// while no tab is open.
const GameCamera::CameraOrientation* ShopScreen::TabOrientation() const {
  const ShopTab* tab = currentTab.get();
  return tab ? &tab->cameraOrientation : nullptr;
}

// --- opening and closing

void ShopScreen::Open(bool useAnimation, bool setPreviousMenu) {
  MenuScreen::Open(useAnimation, setPreviousMenu);
  // The window of the list is measured once: culling reads its height every frame.
  if (UiCanvas* canvas = engine().FindComponent<UiCanvas>()) canvas->UpdateLayout();
  backState = GameLogic::GameState::MainMenu;
  ShowRaceHud(false);
  if (GameUI* ui = The::gameUI.get()) {
    ui->UnhideCurrency(true);
    if (CurrencyUI* currency = ui->currency.get()) currency->ShowGems();
  }
  for (const Ref<ShopTabButton>& button : shopTabButtons)
    if (ShopTabButton* b = button.get()) b->RefreshLock();
  for (const Ref<ShopTab>& tab : shopTabs)
    if (ShopTab* t = tab.get()) t->gameObject().SetActive(false);
  // SetCategory returns early when the wanted category is already current, so a leftover rider tab
  // would stay inactive after the loop above.
  currentTab = nullptr;
  // Every opening starts on the riders, whichever tab was open before.
  SetCategory(CategoryType::CharSkin);
  SetOffer();
  if (ColorSwitch* sw = colorSwitch.get()) {
    // Switched off first, so that RefreshColorSwitchState sees it as not shown and calls Show
    // afresh if the worn rider can change colour; otherwise it just stays off.
    sw->gameObject().SetActive(false);
    RefreshColorSwitchState(ColorSwitch::SwitchableRider());
    sw->RefreshRotationCount();
  }
}

void ShopScreen::Close(bool useAnimation) {
  if (!open || !gameObject().activeInHierarchy()) return;
  if (ColorSwitch* sw = colorSwitch.get(); sw && sw->gameObject().activeSelf()) sw->Hide();
  MenuScreen::Close(useAnimation);
  DeselectLastShopItem();
  if (ShopTab* tab = currentTab.get())
    for (const Ref<ShopItem>& cell : tab->generatedItems)
      if (ShopItem* c = cell.get()) c->Disappear();
  if (currentTab)
    for (const Ref<GemOfferShopElement>& offer : gemOffers)
      if (GemOfferShopElement* o = offer.get()) o->Disappear();
  // Without this the sequence would go on making further elements appear in a closed shop.
  StopItemsAppearing();
  // Deselecting a trick cell may already have ended the preview; this call then returns at once.
  StopTrickPreview();
  ShowRaceHud(true);
  UncoverScene();
  // StopTrickPreview restores the equipment only if a trick was running, so vehicle and rider
  // previews are undone here. It comes before the loop below so that the reset reaches the riders
  // now worn.
  Inventory::ShowEquippedOnPlayer();
  if (Player* player = The::player.get()) {
    static const int reset = PawnAnimator::StringToHash(RESET_TRIGGER);
    for (CharSkin* rider : player->charSkins)
      if (rider && rider->animator) rider->animator->SetTrigger(reset);
  }
  currentTab = nullptr;
}

void ShopScreen::Back(bool /*waitForAnimation*/) {
  // The state change closes the shop and opens the screen of the state returned to.
  if (GameLogic* logic = The::gameLogic.get()) logic->SetCurrentGameState(backState);
}

void ShopScreen::BackButton() {
  // The advert belongs to the button: code that calls Back directly returns without one.
  GameServices::Current().ShowInterstitial(CLOSED_PLACEMENT);
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  Back(false);
}

void ShopScreen::LetterChallengeButton() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  MenuScreen::Open("LettersScreen", true);
}

// --- tabs

void ShopScreen::SetCategory(CategoryType category) {
  const ShopTab* shown = currentTab.get();
  if (shown && shown->categoryType == category) return;
  // The old selection's preview is undone while its tab is still open.
  DeselectLastShopItem();
  if (ShopTab* previous = currentTab.get()) previous->Close();
  currentTab = nullptr;
  // The first tab of the category wins. If there is none, currentTab stays null and the buttons
  // and camera are not refreshed.
  for (const Ref<ShopTab>& tab : shopTabs) {
    ShopTab* t = tab.get();
    if (t && t->categoryType == category) {
      currentTab = t;
      break;
    }
  }
  ShopTab* tab = currentTab.get();
  if (tab == nullptr) return;
  tab->Open();
  if (tab->generateItems) AnimateItemsAppearing();
  RefreshTabButtons();
  // Told only now because TabOrientation answers from currentTab.
  if (GameCamera* camera = The::camera.get()) camera->GameStateChanged(GameLogic::GameState::Shop);
}

// Offers already on show keep their type; the next SetOffer starts the count again.
void ShopScreen::ForgetOfferRotation() {
  currentOfferType = ShopOfferType::Gems;
  currentOfferShowCount = 0;
}

void ShopScreen::SetOffer() {
  // With a frequency of 3 and the count at 0, openings 1 to 3 show gems, the fourth switches to
  // coins and sets the count to 1, and the seventh switches back. A frequency of 0 or 1 gives a
  // new type on each later opening.
  if (currentOfferShowCount < OrvoGameConfig::Current().shopOfferChangeFrequency) {
    ++currentOfferShowCount;
  } else {
    currentOfferType = currentOfferType == ShopOfferType::Coins ? ShopOfferType::Gems : ShopOfferType::Coins;
    currentOfferShowCount = 1;
  }
  for (const Ref<GemOfferShopElement>& offer : gemOffers)
    if (GemOfferShopElement* o = offer.get()) o->SetupByType(currentOfferType);
}

void ShopScreen::RefreshTabButtons() {
  for (const Ref<ShopTabButton>& button : shopTabButtons)
    if (ShopTabButton* b = button.get()) b->Refresh();
}

void ShopScreen::DeselectLastShopItem() {
  if (ShopItem* selected = lastSelectedShopItem.get()) selected->ToggleSelected(false, true, true);
  lastSelectedShopItem = nullptr;
}

// --- the appearing sequence

void ShopScreen::AnimateItemsAppearing() {
  StopItemsAppearing();
  appearing_ = StartSequence(ItemsAppearing(currentTab));
}

void ShopScreen::StopItemsAppearing() {
  if (appearing_ != 0) StopSequence(appearing_);
  appearing_ = 0;
}

// The tab is taken by value, so the coroutine keeps its own reference across the waits.
Task ShopScreen::ItemsAppearing(Ref<ShopTab> tab) {
  Service<RaceSoundRequests>().PlaySound("shopTabOpen", {}, false);
  if (ShopTab* t = tab.get()) {
    // Every cell is hidden and deselected before the first element appears, so none shows ahead of
    // its turn. CullCells passes over cells that are still inactive.
    for (const Ref<ShopItem>& cell : t->generatedItems) {
      ShopItem* c = cell.get();
      if (c == nullptr) continue;
      c->SetMeshVisibility(0);
      c->ToggleSelected(false, true, true);
      c->gameObject().SetActive(false);
    }
  }
  // The elements come in one after another, top to bottom.
  for (size_t i = 0;; ++i) {
    // The tab may go or its list change during a wait, so both are checked again at each step. The
    // first element appears at once, the fourth after three steps.
    ShopTab* t = tab.get();
    if (t == nullptr || i >= t->generatedElements.size()) break;
    if (ShopElement* element = t->generatedElements[i].get()) element->Appear();
    co_await Wait::Seconds(APPEAR_STEP);
  }
  // The sequence ends by itself here; clearing the id keeps StopItemsAppearing from stopping one
  // that is over.
  appearing_ = 0;
}

// --- the trick preview

void ShopScreen::StartTrickPreview(int postureId, int trickId, const Template* previewSkin) {
  // Stopping the old preview also puts the equipment back, so a trick without a vehicle of its own
  // does not inherit the last trick's.
  StopTrickPreview();
  trickPreview_ = StartSequence(TrickPreview(postureId, trickId, previewSkin));
}

void ShopScreen::StopTrickPreview() {
  if (trickPreview_ == 0) return;
  StopSequence(trickPreview_);
  trickPreview_ = 0;
  Player* player = The::player.get();
  if (player == nullptr) return;
  player->ResetTrick();
  player->trickPreview = false;
  Inventory::ShowEquippedOnPlayer();
}

Task ShopScreen::TrickPreview(int postureId, int trickId, const Template* previewSkin) {
  if (Player* player = The::player.get()) {
    if (previewSkin) player->SetSkin(previewSkin);
    // Set after SetSkin, so it reaches the vehicle the preview is shown on.
    if (player->vehicleSkin) player->vehicleSkin->normalFlipAxis = PawnSkin::FlipAxis::Y;
    player->trickPreview = true;
    player->trickPreviewId = trickId;
    player->trickPreviewPostureId = postureId;
    static const int posture = PawnAnimator::StringToHash(POSTURE_ID_INTEGER);
    for (CharSkin* rider : player->charSkins)
      if (rider && rider->animator) rider->animator->SetInteger(posture, postureId);
  }
  // Runs until StopTrickPreview stops the sequence. The player is looked up each round, so a round
  // without one is skipped; the first jump comes without a wait.
  while (true) {
    if (Player* player = The::player.get()) player->JumpTrickPreview();
    co_await Wait::Seconds(TRICK_PREVIEW_PERIOD);
  }
}

void ShopScreen::RefreshColorSwitchState(bool newValue) {
  ColorSwitch* sw = colorSwitch.get();
  if (sw == nullptr) return;
  // A switch on its way out counts as gone: showing it again stops the hide.
  const bool shown = sw->gameObject().activeInHierarchy() && !sw->hiding();
  if (newValue && !shown)
    sw->Show();
  else if (!newValue && shown)
    sw->Hide();
}

// --- the viewport

void ShopScreen::OnLateFrame() {
  CullCells();
  CoverScene();
}

// A disabled screen can no longer be relied on to update the covered part each frame, so the
// camera is given back here.
void ShopScreen::OnDisabled() {
  UncoverScene();
}

void ShopScreen::CoverScene() {
  Camera* eye = Camera::main();
  const UiRect* panel = panelRect.get();
  const UiCanvas* canvas = engine().FindComponent<UiCanvas>();
  const auto* fade = gameObject().GetComponent<UiCanvasGroup>();
  // While it fades in or out the panel lets the race show through.
  const bool fullyIn = open && (fade == nullptr || fade->alpha >= 1);
  // If the panel is not fully in or something needed is missing, the whole scene is drawn. The
  // height check also guards the division below.
  if (eye == nullptr || panel == nullptr || canvas == nullptr || !fullyIn || eye->screenHeight() <= 0) {
    UncoverScene();
    return;
  }
  // Below its rounded top corners the panel covers the screen's whole width.
  const float top = panel->toCanvas().Apply({0, panel->localMax().y - UiStyle::RADIUS_LARGE}).y;
  const float covered =
      math::Clamp01(canvas->CanvasToScreen({0, top}).y / static_cast<float>(eye->screenHeight()));
  // On a screen 2000 high with the panel's edge at 1200, covered is 0.6 and the camera keeps the
  // upper 0.4. The clamp holds the result between 0 and 1 when the edge lies off the screen.
  eye->SetVisiblePart({0, covered, 1, 1 - covered});
}

void ShopScreen::UncoverScene() {
  if (Camera* eye = Camera::main()) eye->SetVisiblePart(ViewRect{});
}

// Switches off the contents of cells outside the window and leaves the cell object itself active,
// so its own active state still tells whether it has appeared.
void ShopScreen::CullCells() {
  const ShopTab* tab = currentTab.get();
  const UiRect* view = itemViewRect.get();
  if (!open || tab == nullptr || view == nullptr) return;
  const UiScrollArea* scroll = tab->scrollRect.get();
  const float offset = scroll ? scroll->scrollOffset() : 0;
  const float height = view->size().y;
  for (const Ref<ShopItem>& cell : tab->generatedItems) {
    ShopItem* c = cell.get();
    UiRect* contents = c ? c->contents.get() : nullptr;
    const UiRect* rect = c ? c->rectTransform.get() : nullptr;
    if (contents == nullptr || rect == nullptr || !c->gameObject().activeSelf()) continue;
    // The cell's top edge below the window's top edge (negative downwards), from the layout rules
    // alone, so it holds headless too, where nothing is laid out every frame.
    const float top = rect->anchoredPosition.y + offset;
    // With a window 600 high, a cell 200 high at -700 is out. Scrolled by 150 its top is at -550
    // and it is in; scrolled by 900 its top is at 200, its bottom edge just meets the window's
    // top, and it is out again.
    const bool inView = top > -height && top < rect->sizeDelta.y;
    // Acting only on a change means CameIntoView runs once per return, not every frame, which
    // would keep restarting an emote.
    if (contents->gameObject().activeSelf() == inView) continue;
    // The contents are switched on before CameIntoView, which plays or poses the rider in them.
    contents->gameObject().SetActive(inView);
    if (inView) c->CameIntoView();
  }
}

}  // namespace zeno
