#pragma once

#include <string>
#include <vector>

#include "save/var.h"

// What the progression rules of Var need beyond the save records, declared apart so the rules can
// be exercised on explicit inputs.
namespace zeno {

// The three upgrades of the main menu. UpgradeButton exposes it as UpgradeButton::UpgradeType.
enum class UpgradeType { Speed = 0, CoinBonus = 1, StartBoost = 2 };

// The state of the running game that a level advance reads: the live form of each rule gathers it
// from the scene and the start-up lists, tests give it directly.
class Var::ProgressionInputs {
 public:
  // Levels played with the current randomised content set (GameLogic::randomizedContentLevel).
  int randomizedContentLevel = 0;
  // Entries of ResourceManager::environments.
  int environmentCount = 0;
  // Entries of ResourceManager::GetTutorialLevels().
  int tutorialLevelCount = 0;
  // The rhythm the finished level was built from ("" when unknown).
  std::string currentRhythm;
  // The full rhythm lists parsed at start-up; null or empty leaves an emptied bag empty.
  const std::vector<std::string>* trackRhythms = nullptr;
  const std::vector<std::string>* bonusTrackRhythms = nullptr;
};

}  // namespace zeno
