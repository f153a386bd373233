#include "social/profile/ProfileWord.h"

#include "engine/text/Regex.h"
#include "engine/text/Text.h"

namespace profile {
namespace {

// Any of the signs ~ ! @ # $ % ^ & * ( ) = + | \ / : ; ? " < > '.
constexpr std::string_view kOneWordPattern = R"([~!@#$%^&*()=+|\\/:;?"<>'])";
// A character outside the allowed set directly before a closing square bracket. The allowed set:
// ASCII letters and digits, Hangul syllables, "_", white space, the signs of the one word, "`", ",",
// everything from "." to "{", "}" and "[".
constexpr std::string_view kAboutMePattern =
    R"([^a-zA-Z0-9\uAC00-\uD7A3_\s~!@#\$%\^\&*()=+|\\/:;?"<>'`,.-{}\[]\])";
// Pictographs U+1F000 to U+1F7FF (the pairs led by D83C and D83D) and the replacement character.
bool HasEmoji(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size())
            return true;  // a cut sequence reads as U+FFFD
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((code >= 0x1F000 && code <= 0x1F7FF) || code == 0xFFFD)
            return true;
        i += length;
    }
    return false;
}

}  // namespace

int WordLimit(WordKind kind) {
    return kind == WordKind::OneWord ? kOneWordLimit : kAboutMeLimit;
}

std::string CleanWord(std::string_view typed) {
    std::string text;
    for (char c : typed) {
        if (c != '\n' && c != '\r')
            text += c;
    }
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<std::string> WordRefusal(WordKind kind, std::string_view cleaned) {
    const bool oneWord = kind == WordKind::OneWord;
    if (cleaned.empty())
        return oneWord ? "POPUP_INPUT_ONEWORD_NOTICE" : "POPUP_INPUT_ABOUT_ME_NOTICE";
    if (engine::Regex::IsMatch(cleaned, oneWord ? kOneWordPattern : kAboutMePattern) || HasEmoji(cleaned)) {
        return oneWord ? "POPUP_NOT_INPUT_ONEWORD_SPECIAL" : "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL";
    }
    if (engine::Utf16Length(cleaned) > static_cast<std::size_t>(WordLimit(kind))) {
        return oneWord ? "POPUP_20_OVER_ONEWORD" : "POPUP_50_OVER_ABOUT_ME";
    }
    return std::nullopt;
}

std::string AboutMeCounter(std::string_view typed) {
    return std::to_string(engine::Utf16Length(CleanWord(typed))) + " / " + std::to_string(kAboutMeLimit);
}

}  // namespace profile
