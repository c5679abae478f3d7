#pragma once

#include "pickups/powerup_item.h"

namespace zeno {

class MeshFilter;

// A letter of the letter challenge: shows the next letter the current word needs, and vanishes once
// the word is complete or when no word is active.
class LetterItem : public PowerupItem {
 public:
  static constexpr char NO_LETTER = '_';

  // The letter shown; NO_LETTER when none.
  char itemChar = NO_LETTER;
  // Shows the letter's mesh.
  MeshFilter* letterMeshFilter = nullptr;

  // The next letter the current word needs, upper case; NO_LETTER when no word is active or it is
  // complete.
  static char NextLetterChar();
  void LetterUpdate();
  void Collect(Pawn& pawn) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override { LetterUpdate(); }
  Task CollectSequence(Ref<Pawn> pawn) override;
};

}  // namespace zeno
