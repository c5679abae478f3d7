/*
 * Runs the shop's colour switch, from its buttons to the repainting of the racers. Both buttons
 * lead to SwitchColor, the advert one only after the advert was watched; it draws a colour, writes
 * it to the save, dresses the player, plays the effect, refreshes buttons and shop cells, and then
 * recolours clashing opponents. The saved team skin is the shared state behind this: the random
 * draw leaves out whatever it names. Show and Hide share the hide_ handle, which is nonzero while
 * a delayed hide is pending.
 */
#include "shop/color_switch.h"

#include <vector>

#include "config/orvo_game_config.h"
#include "effects/game_effect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/sequence/task.h"
#include "platform/services/game_services.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_selectable.h"
#include "racers/inventory_item.h"
#include "racers/opponent.h"
#include "racers/pawn_char_skin.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/menu_screen.h"
#include "screens/ui_random.h"
#include "screens/watch_ad_button.h"
#include "shop/shop_item.h"
#include "shop/shop_screen.h"
#include "shop/shop_tab.h"

namespace zeno {
namespace {

// The colours other than the one the player wears, which is the first one when the saved name
// names none.
std::vector<const Template*> OtherTeamSkins() {
  // Skins are compared by address, which works because the worn one is looked up in the same list.
  std::vector<const Template*> others;
  const ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return others;
  const Template* worn = Var::GetTeamSkinByName(Var::gameSaveData.teamSkin);
  for (const Template* skin : resources->teamSkins)
    if (skin && skin != worn) others.push_back(skin);
  return others;
}

void ClickFeedback() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

}  // namespace

const Template* ColorSwitch::RandomNewTeamSkin() {
  const std::vector<const Template*> others = OtherTeamSkins();
  if (others.empty()) return nullptr;
  // The pick is used directly as an index, so this relies on Range leaving out its upper bound.
  const int pick = UiRandom().Range(0, static_cast<int>(others.size()));
  return others[static_cast<size_t>(pick)];
}

bool ColorSwitch::CanSwitch() {
  return !OtherTeamSkins().empty();
}

bool ColorSwitch::SwitchableRider() {
  // A rider without an inventory item counts as switchable.
  const InventoryItem* rider =
      InventoryItem::Of(CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName));
  return rider == nullptr || rider->collectionType != InventoryItem::CollectionType::Zenonauts;
}

void ColorSwitch::OnFirstFrame() {
  RefreshSwitch();
}

// The handle has to be cleared here: left nonzero, it would make Hide return at once the next time
// the switch is open.
void ColorSwitch::OnDisabled() {
  // The shop closing stops the hide with everything else the switch runs.
  hide_ = 0;
}

// After RefreshRotationCount the default values wobble the switch at about 5, 10 and 15 seconds,
// then it rests until the count is reset.
void ColorSwitch::OnLateFrame() {
  if (currentRotations >= colorSwitchRotations) return;
  currentCooldown -= Time::deltaTime();
  if (currentCooldown <= 0) Rotate();
}

void ColorSwitch::RefreshRotationCount() {
  currentRotations = 0;
  currentCooldown = colorSwitchRotationCooldown;
}

// Also called by SwitchColor, so a colour change uses up one of the wobbles and restarts the wait
// for the next.
void ColorSwitch::Rotate() {
  if (UiAnimator* a = animator.get()) a->SetTrigger(ROTATE);
  currentCooldown = colorSwitchRotationCooldown;
  ++currentRotations;
}

// --- showing and hiding

void ColorSwitch::Show() {
  // A hide still under way would take the switch away after it was shown again.
  StopSequence(hide_);
  hide_ = 0;
  // With a single team colour there is nothing to switch to.
  if (!CanSwitch()) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (UiAnimator* a = animator.get()) a->SetTrigger(SHOW);
}

void ColorSwitch::Hide() {
  // A repeated call during a hide is ignored, so the wait is not started over.
  if (hide_ != 0 || !gameObject().activeSelf()) return;
  if (UiAnimator* a = animator.get()) {
    // Triggers still waiting are withdrawn so that they cannot play after the hide.
    a->ResetTrigger(ROTATE);
    a->ResetTrigger(SHOW);
    a->SetTrigger(HIDE);
  }
  hide_ = StartSequence(HideLater());
}

// Keeps the object active while the clip plays and only then switches it off. Show stops this
// sequence, and the handle is cleared here so that hiding() turns false and a later Hide can
// start.
Task ColorSwitch::HideLater() {
  co_await Wait::Seconds(HIDE_SECONDS);
  hide_ = 0;
  gameObject().SetActive(false);
}

