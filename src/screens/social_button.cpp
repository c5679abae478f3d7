/*
 * Opens a social page on each press and pays gems for the first one. The saved flag for the page
 * decides whether a payment is due, while visited_ is the button's own copy, read at the first
 * frame. The payment runs as a timed sequence on the game logic object when there is one, and
 * looks the button up again after each wait because its screen may have closed meanwhile.
 */
#include "screens/social_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/orvo_game_config.h"
#include "platform/app/system_shell.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/currency_ui.h"
#include "screens/game_ui.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// Returns a reference into the save data, so assigning to the result changes the save in memory;
// Save() must follow to keep it. A value outside the enum falls back to the first page's flag.
bool& VisitedFlag(SocialButton::TypeOfSocial type) {
  Var::GameSaveData& save = Var::gameSaveData;
  switch (type) {
    case SocialButton::TypeOfSocial::BrekkoFacebook:
      return save.brekkoFacebookVisited;
    case SocialButton::TypeOfSocial::BrekkoInstagram:
      return save.brekkoInstagramVisited;
    case SocialButton::TypeOfSocial::HollinFacebook:
      return save.hollinFacebookVisited;
    case SocialButton::TypeOfSocial::HollinInstagram:
      return save.hollinInstagramVisited;
  }
  return save.brekkoFacebookVisited;
}

// The gems of a first visit, on the game state object so that leaving the screen loses nothing.
Task PayForVisit(Ref<SocialButton> source, SocialButton::TypeOfSocial type, int gems) {
  co_await Wait::Seconds(0.15);
  glm::vec2 from(540, 960);
  if (SocialButton* button = source.get()) {
    if (UiText* label = button->coins.get()) label->gameObject().SetActive(false);
    if (const UiRect* rect = button->gameObject().GetComponent<UiRect>()) from = rect->CanvasCenter();
  }
  // With no currency display to fly the gems to, they are added directly instead.
  GameUI* ui = The::gameUI.get();
  if (CurrencyUI* currency = ui ? ui->currency.get() : nullptr)
    currency->PlayCurrencyAnimation(CurrencyType::Gems, gems, glm::vec3(from, 0), false, -20, true);
  else
    GameLogic::AddCurrency(CurrencyType::Gems, gems, false, true);
  // The button stays disabled while the gems fly. The wait grows with their number up to 40: 25
  // gems give 2.1 + 0.875 = 2.975 s, and 40 or more give 3.5 s.
  co_await Wait::Seconds(2.1 + 0.035 * std::min(gems, 40));
  if (SocialButton* button = source.get())
    if (UiButton* b = button->button.get()) b->interactable = true;
  VisitedFlag(type) = true;
  Var::gameSaveData.Save();
}

}  // namespace

std::string SocialButton::PageAddress(TypeOfSocial type) {
  const OrvoGameConfig& config = OrvoGameConfig::Current();
  switch (type) {
    case TypeOfSocial::BrekkoFacebook:
      return config.brekkoFacebookAddress;
    case TypeOfSocial::BrekkoInstagram:
      return config.brekkoInstagramAddress;
    case TypeOfSocial::HollinFacebook:
      return config.hollinFacebookAddress;
    case TypeOfSocial::HollinInstagram:
      return config.hollinInstagramAddress;
  }
  return {};
}

// Shows the marker and the reward only while the visit is unpaid, and takes the amount from the
// configuration, replacing whatever text the label was built with.
void SocialButton::Initialize() {
  visited_ = VisitedFlag(typeOfSocial);
  if (UiRect* marker = unvisitedImage.get()) marker->gameObject().SetActive(!visited_);
  UiText* label = coins.get();
  if (!label) return;
  label->gameObject().SetActive(!visited_);
  if (!visited_) label->SetText(fmt::format("+{} GEM", OrvoGameConfig::Current().gemsForSocialVisit));
}

void SocialButton::VisitAndGetCoins() {
  if (GameUI* ui = The::gameUI.get()) ui->ClickFeedback();
  // The shell checks the address (it comes from the configuration) and opens nothing headless.
  if (SystemShell* shell = engine().Get<SystemShell>()) shell->OpenUrl(PageAddress(typeOfSocial));
  // The flag is the record of the payment: set and saved before the gems fly, so a visit pays once
  // even if the player leaves at once.
  if (visited_ || VisitedFlag(typeOfSocial)) return;
  visited_ = true;
  if (UiButton* b = button.get()) b->interactable = false;
  if (UiRect* marker = unvisitedImage.get()) marker->gameObject().SetActive(false);
  VisitedFlag(typeOfSocial) = true;
  Var::gameSaveData.Save();
  // A negative amount in the configuration counts as 0, so a visit can't take gems away.
  const int gems = std::max(0, OrvoGameConfig::Current().gemsForSocialVisit);
  Component* owner = The::gameLogic.get();
  // Without a game logic object the button runs the sequence itself.
  if (!owner) owner = this;
  owner->StartSequence(PayForVisit(Ref<SocialButton>(this), typeOfSocial, gems));
}

}  // namespace zeno
