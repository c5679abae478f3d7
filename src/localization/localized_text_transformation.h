#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeno {

// Case applied to a whole label after lookup and formatting.
enum class TextTransformation : std::int32_t { AsIs = 0, ToLower = 1, ToUpper = 2 };

// Changes the case of UTF-8 text: ASCII, Latin-1, Latin Extended-A and Cyrillic letters (enough for
// every language of our table); other characters and markup tags such as "<size=50>" stay as they are.
std::string ApplyTextTransformation(std::string_view text, TextTransformation transformation);

}  // namespace zeno
