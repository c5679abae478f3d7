/*
 * Runs one shop cell: its model, its selection and the look that follows from the save. Setup
 * hands the cell its skin; Refresh then settles on equipped, unequipped or buyable, and
 * SetGraphicsType turns that into colours, buttons and greyness. Buying, unlocking by advert and
 * equipping all end in a refresh of the parent tab, so its cells are brought up to date together.
 * Cells share the selection through the screen's lastSelectedShopItem. The materials kept in
 * model_ are what fading, greying and team colours write to.
 */
#include "shop/shop_item.h"

#include <algorithm>

#include "inventory/inventory.h"
#include "localization/orvo_localized_text.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/sequence/task.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "racers/pawn.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_skin.h"
#include "racers/race_sound_requests.h"
#include "registry/team_skin.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/watch_ad_button.h"
#include "shop/price_ui.h"
#include "shop/shop_screen.h"
#include "shop/shop_tab.h"

namespace zeno {

namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

// The cell's backgrounds by state: the one in use, one that can be had now, one still to buy.
constexpr Color IN_USE = Color::FromBytes(90, 214, 80);
constexpr Color AVAILABLE = Color::FromBytes(70, 58, 140);
constexpr Color BUYABLE = Color::FromBytes(44, 36, 92);
constexpr Color SELECTED_AVAILABLE = Color::FromBytes(40, 170, 255);
constexpr Color SELECTED_BUYABLE = Color::FromBytes(255, 178, 20);
constexpr Color LOCKED_PICTURE{0.25f, 0.25f, 0.25f, 0.25f};

// Skips a part the cell was built without; BuildCell, for one, sets no selectedBackgroundEffect.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

template <class W>
void ShowWidget(const Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

void ClickFeedback() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

void PlaySound(std::string_view sound) {
  Engine::Current().context().Get<RaceSoundRequests>().PlaySound(sound, {}, false);
}

const char* ShopItemGrayscale() {
  return "_Grayscale";
}

// A readable name from an object name: "BeachCruiser" becomes "Beach Cruiser".
std::string DisplayName(const std::string& name) {
  // A space goes in only where a capital follows a small letter, so runs of capitals stay
  // together: "BMXBike" is left as it is.
  std::string shown;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') shown += ' ';
    shown += c;
  }
  return shown;
}

}  // namespace

ShopScreen* ShopItem::Screen() const {
  return MenuScreen::GetMenuScreen<ShopScreen>();
}

void ShopItem::Setup(const UISkin& newSkin) {
  skin = newSkin;
  if (UiText* name = titleText.get()) name->SetText(DisplayName(skin.name));
  for (const Ref<PriceUI>& label : prices)
    if (PriceUI* p = label.get()) p->item = skin.itemTemplate;
  // Other kinds get no model from this method.
  const InventoryItem* item = skin.item();
  if (item && (item->kind == InventoryItem::Kind::PawnSkin || item->kind == InventoryItem::Kind::CharSkin))
    ShowModel(skin.itemTemplate);
}

// Puts a live copy of the rider named in the save on this cell's stage, at its most detailed
// level. Returns null when no model could be shown or the model has no CharSkin.
CharSkin* ShopItem::ShowEquippedRider() {
  GameObject* model = ShowModel(CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName), true);
  if (model == nullptr) return nullptr;
  CharSkin* rider = model->GetComponent<CharSkin>();
  if (rider != nullptr) rider->ForceLod(0);
  // Leaves the rider at visibility 0 with transparency on: it stays unseen until a fade or
  // SetMeshVisibility raises it.
  SetupMaterials(true, true);
  return rider;
}

