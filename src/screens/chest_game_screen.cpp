/*
 * Runs the chest game from intro to exit: keys are spent on chests, an opened chest draws a prize,
 * and adverts can refill the keys. Open resets the state, seeds the screen's own generator and
 * prepares the draw; timed coroutines then show the stages, and button handlers move from one to
 * the next. keyCount, canOpenChests, leaving and the shown state of the buttons are the shared
 * gates that decide which taps count. Ordinary prizes pass through PrizeSequence and FlyCurrency,
 * while a main prize passes through BigRewardSequence and waits for ClaimSequence. Leave saves and
 * restarts the scene.
 */
#include "screens/chest_game_screen.h"

#include <algorithm>
#include <cmath>

#include "config/orvo_game_config.h"
#include "inventory/inventory.h"
#include "localization/orvo_localized_text.h"
#include "platform/log/log.h"
#include "platform/math/number_suffix.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "racers/inventory_item.h"
#include "racers/player.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "screens/key_indicator.h"
#include "screens/keys_ui.h"
#include "screens/watch_ad_button.h"
#include "session/game_logic.h"
#include "session/var_rules.h"
#include "startup/zeno_rally_initializer.h"

namespace zeno {
namespace {

void Sound(const Component& from, const char* group) {
  from.Service<RaceSoundRequests>().PlaySound(group, {}, false);
}

void Trigger(const Ref<UiAnimator>& animator, const char* trigger) {
  if (UiAnimator* a = animator.get()) a->SetTrigger(trigger);
}

void Click() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
}

// A flight of currency waiting to start. Should the scene go first, the amount is credited and
// saved as the coroutine's frame is destroyed, so a reward is never lost.
class PendingCredit {
 public:
  PendingCredit(CurrencyType type, double amount) : type_(type), amount_(amount) {}
  PendingCredit(const PendingCredit&) = delete;
  PendingCredit& operator=(const PendingCredit&) = delete;
  // An early co_return of the owning coroutine runs this too, so it also pays when no flight could
  // be started.
  ~PendingCredit() {
    if (amount_ <= 0) return;
    Var::gameSaveData.AddCurrency(type_, amount_);
    Var::gameSaveData.Save();
  }
  // Call this straight after handing the amount over, with no co_await between, or the frame could
  // be destroyed in the gap and the amount paid twice.
  void Done() { amount_ = 0; }

 private:
  CurrencyType type_;
  double amount_;
};

std::uint32_t SeedFrom(const RandomStream::State& state) {
  // Mixes the shared generator's state without drawing from it.
  std::uint32_t h = 0x9e3779b9u;
  for (std::uint32_t word : {state.x, state.y, state.z, state.w}) {
    // Unsigned arithmetic wraps, so overflow is well defined here. Each step folds in the previous
    // h, which makes the order of the words matter.
    h ^= word + 0x7f4a7c15u + (h << 6) + (h >> 2);
  }
  return h;
}

// A prize can sit in either list and the name does not say which, so both are searched.
bool Owned(const std::string& name) {
  const Var::GameSaveData& save = Var::gameSaveData;
  return std::find(save.unlockedCharSkins.begin(), save.unlockedCharSkins.end(), name) !=
             save.unlockedCharSkins.end() ||
         std::find(save.unlockedVehicles.begin(), save.unlockedVehicles.end(), name) !=
             save.unlockedVehicles.end();
}

}  // namespace

// ---------------------------------------------------------------- one chest

void ChestButton::OpenChestButton() {
  if (ChestGameScreen* s = screen.get()) s->OpenChest(*this);
}

void ChestButton::ResetChest() {
  opened = false;
  amount = 0;
  prize = ChestPrizeType::Coins;
  // The lid, lock, glow and prize have animators of their own below this object. Without rewinding
  // them, a chest opened earlier would come back with its lid raised and its lock faded.
  for (UiAnimator* a : gameObject().GetComponentsInChildren<UiAnimator>(true))
    a->Rebind();
  if (UiRect* g = glow.get()) g->gameObject().SetActive(false);
  if (UiRect* p = prizeObject.get()) p->gameObject().SetActive(false);
  if (UiRect* c = rewards.currency.get()) c->gameObject().SetActive(false);
  if (UiRect* b = rewards.bestItemPreview.get()) b->gameObject().SetActive(false);
  if (UiAnimator* n = needKeyAnimator.get()) n->gameObject().SetActive(false);
}

