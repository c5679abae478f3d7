/*
 * Forwards each query to the current remote configuration or the start-up lists at the moment of
 * the call and keeps no copy, so an answer can change between calls.
 */
#include "save/save_game_inputs.h"

#include "config/config_lists.h"
#include "config/orvo_game_config.h"

namespace zeno::save_inputs {

bool DefaultAutoThrottle() {
  return OrvoGameConfig::Current().autoAccelerate == 1;
}

float DefaultSteerSensitivity() {
  return OrvoGameConfig::Current().groundSteerSensitivity;
}

int NextWordInSeconds() {
  return OrvoGameConfig::Current().nextWordInSeconds;
}

int AbcChallengeAfterLevel() {
  return OrvoGameConfig::Current().abcChallengeAfterLevel;
}

// The pointer aims into the optional held by ConfigLists, so use it at once rather than storing
// it.
const std::vector<std::string>* LetterGameWords() {
  const auto& words = ConfigLists::letterGameWords;
  return words ? &*words : nullptr;
}

const std::vector<int>* LetterGameDifficulty() {
  const auto& difficulty = ConfigLists::letterGameDifficulty;
  return difficulty ? &*difficulty : nullptr;
}

}  // namespace zeno::save_inputs
