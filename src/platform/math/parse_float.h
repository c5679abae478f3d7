#pragma once

#include <optional>
#include <string_view>

namespace zeno {

// The finite number the whole text spells in plain decimal ("12", "-0.5", "3e2"), or nothing: no
// leading sign other than '-', no spaces, no hexadecimal, no infinities. Every toolchain the game
// is built with reads the same text as the same number (some standard libraries have no
// floating-point std::from_chars).
std::optional<float> ParseFloat(std::string_view text);
// The same, read as a double.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace zeno
