#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiImage;
class UiRect;
class UiText;

// One stage marker of the environment strip.
class EnvironmentProgressionLevel : public Component {
 public:
  Ref<UiRect> rectTransform;
  Ref<UiImage> image;
  Color incompleteColor{1, 1, 1, 0.35f};
  Color completeColor{1, 1, 1, 1};
};

// The strip of the environment's stages shown before a race: one marker per stage and the final
// one, the stages done so far lit.
class EnvironmentProgressionHudUI : public Component {
 public:
  static constexpr float MARKER_SPACING = 95;

  Ref<UiRect> progressionBarRect;
  Ref<UiText> levelText;
  Ref<UiRect> templatesHolder;
  // Builders of one marker under a parent: the stage marker and the final one.
  using MarkerBuilder = EnvironmentProgressionLevel& (*)(GameObject& parent);
  MarkerBuilder envProgressionLevelTemplate = nullptr;
  MarkerBuilder finalLevelTemplate = nullptr;

  void Show(int levelCount, int currentLevel);
  void Show() { Show(levelCount_, currentLevel_); }
  void Hide();

  const std::vector<Ref<EnvironmentProgressionLevel>>& envProgressionLevels() const {
    return envProgressionLevels_;
  }
  bool hasBeenSetup() const { return hasBeenSetup_; }

 protected:
  void OnFirstFrame() override;

 private:
  void Build();

  std::vector<Ref<EnvironmentProgressionLevel>> envProgressionLevels_;
  int levelCount_ = 0;
  int currentLevel_ = 0;
  bool hasBeenSetup_ = false;
};

}  // namespace zeno
