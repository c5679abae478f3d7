/*
 * Shows the coin, gem and bonus counters and animates money flying into them.
 * PlayCurrencyAnimation splits a gain into icons worth one unit each plus a delayed rest, and all
 * of them draw on one shared Payout through Credit. The balance thus rises as icons land, while
 * SettlePendingPayouts can pay the remainder at any moment. Payout sequences run on the game state
 * object when it is active, so they can outlive this component and look it up again through a Ref
 * after waiting.
 */
#include "screens/currency_ui.h"

#include <numbers>

#include "platform/math/number_suffix.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/ui_random.h"
#include "session/game_logic.h"
#include "session/var_rules.h"

namespace zeno {

// One saved gain, shared by the sequences that pay it out and by the live list. The remaining
// amount is the single record of what is still owed.
struct CurrencyUI::Payout {
  CurrencyType type = CurrencyType::Coins;
  double remaining = 0;  // units not yet credited
};

namespace {

// One list for all CurrencyUI objects, so settling from one of them also pays gains started by
// another.
std::vector<std::shared_ptr<CurrencyUI::Payout>>& LivePayouts() {
  static std::vector<std::shared_ptr<CurrencyUI::Payout>> payouts;
  return payouts;
}

UiTrack Curve(std::vector<UiKey> keys, UiEase ease) {
  UiTrack t;
  t.keys = std::move(keys);
  t.ease = ease;
  return t;
}

constexpr float ICON_SIZE = 96;

}  // namespace

CurrencyUI::CurrencyUI()
    : currencyExplosionAnimationCurve(Curve({{0, 0}, {1, 1}}, UiEase::EaseOut)),
      currencyScaleCurve(Curve({{0, 0.4f}, {0.6f, 1.25f}, {1, 1}}, UiEase::Smooth)),
      currencyFlyAnimationCurve(Curve({{0, 0}, {1, 1}}, UiEase::EaseIn)) {}

void CurrencyUI::OnFirstFrame() {
  Refresh();
}

// Pays what has not landed yet. Flights still running on the game state object then find nothing
// remaining, so their Credit calls do nothing.
void CurrencyUI::OnDestroyed() {
  SettlePendingPayouts();
}

Component& CurrencyUI::SequenceOwner() {
  // On the game state object, so the payout goes on while the display is hidden.
  if (GameLogic* logic = The::gameLogic.get(); logic && logic->gameObject().activeInHierarchy())
    return *logic;
  return *this;
}

// Reads the saved balance, which leaves out units still in flight because Credit adds them on
// landing.
void CurrencyUI::Refresh() {
  if (UiText* t = coinsText.get())
    t->SetText(GetNumberWithSuffix(Var::gameSaveData.GetCurrency(CurrencyType::Coins)));
  if (UiText* t = gemsText.get())
    t->SetText(GetNumberWithSuffix(Var::gameSaveData.GetCurrency(CurrencyType::Gems)));
}

namespace {

// The holder takes the icon along with the number; the text alone is switched when no holder is
// set.
void SetShown(const Ref<UiRect>& holder, const Ref<UiText>& text, bool shown) {
  if (UiRect* h = holder.get())
    h->gameObject().SetActive(shown);
  else if (UiText* t = text.get())
    t->gameObject().SetActive(shown);
}

}  // namespace

void CurrencyUI::ShowCoins() {
  SetShown(coinsHolder, coinsText, true);
}

void CurrencyUI::HideCoins() {
  SetShown(coinsHolder, coinsText, false);
}

void CurrencyUI::ShowGems() {
  SetShown(gemsHolder, gemsText, true);
}

void CurrencyUI::HideGems() {
  SetShown(gemsHolder, gemsText, false);
}

// Checks the holder before the text, the same order SetShown uses, so it asks about the object
// that was really switched.
bool CurrencyUI::GemsActive() const {
  if (const UiRect* h = gemsHolder.get()) return h->gameObject().activeInHierarchy();
  const UiText* t = gemsText.get();
  return t && t->gameObject().activeInHierarchy();
}

void CurrencyUI::ShowBonusCurrency() {
  HideCoins();
  HideGems();
  // A delayed hide may still be waiting from HideBonusCurrency and would switch the counter off
  // again.
  StopSequence(bonusHide_);
  if (UiRect* b = bonusCurrencyTransform.get()) b->gameObject().SetActive(true);
  UpdateBonusCurrency();
}

void CurrencyUI::HideBonusCurrency(bool useAnimation) {
  UiRect* b = bonusCurrencyTransform.get();
  if (useAnimation && b && b->gameObject().activeInHierarchy()) {
    if (UiAnimator* a = bonusCurrencyAnimator.get()) a->SetTrigger("Hide");
    StopSequence(bonusHide_);
    bonusHide_ = StartSequence(HideBonusAfter());
    return;
  }
  // The count-up may run on another object, so deactivating the counter would not stop it.
  SequenceOwner().StopSequence(bonusCountUp_);
  if (b) b->gameObject().SetActive(false);
}

Task CurrencyUI::HideBonusAfter() {
  // Gives the Hide animation a moment to play before the object goes inactive.
  co_await Wait::Seconds(0.1);
  SequenceOwner().StopSequence(bonusCountUp_);
  if (UiRect* b = bonusCurrencyTransform.get()) b->gameObject().SetActive(false);
}

// Counts on from the number now on display, so a new target in the middle of a count-up causes no
// jump.
void CurrencyUI::PlayBonusCurrencyAnimation(double newValue) {
  SequenceOwner().StopSequence(bonusCountUp_);
  bonusCountUp_ = SequenceOwner().StartSequence(BonusCountUp(actualBonusCurrencyShown_, newValue));
}

Task CurrencyUI::BonusCountUp(double from, double to) {
  Ref<CurrencyUI> self(this);
  // A target at or below the shown value is no count-up: show it at once.
  const double rate =
      std::max(0.01, static_cast<double>(Var::GetUpgradeValue(UpgradeType::CoinBonus))) * 150.0;
  // The rate is in units per second: an upgrade value of 2 gives 300, so going from 100 to 700
  // takes 2 seconds. The floor of 0.01 keeps the division away from zero.
  const double duration = (to - from) / rate;
  if (!(duration > 0)) {
    actualBonusCurrencyShown_ = to;
    UpdateBonusCurrency();
    co_return;
  }
  double t = 0;
  while (t < 1) {
    co_await Wait::NextFrame();
    // Looked up again after each wait, because the sequence may run on the game state object and
    // outlast this component.
    CurrencyUI* live = self.get();
    if (!live) co_return;
    t = std::min(1.0, t + Time::deltaTime() / duration);
    live->actualBonusCurrencyShown_ = from + (to - from) * t;
    live->UpdateBonusCurrency();
  }
}

void CurrencyUI::UpdateBonusCurrency() {
  if (UiText* t = bonusCurrencyText.get()) t->SetText(GetNumberWithSuffix(actualBonusCurrencyShown_));
  BonusCurrencyPop();
}

void CurrencyUI::BonusCurrencyPop() {
  UiText* t = bonusCurrencyText.get();
  if (!t || !t->gameObject().activeInHierarchy()) return;
  // Two pops at once would both write the scale; the new one carries on from whatever scale the
  // old one reached.
  StopSequence(bonusPopSequence_);
  bonusPopSequence_ = StartSequence(CurrencyPopAnimation(t->gameObject().GetComponent<UiRect>(), 0.15f));
}

void CurrencyUI::CurrencyPop(CurrencyType currencyType, float amount) {
  UiText* t = currencyType == CurrencyType::Gems ? gemsText.get() : coinsText.get();
  if (!t || !isActiveAndEnabled()) return;
  StopSequence(popSequence_);
  // An amount of 1 adds a tenth to the scale.
  popSequence_ = StartSequence(CurrencyPopAnimation(t->gameObject().GetComponent<UiRect>(), amount * 0.1f));
}

// Runs in passes: the first grows the text by popValue, the next has popValue 0 and returns it to
// 1. From scale 1 with 0.1 it goes to 1.1 and back, if the limit allows. A text already enlarged
// grows further from there, up to the limit, so quick gains add up.
Task CurrencyUI::CurrencyPopAnimation(Ref<UiRect> target, float popValue) {
  for (;;) {
    UiRect* rect = target.get();
    if (!rect) co_return;
    const glm::vec2 start = rect->localScale;
    glm::vec2 end = popValue > 0 ? start + glm::vec2(popValue) : glm::vec2(1);
    const float limit = Var::gameSaveData.transitionLevelActive ? BONUS_POP_LIMIT : POP_LIMIT;
    if (end.x > limit) end = glm::vec2(limit);
    if (end.x < 1) end = glm::vec2(1);
    float t = 0;
    while (t < 1) {
      co_await Wait::NextFrame();
      // The text may have been destroyed during the wait, so the pointer is fetched anew before
      // use.
      rect = target.get();
      if (!rect) co_return;
      t = std::min(1.0f, t + Time::deltaTime() / POP_TIME);
      rect->localScale = start + (end - start) * t;
    }
    // Back at normal size the animation is over; otherwise another pass shrinks it.
    if (rect->localScale.x <= 1) co_return;
    popValue = 0;
  }
}

// Without saveValue this is display only: payout stays null and nothing is credited. With it, the
// payout joins the live list before any sequence starts, so PendingPayout counts the whole gain at
// once.
void CurrencyUI::PlayCurrencyAnimation(CurrencyType currencyType, double value, glm::vec3 startPoint,
                                       bool worldSpace, float /*posZ*/, bool saveValue) {
  if (GameUI* ui = The::gameUI.get()) ui->UnhideCurrency(currencyType == CurrencyType::Gems || GemsActive());
  // Written as a negated test so that a NaN also becomes 0, as negative values do.
  if (!(value > 0)) value = 0;
  const int n = static_cast<int>(std::clamp(value, 0.0, static_cast<double>(MAX_FLYING_ICONS)));
  std::shared_ptr<Payout> payout;
  if (saveValue && value > 0) {
    payout = std::make_shared<Payout>();
    payout->type = currencyType;
    payout->remaining = value;
    LivePayouts().push_back(payout);
  }
  Component& owner = SequenceOwner();
  // What the icons cannot carry, either above the icon cap or a fraction, is paid in one go. A
  // value of 3.5 under a cap of at least 3 gives three icons and a rest of 0.5.
  if (value - n > 0) owner.StartSequence(AddCurrencyAfter(currencyType, value - n, payout));
  for (int d = 0; d < n; ++d)
    owner.StartSequence(CurrencyAddAnimation(currencyType, d, startPoint, worldSpace, payout));
  Service<RaceSoundRequests>().PlaySound("currencyExplosion", {}, false);
}

// Pays at most what is still owed, so late or repeated calls cannot overpay. The caller must hold
// its own shared_ptr to the payout, because the erase at the end may drop the list's reference
// while this function still has a plain one.
void CurrencyUI::Credit(Payout& payout, double amount) {
  amount = std::min(amount, payout.remaining);
  if (amount <= 0) return;
  GameLogic::AddCurrency(payout.type, amount, false, false);
  payout.remaining -= amount;
  // The tolerance lets a payout finish although adding up fractions leaves a tiny rest. Save is
  // called once here, at the end of the payout, not for each unit.
  if (payout.remaining > 1e-9) return;
  payout.remaining = 0;
  Var::gameSaveData.Save();
  auto& live = LivePayouts();
  live.erase(std::remove_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == &payout; }),
             live.end());
}