// Keeps the exact amount but prints the shortened form. Types other than Gems get the coin icon.
// Nothing is credited here; that is left to the callers.
void ChestButton::ShowCurrency(ChestPrizeType type, double shownAmount) {
  amount = shownAmount;
  for (const Ref<UiImage>& icon : currencyIcons)
    if (UiImage* i = icon.get()) i->icon = type == ChestPrizeType::Gems ? UiIcon::Gem : UiIcon::Coin;
  if (UiRect* c = rewards.currency.get()) c->gameObject().SetActive(true);
  if (UiText* t = rewards.currencyAmount.get()) t->SetText(GetNumberWithSuffix(shownAmount));
}

// ---------------------------------------------------------------- opening

void ChestGameScreen::Open(bool useAnimation, bool setPreviousMenu) {
  MenuScreen::Open(useAnimation, setPreviousMenu);
  if (GameUI* ui = The::gameUI.get())
    if (KeysUI* keys = ui->keys.get()) keys->Hide(false);
  // The saved keys are spent on entry, and the Save in BuildPrizeBag below writes this zero. From
  // here on the screen counts with its own keyCount.
  Var::gameSaveData.keyCount = 0;

  leaving = false;
  coinsWon = 0;
  gemsWon = 0;
  coinsWonAmount = 0;
  mainPrizeWon.clear();
  firstAdWatched = false;
  secondAdWatched = false;
  canOpenChests = false;
  keyCount = ChestPrizeDraw::KEYS_PER_TRY;
  // A fresh draw also drops the adsWatched count of an earlier visit.
  draw = ChestPrizeDraw();
  for (const Ref<ChestButton>& c : chestButtons)
    if (ChestButton* chest = c.get()) {
      chest->screen = this;
      chest->ResetChest();
    }
  if (Player* player = The::player.get())
    if (GameObject* particles = player->victoryParticles.get()) particles->SetActive(false);

  SetShown(chooseChest, false);
  SetShown(continueButton.get(), false);
  SetShown(moreKeysButton.get(), false);
  SetShown(noThanksButton.get(), false);
  SetShown(getRewardButton.get(), false);
  SetShown(claimButton.get(), false);
  SetShown(bigReward, false);
  SetShown(introScreen, true);
  if (UiAnimator* t = tooltipAnimator.get()) t->gameObject().SetActive(false);
  // The close trigger of an earlier visit popped the intro out, so its animator is rewound.
  if (UiAnimator* a = introAnimator.get()) a->Rebind();
  for (const Ref<KeyIndicator>& k : keyIndicators)
    if (KeyIndicator* key = k.get()) key->SetInstaInactive(true);
  for (const Ref<KeyIndicator>& k : introScreenKeyIndicators)
    if (KeyIndicator* key = k.get()) key->SetInstaInactive(false);
  if (UiText* t = keysLeftText.get()) t->SetText("");

  // Seeding has to come before DrawTries, which takes its numbers from random_.
  random_.InitState(SeedFrom(Random::shared().state()));
  BuildPrizeBag();
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  ChestPrizeDraw::Chances chances;
  chances.rewardFirstTry = config.chestRewardChanceFirstTry;
  chances.rewardSecondTry = config.chestRewardChanceSecondTry;
  chances.gemsFirstTry = config.chestGameGemsChanceFirstTry;
  chances.gemsSecondTry = config.chestGameGemsChanceSecondTry;
  draw.DrawTries(chances, Var::gameSaveData.chestGameFirstPlay, random_);
  StartSequence(IntroSequence());
}

