#pragma once

#include <string>
#include <string_view>

namespace zeno {

// The rule for the player's name, which the player types and every race shows: at most
// MAX_LENGTH characters of valid UTF-8, no control characters, no spaces at the ends; an empty
// result is the default name. It is plain text: labels that show it do not read rich-text tags.
class PlayerName {
 public:
  static constexpr size_t MAX_LENGTH = 16;
  static constexpr std::string_view DEFAULT = "Player";

  static std::string Clean(std::string_view typed);
};

}  // namespace zeno
