// Text helpers of the widgets: UTF-16 unit counting for the input field's character limit (the limit
// is in UTF-16 units, as the platform counts text) and the name order of grids. Backed by ICU.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui_text {

std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of at most maxUnits UTF-16 units that ends on a code point boundary.
std::string TruncateUtf16(std::string_view utf8, std::size_t maxUnits);

// Code points of utf8 as separate UTF-8 strings, in order (the unit a typed character is inserted by).
std::vector<std::string> CodePoints(std::string_view utf8);

// Culture-aware order of two names (negative, zero, positive), the order the UI sorts children by.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace engine::ui_text
