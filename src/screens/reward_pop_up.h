#pragma once

#include <string>

#include "platform/scene/ref.h"
#include "screens/menu_screen.h"

namespace zeno {

class Template;
class UiButton;
class UiModelView;
class UiRect;
class UiText;

// Hands over something earned outside a race: a vehicle or a rider turning in a preview, put on the
// player's racer when claimed, or a pouch of gems that fly into the counter. The claim button comes
// after a moment, and a prize is handed over once however often it is pressed.
class RewardPopUp : public MenuScreen {
 public:
  enum class RewardType { Item = 0, Currency = 1 };
  static constexpr const char* EMOTE_ID_INTEGER = "EmoteId";
  static constexpr const char* WIN_TRIGGER = "Win";
  // The claim button waits this long, so a tap meant for what was underneath claims nothing.
  static constexpr double CLAIM_DELAY = 0.7;

  Ref<UiRect> currencyRewardObject;
  Ref<UiButton> claimButton;
  Ref<UiRect> currencyTextHolder;
  Ref<UiText> currencyText;
  Ref<UiRect> rewardObjectSpace;
  Ref<UiRect> itemRewardHolder;
  Ref<UiRect> currencyRewardHolder;
  Ref<UiRect> rewardPivot;
  Ref<UiModelView> modelView;
  Ref<UiText> itemNameText;

  // Opens the pop-up for a vehicle or rider template, or for the gem pouch (null).
  void Setup(const Template* reward);
  void ClaimReward();
  void Close(bool useAnimation) override;

  RewardType rewardType() const { return rewardType_; }
  const std::string& rewardName() const { return rewardName_; }
  bool claimed() const { return claimed_; }

 protected:
  void OnLateFrame() override;

 private:
  Task OpeningSequence();
  Task ClaimSequence();
  bool Vehicle() const;

  const Template* reward_ = nullptr;
  std::string rewardName_;
  RewardType rewardType_ = RewardType::Currency;
  bool rewardObjectAnimation_ = false;
  bool showTutorialOnClose_ = false;
  bool claimed_ = false;
};

}  // namespace zeno
