#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class LetterWordView;
class UiAnimator;
class UiRect;

// The word of the letter challenge over the race: it slides in over the place text when a letter
// is collected, lights the new letter's tile and slides away again; the collected letter flies from
// the track into its tile.
class LetterUI : public Component {
 public:
  static constexpr const char* SHOW_TRIGGER = "Show";
  static constexpr const char* HIDE_TRIGGER = "Hide";

  Ref<UiRect> letterContainerObj;
  Ref<LetterWordView> word;
  Ref<UiAnimator> textAnimator;

  // The letter the current word needs next, upper case; '_' when there is none.
  static char GetNextLetterChar();
  // A letter pickup raised the race's count: the word shows and lights its next tile.
  void CollectLetter();
  // The letter picked up at `startPosition` (world) flies into tile `letterIndex`.
  void PlayLetterAddAnimation(glm::vec3 startPosition, int letterIndex);
  bool shown() const;

 protected:
  void OnCreated() override;

 private:
  Task WordSequence();
  Task FlyLetter(glm::vec3 startPosition, int letterIndex, char letter);
  SequenceId wordSequence_ = 0;
};

}  // namespace zeno