Task CurrencyUI::AddCurrencyAfter(CurrencyType /*currencyType*/, double value,
                                  std::shared_ptr<Payout> payout) {
  // Waits in real time, so a paused or slowed game does not hold back the money.
  co_await Wait::RealSeconds(1);
  if (payout) Credit(*payout, value);
}

Task CurrencyUI::CurrencyAddAnimation(CurrencyType currencyType, int index, glm::vec3 startPoint,
                                      bool worldSpace, std::shared_ptr<Payout> payout) {
  Ref<CurrencyUI> self(this);
  co_await Wait::RealSeconds(0.1);
  // Staggers the icons: with the 0.1 before it, index 5 sets off after about 0.2 seconds.
  if (index > 0) co_await Wait::RealSeconds(index * 0.02);
  CurrencyUI* ui = self.get();
  UiCanvas* canvas = ui ? ui->gameObject().GetComponentInParent<UiCanvas>(true) : nullptr;
  UiRect* landing =
      ui ? (currencyType == CurrencyType::Gems ? ui->gemIconTransform.get() : ui->coinIconTransform.get())
         : nullptr;
  // With nowhere to draw or land the icon is skipped, but its unit is still paid.
  if (!ui || !canvas || !landing) {
    if (payout) Credit(*payout, 1);
    co_return;
  }
  RandomStream& random = UiRandom();
  GameObject& object = ui->engine().CreateObject("Flying Currency", &canvas->gameObject().transform());
  UiRect& rect = object.AddComponent<UiRect>();
  rect.Anchor({0, 0}).Size({ICON_SIZE, ICON_SIZE});
  UiImage& image = object.AddComponent<UiImage>();
  image.shape = UiImage::Shape::Icon;
  image.icon = currencyType == CurrencyType::Gems ? UiIcon::Gem : UiIcon::Coin;
  image.raycastTarget = false;
  Ref<UiRect> icon(&rect);

  glm::vec2 start(startPoint.x, startPoint.y);
  glm::vec2 target = start;
  if (worldSpace) {
    // Without a main camera, start keeps the plain x and y of the given point.
    if (Camera* cam = Camera::main()) canvas->WorldToCanvas(*cam, startPoint, start);
    target = start + glm::vec2(random.Range(-300, 300), random.Range(-300, 300));
  } else {
    target = start + glm::vec2(random.Range(-200, 200), random.Range(-200, 200));
  }
  rect.anchoredPosition = start;
  // Copied because the component may be destroyed while the icon is in the air.
  const UiTrack explosion = ui->currencyExplosionAnimationCurve;
  const UiTrack scaleCurve = ui->currencyScaleCurve;
  const UiTrack fly = ui->currencyFlyAnimationCurve;

  float duration = random.Range(0.1f, 0.2f);
  // First leg: the icon bursts out from the start to its scattered point. Unscaled time keeps it
  // moving when game time stands still.
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    UiRect* r = icon.get();
    if (!r) break;
    t = std::min(1.0f, t + Time::unscaledDeltaTime() / duration);
    r->anchoredPosition = start + (target - start) * explosion.Evaluate(t);
    r->localScale = glm::vec2(scaleCurve.Evaluate(t));
  }

  const glm::vec2 from = target;
  const glm::vec2 to = landing->CanvasCenter();
  const float distance = glm::length(to - from);
  // Farther icons fly longer: a distance of 1000 with a drawn 2 takes 0.4 seconds. Very short hops
  // are held at 0.05.
  duration = std::max(0.05f, distance / random.Range(1.5f, 2.25f) * 0.0008f);
  const float side = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  const float vertical = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  const float h = random.Range(0.1f, 0.25f) * 800.0f;
  const float v = random.Range(0.05f, 0.1f) * 800.0f * duration;
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    UiRect* r = icon.get();
    if (!r) break;
    t = std::min(1.0f, t + Time::unscaledDeltaTime() / duration);
    // The sine is zero at both ends and largest halfway, so the sideways bend leaves the start and
    // landing points where they are.
    const float swing = std::sin(std::numbers::pi_v<float> * t);
    r->anchoredPosition = from + (to - from) * fly.Evaluate(t) + glm::vec2(side * h, vertical * v) * swing;
  }

  if (UiRect* r = icon.get()) r->engine().Destroy(r->gameObject());
  // Reached even if the icon was destroyed on the way, so its unit is not lost. It has to come
  // before Refresh for the counter to include it.
  if (payout) Credit(*payout, 1);
  ui = self.get();
  if (!ui) co_return;
  const float cooldown = The::resources ? The::resources->sounds.currencyAnimationAudioCooldown : 0.0f;
  // Despite its name, the field holds the time of the last count sound. Icons landing within the
  // cooldown stay silent, so a burst does not stack up sounds.
  if (Time::time() > ui->timeSinceCollectSound_ + cooldown) {
    ui->Service<RaceSoundRequests>().PlaySound("currencyCount", {}, false);
    ui->timeSinceCollectSound_ = Time::time();
  }
  ui->CurrencyPop(currencyType, 1);
  ui->Refresh();
}

// Adding this to the saved balance gives the balance once all flights have landed.
double CurrencyUI::PendingPayout(CurrencyType currencyType) {
  double sum = 0;
  for (const auto& p : LivePayouts())
    if (p->type == currencyType) sum += p->remaining;
  return sum;
}

void CurrencyUI::SettlePendingPayouts() {
  // Copied: crediting removes finished payouts from the list.
  const auto live = LivePayouts();
  for (const auto& p : live)
    Credit(*p, p->remaining);
  LivePayouts().clear();
}

}  // namespace zeno