// Replaces the model on the stage, either with a live instance or with a copy for looks alone,
// then poses it and collects its materials. Without a view, a valid template or an item it returns
// null and changes nothing.
GameObject* ShopItem::ShowModel(const Template* look, bool live) {
  UiModelView* view = modelView.get();
  const InventoryItem* item = skin.item();
  if (view == nullptr || look == nullptr || !look->valid() || item == nullptr) return nullptr;
  // Every view's camera sees the whole layer of UI models: each stage stands on a spot of its own,
  // far from the race and from the others.
  static int stages = 0;
  // Done once per cell, so later models reuse the spot. Spots fill rows of 64: number 70 stands at
  // column 6 of row 1. The count is shared by all cells and wraps at MODEL_SPOTS, after which
  // spots are used again.
  if (!stagePlaced_) {
    const int spot = stages++ % MODEL_SPOTS;
    view->gameObject().transform().SetLocalPosition({MODEL_SPACING * static_cast<float>(spot % 64),
                                                     -MODEL_DEPTH,
                                                     MODEL_SPACING * static_cast<float>(spot / 64)});
    stagePlaced_ = true;
  }
  teamSkin_ = Var::GetTeamSkinByName(Var::gameSaveData.teamSkin);
  const TeamSkin* colour = teamSkin_ ? teamSkin_->record<TeamSkin>() : nullptr;
  const auto paint = [this](GameObject& model) {
    for (const PawnSkin* vehicle : model.GetComponentsInChildren<PawnSkin>(true))
      Pawn::PaintTeamColour(vehicle->teamColorRenderers, teamSkin_);
    // A rider gathers its skeleton's team-coloured parts when it is set up.
    for (CharSkin* rider : model.GetComponentsInChildren<CharSkin>(true)) {
      rider->Setup(nullptr);
      Pawn::PaintTeamColour(rider->teamColorRenderers, teamSkin_);
    }
  };
  GameObject* shown = nullptr;
  if (live) {
    // The old model has to go first, since the new one is created directly on the stage.
    view->Clear();
    shown = &look->Instantiate(&view->stage().transform());
    // On the stage it only dances: nothing of it takes part in the race.
    if (auto* body = shown->GetComponent<RigidBody>()) body->SetEnabled(false);
    if (auto* shape = shown->GetComponent<Collider>()) shape->SetEnabled(false);
    paint(*shown);
    shown->SetLayerRecursively(Camera::UI_MODEL_LAYER);
  } else {
    // Built for a moment beside the stage and copied: the copy has the looks and nothing that races.
    GameObject& original = look->Instantiate(&view->gameObject().transform());
    // Painted before it is copied, so the copy takes the team colour along.
    paint(original);
    shown = &view->ShowCopyOf(original);
    // Removed at once, so the original isn't left standing beside the stage.
    engine().DestroyImmediate(original);
  }
  const InventoryItem::Orientation& pose = item->shopOrientation;
  const glm::quat turn = math::Euler(pose.rotation);
  // Poses are written relative to SHOP_SCALE: a pose with exactly that scale comes out as 1.
  const float scale = pose.scale / InventoryItem::SHOP_SCALE;
  // Turned about its middle, so a rider tipped into a trick stays in the middle of the cell; a
  // model only turned to face the player stays where it stands.
  const glm::vec3 middle{0, MODEL_MIDDLE, 0};
  // A turn about the upright axis leaves the middle point alone, so the offset is 0. Half a turn
  // about x maps it to its opposite, and the model is lifted by twice the scaled middle to stay
  // centred.
  shown->transform().SetLocalPosition(scale * (middle - turn * middle));
  shown->transform().SetLocalRotation(turn);
  shown->transform().SetLocalScale(glm::vec3(scale));
  model_ = InventoryItem::SetupForUI(*shown, InventoryItem::UI_RENDER_QUEUE);
  teamMaterials_.clear();
  for (size_t i = 0; i < model_.meshMaterials.size(); ++i) {
    const std::shared_ptr<Material>& material = model_.meshMaterials[i];
    material->EnableKeyword("GRAYSCALE");
    // Uses the stored value, so a model that arrives after SetGraphicsType still comes up in the
    // right state.
    material->SetFloat(ShopItemGrayscale(), grayscale_);
    // The two lists run in step: originals[i] belongs to meshMaterials[i]. Where the original is
    // the team's own material, its counterpart is remembered, so SetTeamSkin can recolour it
    // without rebuilding the model.
    if (colour && model_.originals[i] == colour->material) teamMaterials_.push_back(material);
  }
  return shown;
}

// The two flags work independently; zero visibility also switches on the transparency keyword.
void ShopItem::SetupMaterials(bool updateRenderQueue, bool zeroVisibility) {
  for (const std::shared_ptr<Material>& material : model_.meshMaterials) {
    if (updateRenderQueue) material->SetRenderQueue(InventoryItem::UI_RENDER_QUEUE);
    if (!zeroVisibility) continue;
    material->EnableKeyword("TRANSPARENCY");
    material->SetFloat(InventoryItem::VISIBILITY_FLOAT, 0);
  }
}

void ShopItem::SetMeshVisibility(float visibility) {
  model_.SetVisibility(visibility);
}

void ShopItem::FadeModels(float start, float end, float duration) {
  // An inactive cell starts no fade, and its materials keep the visibility they had.
  if (!gameObject().activeInHierarchy()) return;
  // Two fades running at once would both write the same materials, so the older one is stopped.
  if (fade_ != 0) StopSequence(fade_);
  for (const std::shared_ptr<Material>& material : model_.meshMaterials)
    material->EnableKeyword("TRANSPARENCY");
  fade_ = StartSequence(Fade(start, end, duration));
}

