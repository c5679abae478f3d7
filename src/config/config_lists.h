#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeno {

// The plain lists that the configuration's list texts parse to at start-up: the track rhythms, the
// track lengths and the letter game's words and difficulties. The initializer fills them once per
// process; the save rules, the session and the track builder read them here, so none of them needs
// the initializer.
class ConfigLists {
 public:
  static inline std::vector<std::string> trackRhythms;
  static inline std::vector<std::string> bonusTrackRhythms;
  static inline std::vector<int> trackLengthRhythm;
  // Absent while the remote text is missing, broken or lists nothing.
  static inline std::optional<std::vector<std::string>> letterGameWords;
  static inline std::optional<std::vector<int>> letterGameDifficulty;
  static inline std::vector<int> randomCurrency;

  static void Clear() {
    trackRhythms.clear();
    bonusTrackRhythms.clear();
    trackLengthRhythm.clear();
    letterGameWords.reset();
    letterGameDifficulty.reset();
    randomCurrency.clear();
  }
};

}  // namespace zeno