// --- switching

void ColorSwitch::RefreshSwitch() {
  // With a limit of 3, counts 0, 1 and 2 are free and the fourth switch needs an advert. Just one
  // of the two buttons is shown at a time.
  const bool free = Var::gameSaveData.colorSwitchCount < OrvoGameConfig::Current().freeColorSwitchCount;
  if (UiButton* button = freeButton.get()) button->gameObject().SetActive(free);
  if (WatchAdButton* button = watchAdButton.get()) {
    button->gameObject().SetActive(!free);
    if (!free) button->CheckAd(false);
  }
  // The cells' models wear the player's colour, in the tabs not open too.
  const ShopScreen* shop = MenuScreen::GetMenuScreen<ShopScreen>();
  if (shop == nullptr) return;
  const Template* teamSkin = Var::GetTeamSkinByName(Var::gameSaveData.teamSkin);
  for (const Ref<ShopTab>& tab : shop->shopTabs)
    if (const ShopTab* t = tab.get())
      for (const Ref<ShopItem>& cell : t->generatedItems)
        if (ShopItem* c = cell.get()) c->SetTeamSkin(teamSkin);
}

void ColorSwitch::FreeColorSwitch() {
  ClickFeedback();
  SwitchColor();
}

void ColorSwitch::WatchAdColorSwitch() {
  ClickFeedback();
  // The callback holds a Ref and checks it, as the switch may be gone when the advert ends.
  GameServices::Current().ShowRewarded(PLACEMENT, [self = Ref<ColorSwitch>(this)](bool watched) {
    ColorSwitch* live = self.get();
    if (live == nullptr) return;
    // A watched advert reaches CheckAd through SwitchColor and RefreshSwitch; an unfinished one
    // has to ask for it directly below.
    if (watched) {
      live->SwitchColor();
      return;
    }
    if (WatchAdButton* button = live->watchAdButton.get()) button->CheckAd(false);
  });
}

void ColorSwitch::SwitchColor() {
  // The wobble and sound come before the draw, so a press gets a response even when there is no
  // other colour; in that case nothing is counted or saved.
  Rotate();
  context().Get<RaceSoundRequests>().PlaySound("colorChange", {}, false);
  const Template* newSkin = RandomNewTeamSkin();
  if (newSkin == nullptr) return;
  Var::GameSaveData& save = Var::gameSaveData;
  // Must be written before the opponents are handled: RandomNewTeamSkin excludes the saved colour,
  // so from here on it cannot hand them the player's new one.
  save.teamSkin = newSkin->name();
  if (Player* player = The::player.get()) player->SetTeamSkin(newSkin);
  PlayEffect(newSkin);
  // Counted before RefreshSwitch, which reads the count to choose the button for the next switch.
  // Switches paid with an advert count too.
  ++save.colorSwitchCount;
  RefreshSwitch();
  // The player's colour stays the player's own.
  if (RaceLogic* race = The::raceLogic.get())
    for (Opponent* opponent : race->opponents)
      if (opponent && opponent->teamSkin == newSkin) opponent->SetTeamSkin(RandomNewTeamSkin());
  // One save covers both the new colour and the count.
  save.Save();
}

// The caller must pass a skin that is not null, as it is read below without a check.
void ColorSwitch::PlayEffect(const Template* teamSkin) {
  const Player* player = The::player.get();
  const ResourceManager* resources = The::resources.get();
  if (player == nullptr) return;
  // An effect that no longer exists reads as null and is made anew; otherwise the old one is moved
  // to where the player stands now.
  GameObject* effect = colorSwitchEffect.get();
  if (effect == nullptr) {
    const Template* look = resources ? resources->effects.colorChange : nullptr;
    if (look == nullptr || !look->valid()) return;
    effect = &look->Instantiate(player->transform().position(), glm::quat(1, 0, 0, 0), nullptr);
    colorSwitchEffect = effect;
  } else {
    effect->transform().SetPosition(player->transform().position());
    if (!effect->activeSelf()) effect->SetActive(true);
  }
  GameEffect* particles = effect->GetComponent<GameEffect>();
  if (particles == nullptr) return;
  particles->ForcePlayAllParticleSystems();
  if (const auto* colour = teamSkin->record<TeamSkin>()) particles->SetParticleColor(colour->color);
}

}  // namespace zeno