Task ShopItem::Fade(float start, float end, float duration) {
  for (float t = 0; t < 1;) {
    // Capped at 1, so the last step lands exactly on the end value: at 0.1 a frame, a 0.3 fade
    // takes three steps. A duration of 0 or less jumps there in the first step.
    t = duration > 0 ? std::min(1.0f, t + Time::deltaTime() / duration) : 1.0f;
    SetMeshVisibility(math::Lerp(start, end, t));
    co_await Wait::NextFrame();
  }
  // Whole again, the model draws as a solid, its near parts hiding its far ones.
  if (end >= 1)
    for (const std::shared_ptr<Material>& material : model_.meshMaterials)
      material->DisableKeyword("TRANSPARENCY");
  // Marks the fade as finished, so FadeModels won't try to stop a sequence that has ended.
  fade_ = 0;
}

void ShopItem::Appear() {
  // Must come first: it activates the object, and FadeModels ignores an inactive one.
  ShopElement::Appear();
  FadeModels(0.1f, 1, 0.3f);
}

void ShopItem::Disappear() {
  ShopElement::Disappear();
  FadeModels(1, 0, 0.2f);
}

void ShopItem::SetTeamSkin(const Template* teamSkin) {
  const TeamSkin* colour = teamSkin ? teamSkin->record<TeamSkin>() : nullptr;
  // An unknown skin is ignored too and not remembered, so the cell keeps its last good colour.
  if (teamSkin == teamSkin_ || colour == nullptr) return;
  teamSkin_ = teamSkin;
  for (const std::shared_ptr<Material>& material : teamMaterials_)
    material->SetColor(colour->color);
}

void ShopItem::ApplyBoughtItem() {
  // Granting comes before the refresh, which reads the result. Equipping takes this path as well
  // as the advert unlock.
  Inventory::Grant(skin.itemTemplate);
  if (ShopTab* tab = parentTab.get()) tab->RefreshItems();
}

// --- selecting

void ShopItem::Click() {
  ClickFeedback();
  // A click on the selected cell deselects it.
  ToggleSelected(!selected, false, true);
}

void ShopItem::ToggleSelected(bool toggle, bool force, bool refreshColorSwitch) {
  // Repeating the current state does nothing unless forced; a forced call runs the selection
  // again, with its animation and sound.
  if (selected == toggle && !force) return;
  selected = toggle;
  Show(selectedGraphics, selected);
  Show(normalGraphics, !selected);
  if (selected)
    Select(force);
  else
    Deselect(refreshColorSwitch);
}

void ShopItem::Select(bool force) {
  ShopScreen* screen = Screen();
  if (screen) {
    ShopItem* previous = screen->lastSelectedShopItem.get();
    // The previous cell empties the shared slot in its own Deselect, and the next line fills it
    // with this one.
    if (previous && previous != this) previous->ToggleSelected(false, force, false);
    screen->lastSelectedShopItem = this;
  }
  // Drawn over its neighbours while selected.
  gameObject().transform().SetAsLastSibling();
  if (UiAnimator* a = animator.get()) a->SetTrigger(SELECT_TRIGGER);
  PlaySound("shopSelect");
}

void ShopItem::Deselect(bool /*refreshColorSwitch*/) {
  ShopScreen* screen = Screen();
  // Clears the slot only while it still points here, so a newer selection isn't lost.
  if (screen && screen->lastSelectedShopItem.get() == this) screen->lastSelectedShopItem = nullptr;
  if (UiAnimator* a = animator.get()) a->SetTrigger(IDLE_TRIGGER);
}

// --- the cell's state

void ShopItem::Refresh() {
  const InventoryItem* item = skin.item();
  if (item == nullptr) return;
  SetTeamSkin(Var::GetTeamSkinByName(Var::gameSaveData.teamSkin));
  if (IsItemUnlocked()) {
    SetGraphicsType(IsItemCurrentlyEquipped() ? GraphicsType::Equipped : GraphicsType::Unequipped);
    // An owned item hides its price, so its label can stay stale; a challenge item goes on,
    // because PriceUI has a separate text for it once unlocked.
    if (item->unlockType != Unlock::Challenge) return;
  } else {
    SetGraphicsType(GraphicsType::Buyable);
  }
  RefreshPrice();
}

void ShopItem::RefreshPrice() {
  for (const Ref<PriceUI>& label : prices)
    if (PriceUI* p = label.get()) p->Refresh();
}