// Picks the main prize by rotation, not by chance: chestGamesPlayed indexes the prizes not yet
// owned. With none left, skinToWin stays null and the coin pouch is the main prize.
void ChestGameScreen::BuildPrizeBag() {
  skinToWin = nullptr;
  skinIsVehicle = false;
  const ResourceManager* resources = The::resources.get();
  std::vector<const Template*> candidates;
  if (resources)
    for (const Template* item : resources->chestGamePrizes)
      if (item && !Owned(item->name())) candidates.push_back(item);
  Var::GameSaveData& save = Var::gameSaveData;
  if (!candidates.empty()) {
    const int n = static_cast<int>(candidates.size());
    // The double modulo keeps the index within 0 to n - 1 even for a negative count. With n = 4, a
    // count of 6 gives 2, and a count of -1 gives (-1 + 4) % 4 = 3.
    const int index = ((save.chestGamesPlayed % n) + n) % n;
    skinToWin = candidates[static_cast<std::size_t>(index)];
    // resources cannot be null here, because candidates is filled only from it.
    skinIsVehicle = ResourceManager::FindByName(resources->allSkins, skinToWin->name()) != nullptr;
  }
  // Counted and saved on entry, so quitting midway still moves the rotation on.
  save.chestGamesPlayed += 1;
  save.Save();
  draw.BuildBag(skinToWin != nullptr);
  if (UiText* t = bestRewardName.get())
    t->SetText(skinToWin ? skinToWin->name() : GetNumberWithSuffix(BigCoinAmount()) + " COIN");
  if (UiImage* icon = bestRewardIcon.get()) icon->icon = skinToWin ? UiIcon::Trophy : UiIcon::Coin;
  currentAmount = ZenoRallyInitializer::randomCurrency;
  if (currentAmount.empty())
    log::Error("chest game: no coin amounts in the game data; chests hold {} coins", FALLBACK_COIN_AMOUNT);
}

void ChestGameScreen::Close(bool useAnimation) {
  MenuScreen::Close(useAnimation);
  for (const Ref<ChestButton>& c : chestButtons)
    if (ChestButton* chest = c.get())
      if (UiRect* o = chest->chestObject.get()) o->gameObject().SetActive(false);
  // A grid that is still appearing would switch the hidden chests on again.
  StopSequence(gridAppear_);
  StopChestAttention();
}

void ChestGameScreen::SetShown(const Ref<UiRect>& rect, bool shown) {
  if (UiRect* r = rect.get()) r->gameObject().SetActive(shown);
}

