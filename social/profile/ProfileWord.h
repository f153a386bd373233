// The rules of the two free texts of a profile: the one word (a short greeting) and the about-me
// text. One limit per kind, and every test reads the same cleaned text that is then saved, so what
// passes the check is what the server stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace profile {

enum class WordKind { OneWord = 1, AboutMe = 2 };

inline constexpr int kOneWordLimit = 20;
inline constexpr int kAboutMeLimit = 50;

// The most UTF-16 units a text of that kind may hold: the field's limit, the counter's and the check's.
int WordLimit(WordKind kind);

// The text as it is checked and saved: line breaks out, blanks trimmed at both ends.
std::string CleanWord(std::string_view typed);

// The text key of the popup that refuses `cleaned`, or none when it may be saved.
std::optional<std::string> WordRefusal(WordKind kind, std::string_view cleaned);

// "n / 50": the about-me counter.
std::string AboutMeCounter(std::string_view typed);

}  // namespace profile