void ShopItem::SetGraphicsType(GraphicsType g) {
  const InventoryItem* item = skin.item();
  if (item == nullptr) return;
  currentGraphicsType = g;
  const bool available = Available(g);
  const bool challenge = item->unlockType == Unlock::Challenge;
  Show(equippedGraphics, g == GraphicsType::Equipped);
  Show(unequippedGraphics, g == GraphicsType::Unequipped);
  Show(priceGraphics, !available);
  if (UiImage* normal = normalBackgroundImage.get())
    normal->color = g == GraphicsType::Equipped ? IN_USE : available ? AVAILABLE : BUYABLE;
  if (UiImage* chosen = selectedBackgroundImage.get())
    chosen->color = available ? SELECTED_AVAILABLE : SELECTED_BUYABLE;
  Show(selectedBackgroundEffect, available);
  const bool buyable = !available && item->unlockCondition == Condition::Currency && !challenge;
  // IsUnlocked here means the item's own condition is met, which is different from the cell being
  // available: what remains is to watch the advert.
  const bool advert = !available && item->IsUnlocked();
  ShowWidget(buyButton, buyable);
  ShowWidget(unlockForAdButton, advert);
  // The lock covers the rest, when neither coins nor an advert will do yet, and it stays on for
  // challenge items in every state.
  Show(progressGraphics, (!available && !buyable && !advert) || challenge);
  // An owned trick is always in use: it never offers equip or play.
  const bool trick = item->kind == InventoryItem::Kind::Trick;
  ShowWidget(equipButton, available && g == GraphicsType::Unequipped && !challenge && !trick);
  ShowWidget(playButton, available && g == GraphicsType::Equipped && !challenge && !trick);
  if (UiImage* picture = previewImage.get()) picture->color = available ? Color(1, 1, 1, 1) : LOCKED_PICTURE;
  // Kept in the cell as well as written to the materials, for models shown later.
  grayscale_ = available ? 0.0f : 1.0f;
  for (const std::shared_ptr<Material>& material : model_.meshMaterials)
    material->SetFloat(ShopItemGrayscale(), grayscale_);
}

// --- the buttons

void ShopItem::BuyButton() {
  ClickFeedback();
  const InventoryItem* item = skin.item();
  if (item == nullptr) return;
  switch (Inventory::Buy(skin.itemTemplate)) {
    // Calls no ApplyBoughtItem, which would grant the item a second time.
    case Inventory::BuyResult::Bought:
      PlaySound("shopBuy");
      // The grant is done: what is left of unlocking is the cells' new state and the report.
      if (ShopTab* tab = parentTab.get()) tab->RefreshItems();
      // Repeated for this cell because the parent tab's handle may be empty.
      Refresh();
      GameServices::Current().ReportItemAcquired(skin.name);
      return;
    case Inventory::BuyResult::NotEnough: {
      const char* currency = item->currencyType == CurrencyType::Gems ? "Gems" : "Coins";
      if (UiText* text = notEnoughCoinsText.get())
        text->SetText(OrvoLocalizedText::GetLocalizedValue("notEnough") + " " +
                      OrvoLocalizedText::GetLocalizedValue(currency));
      // Fired after the text is set, so the flash shows the right currency.
      if (UiAnimator* pop = notEnoughCoinsAnimator.get()) pop->SetTrigger(POP_TRIGGER);
      PlaySound("notEnoughCoins");
      return;
    }
    case Inventory::BuyResult::NotForSale:
      return;
  }
}

void ShopItem::UnlockForAdButton() {
  ClickFeedback();
  // The advert may close after the shop or the whole scene is gone: the weak handle then reads
  // null and nothing is touched.
  GameServices::Current().ShowRewarded(AD_PLACEMENT, [cell = Ref<ShopItem>(this)](bool watched) {
    ShopItem* live = cell.get();
    if (live == nullptr) return;
    if (watched) {
      // The grant waits for a fully watched advert.
      live->UnlockSkin();
      return;
    }
    // Left locked: the advert button stays and waits for the next advert.
    live->Refresh();
    if (WatchAdButton* button = live->unlockForAdButton.get()) button->CheckAd(false);
  });
}

void ShopItem::EquipButton() {
  ClickFeedback();
  PlaySound("shopEquip");
  // Equipping grants the owned item again, and the tab's refresh then redraws the cells.
  ApplyBoughtItem();
}

void ShopItem::PlayButton() {
  GameServices::Current().ShowInterstitial(PLAY_PLACEMENT);
  ClickFeedback();
  // Leaves the shop, when there is one, after the interstitial has been requested.
  if (ShopScreen* screen = Screen()) screen->Back(false);
}

void ShopItem::UnlockSkin() {
  // First, so the refresh after it sees the item as owned; the report goes out last.
  ApplyBoughtItem();
  Refresh();
  GameServices::Current().ReportItemAcquired(skin.name);
}

}  // namespace zeno