void ChestGameScreen::SetShown(UiButton* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// With three keys and a keyDelay of 0.1, they light up at 0.85, 0.95 and 1.05 seconds, and the
// button follows at 1.25.
Task ChestGameScreen::IntroSequence() {
  co_await Wait::Seconds(0.85);
  for (std::size_t i = 0; i < introScreenKeyIndicators.size(); ++i) {
    if (i > 0) co_await Wait::Seconds(keyDelay);
    if (KeyIndicator* key = introScreenKeyIndicators[i].get()) {
      key->SetActive();
      key->Collect();
    }
  }
  co_await Wait::Seconds(0.2);
  SetShown(getRewardButton.get(), true);
}

void ChestGameScreen::GetRewardButton() {
  if (!open || leaving) return;
  UiButton* start = getRewardButton.get();
  // The shown state of the button is the guard: it is hidden before the sequence starts, so a
  // second tap ends here.
  if (!start || !start->gameObject().activeSelf()) return;
  Click();
  SetShown(start, false);
  StartSequence(OpenSequence());
}

Task ChestGameScreen::OpenSequence() {
  // Chests start hidden so that GridAppear can land them one by one.
  for (const Ref<ChestButton>& c : chestButtons)
    if (ChestButton* chest = c.get())
      if (UiRect* o = chest->chestObject.get()) o->gameObject().SetActive(false);
  if (UiAnimator* t = tooltipAnimator.get()) t->gameObject().SetActive(false);
  Trigger(introAnimator, INTRO_SCREEN_CLOSE_TRIGGER);
  Sound(*this, "awaySwish");
  co_await Wait::Seconds(1.05);
  if (UiRect* g = grid.get())
    if (auto* a = g->gameObject().GetComponent<UiAnimator>()) a->SetTrigger(INTRO_TRIGGER);
  co_await Wait::Seconds(0.25);
  // This comes 1.3 seconds after the close trigger, when the 0.35 second close clip is over.
  SetShown(introScreen, false);
  Sound(*this, "chestGridAppear");
  StopSequence(gridAppear_);
  gridAppear_ = StartSequence(GridAppear());
}

// With nine chests, the first lands at 0.1 seconds and the last at 0.5. The main prize label
// follows at 0.85, taps count from 1.35, and the finger and the nudging start at 1.85.
Task ChestGameScreen::GridAppear() {
  canOpenChests = false;
  SetShown(bestRewardPreview, false);
  co_await Wait::Seconds(0.1);
  for (std::size_t i = 0; i < chestButtons.size(); ++i) {
    if (i > 0) co_await Wait::Seconds(0.05);
    ChestButton* chest = chestButtons[i].get();
    if (!chest) continue;
    if (UiRect* o = chest->chestObject.get()) o->gameObject().SetActive(true);
    Trigger(chest->chestAnimator, "Land");
    Sound(*this, "chestLand");
  }
  co_await Wait::Seconds(0.35);
  SetShown(bestRewardPreview, true);
  if (UiRect* best = bestRewardPreview.get())
    if (auto* a = best->gameObject().GetComponent<UiAnimator>()) a->SetTrigger("Appear");
  Sound(*this, "fastSwish");
  co_await Wait::Seconds(0.5);
  canOpenChests = true;
  co_await Wait::Seconds(0.5);
  if (UiAnimator* t = tooltipAnimator.get()) {
    t->gameObject().SetActive(true);
    t->SetBool("Bob", true);
  }
  SetShown(chooseChest, true);
  StartChestAttention();
}

// ---------------------------------------------------------------- chests

void ChestGameScreen::StartChestAttention() {
  if (attentionRunning_) return;
  attention_ = StartSequence(ChestAttention());
}

// A stopped coroutine does not reach its last line, so the flag is cleared by hand. Left set, it
// would make StartChestAttention return early.
void ChestGameScreen::StopChestAttention() {
  StopSequence(attention_);
  attention_ = 0;
  attentionRunning_ = false;
}

// A pass over nine closed chests takes 0.9 seconds, followed by a rest of 4 seconds. keyCount is
// looked at only between passes, which is why OpenChest stops the sequence itself.
Task ChestGameScreen::ChestAttention() {
  attentionRunning_ = true;
  while (keyCount > 0) {
    for (const Ref<ChestButton>& c : chestButtons) {
      ChestButton* chest = c.get();
      if (!chest || chest->opened) continue;
      Trigger(chest->chestAnimator, ChestButton::ATTENTION_TRIGGER);
      Sound(*this, "chestAttention");
      co_await Wait::Seconds(0.1);
    }
    co_await Wait::Seconds(4);
  }
  attentionRunning_ = false;
}

void ChestGameScreen::OpenChest(ChestButton& chest) {
  if (chest.opened || !canOpenChests || !open || leaving) return;
  // The chest is not marked as opened here, so it can still be opened once an advert has refilled
  // the keys.
  if (keyCount <= 0) {
    StartSequence(ResistSequence(&chest));
    return;
  }
  StopChestAttention();
  Click();
  Sound(*this, "openChest");
  // Marked before the sequence starts, so a second tap on this chest cannot spend another key.
  chest.opened = true;
  Trigger(chest.chestAnimator, ChestButton::OPEN_TRIGGER);
  StartSequence(PrizeSequence(&chest));
}

Task ChestGameScreen::ResistSequence(Ref<ChestButton> chest) {
  if (ChestButton* c = chest.get()) Trigger(c->chestAnimator, ChestButton::RESIST_TRIGGER);
  co_await Wait::Seconds(0.2);
  if (ChestButton* c = chest.get())
    if (UiAnimator* need = c->needKeyAnimator.get()) {
      need->gameObject().SetActive(true);
      need->SetTrigger(ChestButton::POP_TRIGGER);
    }
  co_await Wait::Seconds(0.2);
  Trigger(moreKeysButtonAnimator, ATTENTION_TRIGGER);
  Sound(*this, "chestNoKeys");
}

Task ChestGameScreen::PrizeSequence(Ref<ChestButton> chestRef) {
  // Keys go out from the last indicator to the first: from three keys the count drops to 2 and the
  // indicator at index 2 turns off. The bounds check covers a row with fewer indicators than keys.
  keyCount -= 1;
  if (keyCount >= 0 && static_cast<std::size_t>(keyCount) < keyIndicators.size())
    if (KeyIndicator* key = keyIndicators[static_cast<std::size_t>(keyCount)].get()) key->SetInactive();
  if (UiText* t = keysLeftText.get())
    t->SetText(OrvoLocalizedText::GetLocalizedValue("keysLeft", std::to_string(keyCount)));
  // Fixed before the wait, because another chest may be tapped during it and lower keyCount. Two
  // quick taps with two keys left give false and then true, so just one of them brings up the end
  // buttons.
  const bool last = keyCount <= 0;
  co_await Wait::Seconds(0.667);
  ChestButton* chest = chestRef.get();
  if (!chest) co_return;
  if (UiRect* p = chest->prizeObject.get()) p->gameObject().SetActive(true);
  Trigger(chest->prizeAnimator, "Appear");
  const ChestPrizeDraw::Outcome outcome = draw.OpenChest(last, random_);
  if (outcome.clearFirstPlay) Var::gameSaveData.chestGameFirstPlay = false;
  chest->prize = outcome.prize;
  switch (outcome.prize) {
    case ChestPrizeType::Coins:
      GiveCoins(*chest);
      break;
    case ChestPrizeType::Gems:
      GiveGems(*chest);
      break;
    case ChestPrizeType::Skin:
    case ChestPrizeType::BigCurrency:
      GiveMainPrize(*chest, outcome.prize);
      StopSequence(endButtons_);
      StartSequence(BigRewardSequence(outcome.prize));
      // A main prize leaves here even on the last key; ClaimSequence brings up the end buttons
      // after the claim.
      co_return;
  }
  if (last) {
    StopSequence(endButtons_);
    // The id is kept so that a watched advert or a claim can stop buttons that are still pending.
    endButtons_ = StartSequence(ShowEndScreenButtons(false));
    SetShown(chooseChest, false);
  }
}

// Splits the payout. Of 62.5 coins, 0.5 is credited at once and 62 fly to the counter, while the
// chest and coinsWon take the full 62.5.
void ChestGameScreen::GiveCoins(ChestButton& chest) {
  int base = FALLBACK_COIN_AMOUNT;
  if (!currentAmount.empty())
    base = currentAmount[static_cast<std::size_t>(random_.Range(0, static_cast<int>(currentAmount.size())))];
  const double coins = ChestPrizeDraw::CoinAmount(base, Var::gameSaveData.flipRewardUpgradeLevel);
  const double whole = std::floor(coins);
  chest.ShowCurrency(ChestPrizeType::Coins, coins);
  if (coins > whole) Var::gameSaveData.AddCurrency(CurrencyType::Coins, coins - whole);
  coinsWon += coins;
  StartSequence(FlyCurrency(&chest, CurrencyType::Coins, whole));
}

void ChestGameScreen::GiveGems(ChestButton& chest) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  const int gems = ChestPrizeDraw::GemAmount(config.chestGameMinGems, config.chestGameMaxGems, random_);
  chest.ShowCurrency(ChestPrizeType::Gems, gems);
  gemsWon += gems;
  StartSequence(FlyCurrency(&chest, CurrencyType::Gems, gems));
}

