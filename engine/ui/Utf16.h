// Text helpers of the input field, over the engine's UTF-16 counting (engine/text/Text.h): the
// character limit is in UTF-16 units, as the platform counts text, and is never met by splitting a
// surrogate pair.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Text.h"

namespace engine::ui_text {

// The longest prefix of at most maxUnits UTF-16 units that ends on a code point boundary.
std::string TruncateUtf16(std::string_view utf8, std::size_t maxUnits);

// Code points of utf8 as separate UTF-8 strings, in order (the unit a typed character is inserted by).
std::vector<std::string> CodePoints(std::string_view utf8);

}  // namespace engine::ui_text
