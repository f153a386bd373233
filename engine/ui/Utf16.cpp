/*
 * Cuts and splits UTF-8 text by converting it to UTF-16, working on its units and converting the
 * pieces back.
 */
#include "engine/ui/Utf16.h"

#include <unicode/utf16.h>

namespace engine::ui_text {

std::string TruncateUtf16(std::string_view utf8, std::size_t maxUnits) {
    std::u16string s = ToUtf16(utf8);
    if (s.size() <= maxUnits)
        return FromUtf16(s);
    std::size_t cut = maxUnits;
    // s[cut] exists because s is longer than maxUnits. A letter and a surrogate pair are three
    // units, so a limit of 2 steps back to 1.
    if (cut > 0 && U16_IS_LEAD(s[cut - 1]) && U16_IS_TRAIL(s[cut]))
        --cut;
    return FromUtf16(std::u16string_view(s).substr(0, cut));
}

std::vector<std::string> CodePoints(std::string_view utf8) {
    std::vector<std::string> out;
    std::u16string s = ToUtf16(utf8);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = (U16_IS_LEAD(s[i]) && i + 1 < s.size() && U16_IS_TRAIL(s[i + 1])) ? 2 : 1;
        out.push_back(FromUtf16(std::u16string_view(s).substr(i, n)));
        i += n;
    }
    return out;
}

}  // namespace engine::ui_text
