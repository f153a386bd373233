// Regular expressions with UTF-16 semantics (ICU regex over UnicodeString), as the game's original
// runtime ran them: positions and lengths are UTF-16 units, and a character outside the Basic
// Multilingual Plane is two units that '.', classes and counts see one at a time, so "^.{2}$"
// matches one emoji and "^[가-힣a-zA-Z0-9]*$" refuses it. Write such characters literally in a
// pattern (not as \x{...}) for them to match.
//
// A pattern that does not compile gives an invalid Regex with its error text; matching with it finds
// nothing. Texts are UTF-8.
#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace engine {

enum class RegexOptions : unsigned {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,   // ^ and $ at line breaks
    Singleline = 4,  // '.' matches line breaks
    IgnorePatternWhitespace = 8,
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct RegexGroup {
    bool matched = false;
    std::size_t index = 0;   // UTF-16 units from the start of the text
    std::size_t length = 0;  // UTF-16 units
    std::string value;
};

struct RegexMatch {
    // Group 0 is the whole match.
    std::vector<RegexGroup> groups;

    std::size_t Index() const { return groups[0].index; }
    std::size_t Length() const { return groups[0].length; }
    const std::string& Value() const { return groups[0].value; }
};

class Regex {
  public:
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsValid() const { return pattern_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Whether the pattern matches anywhere in the text.
    bool IsMatch(std::string_view text) const;
    std::optional<RegexMatch> Match(std::string_view text) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // Replaces every match; the replacement may use $0..$9, ${n}, $& and $$.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    // One-off forms; compiled patterns are kept for reuse.
    static bool IsMatch(std::string_view text, std::string_view pattern,
                        RegexOptions options = RegexOptions::None);
    static std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement,
                               RegexOptions options = RegexOptions::None);

  private:
    std::vector<RegexMatch> Run(std::string_view text, bool firstOnly) const;

    std::unique_ptr<icu::RegexPattern> pattern_;
    std::string error_;
};

}  // namespace engine
