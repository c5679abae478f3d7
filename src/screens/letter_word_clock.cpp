#include "screens/letter_word_clock.h"

#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/letters_screen.h"
#include "session/game_logic.h"

namespace zeno {

void LetterWordClock::OnFirstFrame() {
  StartSequence(Tick());
}

Task LetterWordClock::Tick() {
  while (true) {
    const GameLogic* logic = The::gameLogic.get();
    // Only where letters can be collected: before that level a word would only stir the word bag.
    if (logic && logic->CurrentGameState() == GameLogic::GameState::MainMenu &&
        Var::gameSaveData.collectedLetterCharsCount < 0 && Var::gameSaveData.IsLetterChallengeAvailable())
      LettersScreen::StartChallenge(false);
    co_await Wait::RealSeconds(1);
  }
}

}  // namespace zeno