Task ChestGameScreen::FlyCurrency(Ref<ChestButton> chest, CurrencyType type, double whole) {
  PendingCredit pending(type, whole);
  co_await Wait::Seconds(0.3);
  glm::vec2 from(0);
  if (ChestButton* c = chest.get())
    if (UiRect* r = c->gameObject().GetComponent<UiRect>()) from = r->CanvasCenter();
  GameUI* ui = The::gameUI.get();
  CurrencyUI* currency = ui ? ui->currency.get() : nullptr;
  // Without a currency display the coroutine simply ends, and the destructor of pending credits
  // the amount.
  if (!currency || whole <= 0) co_return;
  currency->PlayCurrencyAnimation(type, whole, glm::vec3(from, 0), false, -60, true);
  pending.Done();
}

// A skin is recorded here at once. The coins of the pouch are set in BigRewardSequence and paid in
// ClaimSequence.
void ChestGameScreen::GiveMainPrize(ChestButton& chest, ChestPrizeType prize) {
  canOpenChests = false;
  if (UiRect* preview = chest.rewards.bestItemPreview.get()) preview->gameObject().SetActive(true);
  for (UiImage* icon : chest.rewards.bestItemPreview
                           ? chest.rewards.bestItemPreview->gameObject().GetComponentsInChildren<UiImage>()
                           : std::vector<UiImage*>{})
    if (icon->shape == UiImage::Shape::Icon)
      icon->icon = prize == ChestPrizeType::Skin ? UiIcon::Trophy : UiIcon::Coin;
  if (UiText* name = chest.rewards.bestItemName.get())
    name->SetText(prize == ChestPrizeType::Skin && skinToWin ? skinToWin->name() : "");
  mainPrizeWon = prize == ChestPrizeType::Skin && skinToWin ? skinToWin->name() : "BigCurrency";
  // Restarts the rotation, so the next game picks the first prize not yet owned.
  Var::gameSaveData.chestGamesPlayed = 0;
  // Owned from the moment it shows, so leaving the game now keeps it.
  if (prize == ChestPrizeType::Skin) UnlockSkin();
  Var::gameSaveData.Save();
}

