/*
 * Keeps the letters on the track in step with the word being spelled. Progress is the saved letter
 * count plus the count of this race, and the character a pickup shows is derived from both.
 * Collecting one raises the race count, then either hides every letter because the word is full or
 * moves the remaining ones on to the next character.
 */
#include "pickups/letter_item.h"

#include <algorithm>

#include "pickups/pickup_feedback.h"
#include "pickups/pickup_hud.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

int LettersCollectedOfWord() {
  const GameLogic* logic = The::gameLogic.get();
  return Var::gameSaveData.collectedLetterCharsCount + (logic ? logic->collectedLetterCount : 0);
}

Track* CurrentTrack() {
  World* world = The::world.get();
  return world ? world->track : nullptr;
}

}  // namespace

char LetterItem::NextLetterChar() {
  const GameLogic* logic = The::gameLogic.get();
  return Var::gameSaveData.NextLetterChar(logic ? logic->collectedLetterCount : 0);
}

void LetterItem::OnCreated() {
  itemChar = NO_LETTER;
  PowerupItem::OnCreated();
}

// Runs on enabling and again after another letter is collected. The item also disappears when a
// character is needed but the resources, its entry or its mesh cannot be found, so no letter stays
// up showing a stale mesh.
void LetterItem::LetterUpdate() {
  itemChar = NextLetterChar();
  if (itemChar != NO_LETTER) {
    const ResourceManager* resources = The::resources.get();
    if (resources) {
      const auto found =
          std::find_if(resources->letters.begin(), resources->letters.end(),
                       [this](const Letter& letter) { return letter.character() == itemChar; });
      if (found != resources->letters.end() && found->letterMesh) {
        if (letterMeshFilter) letterMeshFilter->SetMesh(found->letterMesh);
        return;
      }
    }
  }
  Disappear();
}

void LetterItem::Collect(Pawn& pawn) {
  if (&pawn != The::player.get() || !canCollect || collected) return;
  GameLogic* logic = The::gameLogic.get();
  // Counted before the base call, so that the letter index worked out in CollectSequence includes
  // this letter however soon the sequence starts.
  if (logic) logic->collectedLetterCount += 1;
  PowerupItem::Collect(pawn);
  if (logic) logic->collectedLetterOnTrack = true;

  Service<PickupHud>().CollectLetter();
  Track* track = CurrentTrack();
  const std::string& word = Var::gameSaveData.currentLetterText;
  // For a word of 5 with 3 letters saved and 2 taken in this race, 5 >= 5 hides the rest.
  if (track && LettersCollectedOfWord() >= static_cast<int>(word.size())) track->HideAllLetters();
  // Active letters still show a character chosen before the count rose; inactive ones catch up
  // through OnEnabled.
  if (track)
    for (LetterItem* letter : track->letters)
      if (letter && !letter->collected && letter->canCollect && letter->gameObject().activeInHierarchy())
        letter->LetterUpdate();

  pickup_feedback::PlayPickupSound(*this, pawn, "collectCoin");
  pickup_feedback::LightHaptic(*this);
}

Task LetterItem::CollectSequence(Ref<Pawn> /*pawn*/) {
  const glm::vec3 from = transform().position();
  // Five letters so far give index 4; the lower bound keeps a count of zero from becoming -1.
  const int letterIndex = std::max(0, LettersCollectedOfWord() - 1);
  co_await Wait::NextFrame();
  Service<PickupHud>().PlayLetterAddAnimation(from, letterIndex);
  gameObject().SetActive(false);
}

}  // namespace zeno
