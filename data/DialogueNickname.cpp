/*
 * Copies a nickname byte by byte, swapping the three characters that dialogue texts treat as codes
 * for three-byte UTF-8 look-alikes.
 */
#include "data/DialogueNickname.h"

std::string DialogueSafeNickname(std::string_view nickname) {
    std::string out;
    out.reserve(nickname.size());
    for (char c : nickname) {
        switch (c) {
            case '[':
                out += "\xEF\xBC\xBB";
                break;  // U+FF3B
            case ']':
                out += "\xEF\xBC\xBD";
                break;  // U+FF3D
            case '\\':
                out += "\xEF\xBC\xBC";
                break;  // U+FF3C
            default:
                // Bytes of multi-byte characters are 0x80 or above, so they land here unchanged.
                out.push_back(c);
        }
    }
    return out;
}