Task ChestGameScreen::BigRewardSequence(ChestPrizeType prize) {
  canOpenChests = false;
  co_await Wait::Seconds(0.5);
  canOpenChests = true;
  SetShown(bigReward, true);
  Trigger(bigRewardAnimator, MenuScreen::OPEN_TRIGGER);
  Sound(*this, "chestGameGetBigReward");
  const bool skin = prize == ChestPrizeType::Skin && skinToWin;
  if (UiText* header = bigRewardHeader.get()) header->gameObject().SetActive(skin);
  SetShown(bigRewardCurrency, !skin);
  SetShown(bigRewardPreview, skin);
  if (UiText* name = bigRewardPreviewName.get()) name->SetText(skin ? skinToWin->name() : "");
  if (!skin) {
    // A positive coinsWonAmount tells ClaimSequence that there are coins to pay; for a skin it
    // stays 0.
    coinsWonAmount = BigCoinAmount();
    if (UiText* t = bigRewardCurrencyText.get()) t->SetText(GetNumberWithSuffix(coinsWonAmount));
  }
  SetShown(claimButton.get(), true);
}

// A base of 1000 with a bonus of 0.25 gives 1250, and a negative result becomes 0. The preview
// label and the payout both use this, so they agree while the bonus stays the same.
double ChestGameScreen::BigCoinAmount() {
  const double amount = OrvoGameConfig::Current().bigRewardCurrency *
                        (1.0 + static_cast<double>(Var::GetUpgradeValue(UpgradeType::CoinBonus)));
  return amount > 0 ? amount : 0;
}

void ChestGameScreen::UnlockSkin() {
  if (!skinToWin) return;
  const InventoryItem* prize = InventoryItem::Of(skinToWin);
  if (!prize) return;
  Inventory::Record(*prize, Var::gameSaveData);
  Var::gameSaveData.Save();
}

void ChestGameScreen::ClaimRewardButton() {
  UiButton* claim = claimButton.get();
  if (!claim || !claim->gameObject().activeSelf()) return;
  SetShown(claim, false);
  Click();
  StartSequence(ClaimSequence());
}

Task ChestGameScreen::ClaimSequence() {
  if (coinsWonAmount > 0) {
    const double amount = coinsWonAmount;
    // Zeroed before the payout, so the same pouch cannot be paid again.
    coinsWonAmount = 0;
    const double whole = std::floor(amount);
    coinsWon += amount;
    if (amount > whole) Var::gameSaveData.AddCurrency(CurrencyType::Coins, amount - whole);
    glm::vec2 from(0);
    if (UiRect* pouch = bigRewardCurrency.get()) from = pouch->CanvasCenter();
    GameUI* ui = The::gameUI.get();
    if (CurrencyUI* currency = ui ? ui->currency.get() : nullptr)
      currency->PlayCurrencyAnimation(CurrencyType::Coins, whole, glm::vec3(from, 0), false, -60, true);
    else
      GameLogic::AddCurrency(CurrencyType::Coins, whole, false, true);
    // Larger heaps get a longer wait, up to a cap: 10 coins wait 2.35 seconds, and 40 or more wait
    // 3.4.
    co_await Wait::Seconds(2 + 0.035 * std::min(whole, 40.0));
  }
  Trigger(bigRewardAnimator, BIG_REWARD_CLOSE_TRIGGER);
  // Equals the length of the panel's close clip, so the panel is switched off once it has popped
  // out.
  co_await Wait::Seconds(0.2);
  SetShown(bigReward, false);
  canOpenChests = true;
  // With keys left the try goes on. Otherwise the end buttons come up without the 2.5 second
  // pause, as the claim has already given time to look.
  if (keyCount > 0) {
    StopSequence(endButtons_);
    StartChestAttention();
  } else {
    StopSequence(endButtons_);
    endButtons_ = StartSequence(ShowEndScreenButtons(true));
    SetShown(chooseChest, false);
  }
}

// Empty references count as neither opened nor closed, so this and ClosedChests can add up to less
// than the size of chestButtons.
int ChestGameScreen::OpenedChests() const {
  return static_cast<int>(std::count_if(chestButtons.begin(), chestButtons.end(),
                                        [](const Ref<ChestButton>& c) { return c.get() && c->opened; }));
}

