// Text helpers over UTF-8 strings that count the way the game's code counted: in UTF-16 units, so a
// character outside the Basic Multilingual Plane (an emoji) is two. ICU does the work.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Invalid UTF-8 sequences count (and convert) as U+FFFD.
std::size_t Utf16Length(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);

// Up to `length` UTF-16 units from unit `start` (both clamped to the text). A surrogate pair cut in
// half leaves its half as U+FFFD, like writing such a half out would.
std::string Utf16Substring(std::string_view utf8, std::size_t start,
                           std::size_t length = std::u16string::npos);

// Full Unicode case mapping with the root locale ("ß" upper-cases to "SS").
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

// Removes Unicode white space (spaces, tabs, line breaks, no-break and ideographic spaces) from
// both ends, the start or the end.
std::string Trim(std::string_view utf8);
std::string TrimStart(std::string_view utf8);
std::string TrimEnd(std::string_view utf8);

}  // namespace engine
