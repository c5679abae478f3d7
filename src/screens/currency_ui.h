#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_animator.h"
#include "save/save_currency_type.h"

namespace zeno {

class UiRect;
class UiText;

// The coin and gem balances at the top of the screen and the bonus counter of bonus levels, and the
// flying-icon payout: a burst of icons flies from where a reward appeared into its balance, each
// adding one unit as it lands, the balance popping larger as they arrive.
//
// A payout is never lost: units still in the air when the scene goes are credited then, and the
// save is written once a payout has wholly landed.
class CurrencyUI : public Component {
 public:
  using CurrencyType = zeno::CurrencyType;
  static constexpr int MAX_FLYING_ICONS = 40;
  static constexpr float POP_LIMIT = 1.5f;
  static constexpr float BONUS_POP_LIMIT = 1.15f;
  static constexpr float POP_TIME = 0.1f;

  UiTrack currencyExplosionAnimationCurve;
  UiTrack currencyScaleCurve;
  UiTrack currencyFlyAnimationCurve;
  Ref<UiAnimator> animator;
  Ref<UiAnimator> bonusCurrencyAnimator;
  Ref<UiText> bonusCurrencyText;
  Ref<UiText> coinsText;
  Ref<UiText> gemsText;
  Ref<UiRect> bonusCurrencyTransform;
  Ref<UiRect> coinIconTransform;
  Ref<UiRect> gemIconTransform;
  // The pills that hold each balance; shown and hidden with it.
  Ref<UiRect> coinsHolder;
  Ref<UiRect> gemsHolder;

  CurrencyUI();

  void Refresh();
  void ShowCoins();
  void HideCoins();
  void ShowGems();
  void HideGems();
  bool GemsActive() const;
  void ShowBonusCurrency();
  void HideBonusCurrency(bool useAnimation);
  void PlayBonusCurrencyAnimation(double newValue);
  // `startPoint` is a world position when `worldSpace`, else a canvas point (x, y). With
  // `saveValue` the icons credit the ledger themselves: the caller must not add the amount too.
  void PlayCurrencyAnimation(CurrencyType currencyType, double value, glm::vec3 startPoint, bool worldSpace,
                             float posZ, bool saveValue);
  void CurrencyPop(CurrencyType currencyType, float amount);
  void BonusCurrencyPop();
  void UpdateBonusCurrency();
  double actualBonusCurrencyShown() const { return actualBonusCurrencyShown_; }

  // One reward in flight: the units not yet credited.
  struct Payout;

  // Units of every payout still to be credited, by currency.
  static double PendingPayout(CurrencyType currencyType);
  // Credits and saves whatever is still pending (the scene is going).
  static void SettlePendingPayouts();

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Task AddCurrencyAfter(CurrencyType currencyType, double value, std::shared_ptr<Payout> payout);
  Task CurrencyAddAnimation(CurrencyType currencyType, int index, glm::vec3 startPoint, bool worldSpace,
                            std::shared_ptr<Payout> payout);
  Task CurrencyPopAnimation(Ref<UiRect> target, float popValue);
  Task BonusCountUp(double from, double to);
  Task HideBonusAfter();
  static void Credit(Payout& payout, double amount);
  Component& SequenceOwner();

  float timeSinceCollectSound_ = -1000;
  double actualBonusCurrencyShown_ = 0;
  SequenceId popSequence_ = 0;
  SequenceId bonusPopSequence_ = 0;
  SequenceId bonusCountUp_ = 0;
  SequenceId bonusHide_ = 0;
};

}  // namespace zeno