int ChestGameScreen::ClosedChests() const {
  return static_cast<int>(std::count_if(chestButtons.begin(), chestButtons.end(),
                                        [](const Ref<ChestButton>& c) { return c.get() && !c->opened; }));
}

bool ChestGameScreen::bigRewardShown() const {
  const UiRect* panel = bigReward.get();
  return panel && panel->gameObject().activeSelf();
}

// ---------------------------------------------------------------- the end

Task ChestGameScreen::ShowEndScreenButtons(bool afterClaim) {
  SetShown(moreKeysButton.get(), false);
  SetShown(noThanksButton.get(), false);
  SetShown(continueButton.get(), false);
  if (!afterClaim) co_await Wait::Seconds(2.5);
  // With nine chests and three keys, the first try leaves 6 closed and the second leaves 3, so
  // more keys are offered both times. The third leaves none, and the continue button appears.
  if (ClosedChests() > 0 && !secondAdWatched) {
    SetShown(moreKeysButton.get(), true);
    co_await Wait::Seconds(std::max(0.0f, OrvoGameConfig::Current().noThanksButtonTimeout));
    SetShown(noThanksButton.get(), true);
  } else {
    if (UiAnimator* t = tooltipAnimator.get()) t->gameObject().SetActive(false);
    SetShown(continueButton.get(), true);
  }
}

void ChestGameScreen::MoreKeysAdButton() {
  WatchAdButton* button = moreKeysButton.get();
  if (!button || !button->gameObject().activeSelf() || !button->interactable || leaving) return;
  Click();
  // One advert at a time: the button waits again if this one does not pay.
  button->interactable = false;
  // The answer may arrive after the screen has closed or gone, so the callback holds a Ref and
  // checks open first.
  Ref<ChestGameScreen> self(this);
  GameServices::Current().ShowRewarded(MORE_KEYS_PLACEMENT, [self](bool watched) {
    ChestGameScreen* screen = self.get();
    if (!screen || !screen->open) return;
    WatchAdButton* b = screen->moreKeysButton.get();
    if (!watched) {
      if (b) b->CheckAd(false);
      return;
    }
    // A timer still running in ShowEndScreenButtons would otherwise bring up the no-thanks button
    // after the refill.
    screen->StopSequence(screen->endButtons_);
    if (!screen->firstAdWatched) {
      screen->firstAdWatched = true;
    } else {
      screen->secondAdWatched = true;
    }
    screen->draw.adsWatched = screen->secondAdWatched ? 2 : 1;
    // Refilled before StartChestAttention, whose loop ends at once when there are no keys.
    screen->keyCount = ChestPrizeDraw::KEYS_PER_TRY;
    screen->StartSequence(screen->ShowKeys());
    screen->SetShown(b, false);
    screen->SetShown(screen->noThanksButton.get(), false);
    screen->SetShown(screen->chooseChest, true);
    if (UiText* t = screen->keysLeftText.get()) t->SetText("");
    screen->StartChestAttention();
  });
}

Task ChestGameScreen::ShowKeys() {
  for (std::size_t i = 0; i < keyIndicators.size(); ++i) {
    if (i > 0) co_await Wait::Seconds(keyDelay);
    if (KeyIndicator* key = keyIndicators[i].get()) {
      key->SetActive();
      key->Collect();
    }
  }
}

void ChestGameScreen::ContinueButton() {
  UiButton* b = continueButton.get();
  if (!b || !b->gameObject().activeSelf()) return;
  Leave();
}

void ChestGameScreen::NoThanksButton() {
  UiButton* b = noThanksButton.get();
  if (!b || !b->gameObject().activeSelf()) return;
  SetShown(moreKeysButton.get(), false);
  SetShown(b, false);
  Leave();
}

void ChestGameScreen::Leave() {
  if (leaving) return;
  // Set first, so the continue and no-thanks buttons can leave only once between them. Chest taps
  // and advert requests are refused from here on.
  leaving = true;
  Click();
  canOpenChests = false;
  Var::gameSaveData.Save();
  if (GameLogic* logic = The::gameLogic.get()) logic->RestartScene(0.75f);
  GameServices::Current().ShowInterstitial(CONTINUE_PLACEMENT);
}

}  // namespace zeno
