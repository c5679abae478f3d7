#pragma once

#include <string>
#include <vector>

// What the save records read from the rest of the game at the moment they need it: the remote
// configuration's tunables and the letter-game lists parsed at start-up. Kept in one place so the
// records themselves stay testable with explicit values.
namespace zeno::save_inputs {

// Defaults of a new settings record, from the live remote configuration.
bool DefaultAutoThrottle();
float DefaultSteerSensitivity();

// The letter game.
int NextWordInSeconds();
int AbcChallengeAfterLevel();
// Null while the lists are absent (not delivered or broken).
const std::vector<std::string>* LetterGameWords();
const std::vector<int>* LetterGameDifficulty();

}  // namespace zeno::save_inputs
