/*
 * Lays out a row of markers, one per stage plus a final one, and colours those up to the current
 * stage as complete. The first Show writes the label and builds the markers; later calls store the
 * new counts and make the strip visible again, without recolouring what is built. Hide only
 * switches the object off, so the markers survive it.
 */
#include "screens/environment_progression_hud_ui.h"

#include <fmt/format.h>

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "save/game_save_data.h"
#include "save/var.h"

namespace zeno {

void EnvironmentProgressionHudUI::OnFirstFrame() {
  if (UiRect* t = templatesHolder.get()) t->gameObject().SetActive(false);
}

void EnvironmentProgressionHudUI::Show(int levelCount, int currentLevel) {
  gameObject().SetActive(true);
  levelCount_ = levelCount;
  currentLevel_ = currentLevel;
  if (hasBeenSetup_) return;
  hasBeenSetup_ = true;
  if (UiText* t = levelText.get()) {
    const bool bonus = Var::gameSaveData.transitionLevelActive;
    t->SetText(bonus ? OrvoLocalizedText::GetLocalizedValue("bonusLevel")
                     : OrvoLocalizedText::GetLocalizedValue(
                           "levelX", fmt::format("{}", Var::gameSaveData.levelPack.overallLevel + 1)));
  }
  Build();
}

void EnvironmentProgressionHudUI::Hide() {
  gameObject().SetActive(false);
}

void EnvironmentProgressionHudUI::Build() {
  UiRect* bar = progressionBarRect.get();
  if (!bar || !envProgressionLevelTemplate || !finalLevelTemplate) return;
  const int n = std::max(0, levelCount_);
  // The loop runs to n inclusive, and the last turn takes the final template. With n = 4 the
  // markers stand at -190, -95, 0, 95 and 190, centred on the bar; with n = 0 the final one stands
  // alone at 0.
  for (int i = 0; i <= n; ++i) {
    EnvironmentProgressionLevel& marker =
        (i < n ? envProgressionLevelTemplate : finalLevelTemplate)(bar->gameObject());
    if (UiRect* r = marker.rectTransform.get()) {
      r->Anchor({0.5f, 0.5f});
      r->anchoredPosition = {(static_cast<float>(i) - static_cast<float>(n) / 2.0f) * MARKER_SPACING, 0};
    }
    if (UiImage* image = marker.image.get())
      image->color = i <= currentLevel_ ? marker.completeColor : marker.incompleteColor;
    envProgressionLevels_.emplace_back(&marker);
  }
}

}  // namespace zeno
