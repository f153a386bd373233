/*
 * Strings come in as UTF-8, are turned into ICU UnicodeStrings by Unicode(), measured, cut or
 * mapped there in UTF-16 units, and go back out through Utf8() where the result is text. No state
 * is kept between calls, so each call pays for its own conversion. Sizes pass through int32_t,
 * ICU's index type, which bounds the text length.
 */
#include "engine/text/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace engine {
namespace {

icu::UnicodeString Unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    return static_cast<std::size_t>(Unicode(utf8).length());
}

std::u16string ToUtf16(std::string_view utf8) {
    icu::UnicodeString text = Unicode(utf8);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string FromUtf16(std::u16string_view utf16) {
    return Utf8(icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())));
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    icu::UnicodeString text = Unicode(utf8);
    const std::size_t size = static_cast<std::size_t>(text.length());
    // Also keeps size - start below from wrapping around; the default length of npos then shrinks
    // to the rest of the text.
    if (start >= size) {
        return {};
    }
    length = std::min(length, size - start);
    // tempSubString only aliases the buffer of `text`, which must outlive the conversion.
    return Utf8(text.tempSubString(static_cast<int32_t>(start), static_cast<int32_t>(length)));
}

std::string ToUpper(std::string_view utf8) {
    // The root locale keeps the result independent of the device language: "i" gives "I" even on a
    // Turkish system.
    return Utf8(Unicode(utf8).toUpper(icu::Locale::getRoot()));
}

std::string ToLower(std::string_view utf8) {
    return Utf8(Unicode(utf8).toLower(icu::Locale::getRoot()));
}

namespace {

// Narrows [begin, stop) from the wanted sides. Text of white space alone ends with begin == stop
// and gives an empty string.
std::string TrimWith(std::string_view utf8, bool start, bool end) {
    icu::UnicodeString text = Unicode(utf8);
    int32_t begin = 0;
    int32_t stop = text.length();
    if (start) {
        while (begin < stop && u_isUWhiteSpace(text.char32At(begin))) {
            begin = text.moveIndex32(begin, 1);
        }
    }
    if (end) {
        while (stop > begin) {
            // `stop` is exclusive, so step back one whole code point before testing it.
            int32_t previous = text.moveIndex32(stop, -1);
            if (!u_isUWhiteSpace(text.char32At(previous))) {
                break;
            }
            stop = previous;
        }
    }
    return Utf8(text.tempSubString(begin, stop - begin));
}

}  // namespace

std::string Trim(std::string_view utf8) {
    return TrimWith(utf8, true, true);
}
std::string TrimStart(std::string_view utf8) {
    return TrimWith(utf8, true, false);
}
std::string TrimEnd(std::string_view utf8) {
    return TrimWith(utf8, false, true);
}

}  // namespace engine
