/*
 * Searches and rewrites UTF-8 text with ICU regular expressions, reporting positions in UTF-16
 * units. The constructor compiles the pattern once, and Run does every search after that; IsMatch,
 * Match, Matches and Replace only shape its result. Pattern and text both go through StandIns
 * before ICU sees them, while the reported values are cut from the untouched text. The static
 * forms fetch a shared compiled Regex from Cached and then call the member of the same name.
 */
#include "engine/text/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <map>
#include <mutex>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// ICU matches code points. To see a surrogate pair as two units, every surrogate unit is moved
// one-to-one onto the private-use block U+E000..U+E7FF (2048 code points, as many as there are
// surrogates) in both the pattern and the text. Lengths stay equal, so match positions index the
// original text directly.
constexpr char16_t kSurrogateBase = 0xD800;
// For example, U+1F600 is the pair D83D DE00 and is searched as E03D E600, two separate code
// points.
constexpr char16_t kStandInBase = 0xE000;

icu::UnicodeString Unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

// An unpaired surrogate, such as one half of a pair matched by ".", comes out as U+FFFD.
std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString StandIns(const icu::UnicodeString& text) {
    std::u16string units(text.getBuffer(), static_cast<std::size_t>(text.length()));
    for (char16_t& unit : units) {
        if (U16_IS_SURROGATE(unit)) {
            unit = static_cast<char16_t>(unit - kSurrogateBase + kStandInBase);
        }
    }
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

uint32_t Flags(RegexOptions options) {
    auto has = [&](RegexOptions o) {
        return (static_cast<unsigned>(options) & static_cast<unsigned>(o)) != 0;
    };
    uint32_t flags = 0;
    if (has(RegexOptions::IgnoreCase)) {
        flags |= UREGEX_CASE_INSENSITIVE;
    }
    if (has(RegexOptions::Multiline)) {
        flags |= UREGEX_MULTILINE;
    }
    if (has(RegexOptions::Singleline)) {
        flags |= UREGEX_DOTALL;
    }
    if (has(RegexOptions::IgnorePatternWhitespace)) {
        flags |= UREGEX_COMMENTS;
    }
    return flags;
}

// The lock covers lookup and compilation, but matching runs after it is released. Returning a
// shared_ptr keeps a caller's Regex alive when another thread empties the cache. A pattern that
// fails to compile is stored too, so its warning is not repeated on each call.
std::shared_ptr<const Regex> Cached(std::string_view pattern, RegexOptions options) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, unsigned>, std::shared_ptr<const Regex>> cache;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(std::string(pattern), static_cast<unsigned>(options));
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Tested before inserting: the map can reach 257 entries, and the next new key empties it
        // and starts again at one.
        if (cache.size() > 256) {
            cache.clear();  // patterns come from code; a flood means something is generating them
        }
        it = cache.emplace(key, std::make_shared<const Regex>(pattern, options)).first;
    }
    return it->second;
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    pattern_.reset(icu::RegexPattern::compile(StandIns(Unicode(pattern)), Flags(options), where, status));
    if (U_FAILURE(status)) {
        // A null pattern_ marks the failed state: Run then finds nothing, and Replace hands its
        // text back unchanged.
        pattern_.reset();
        error_ = std::string(u_errorName(status)) + " at offset " + std::to_string(where.offset);
        Debug::LogWarning("Regex: pattern \"" + std::string(pattern) + "\" does not compile: " + error_);
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::vector<RegexMatch> Regex::Run(std::string_view text, bool firstOnly) const {
    std::vector<RegexMatch> matches;
    if (!pattern_) {
        return matches;
    }
    const icu::UnicodeString original = Unicode(text);
    const icu::UnicodeString searched = StandIns(original);
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to the searched string without copying it, so that string must be a named
    // local that outlives the matcher.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(searched, status));
    if (U_FAILURE(status)) {
        return matches;
    }
    // ICU steps forward after an empty match, so "x*" over "ab" ends after empty matches at 0, 1
    // and 2. An ICU error also ends the loop, keeping the matches already found.
    while (matcher->find(status) && U_SUCCESS(status)) {
        RegexMatch match;
        const int32_t groups = matcher->groupCount();
        for (int32_t g = 0; g <= groups; ++g) {
            RegexGroup group;
            int32_t start = matcher->start(g, status);
            int32_t end = matcher->end(g, status);
            // ICU gives start -1 for a group that took no part. It is still pushed below, so that
            // the position in groups stays equal to the group number, with 0 as the whole match.
            if (U_SUCCESS(status) && start >= 0) {
                group.matched = true;
                group.index = static_cast<std::size_t>(start);
                group.length = static_cast<std::size_t>(end - start);
                group.value = Utf8(original.tempSubString(start, end - start));
            }
            match.groups.push_back(std::move(group));
        }
        matches.push_back(std::move(match));
        if (firstOnly) {
            break;
        }
    }
    return matches;
}

bool Regex::IsMatch(std::string_view text) const {
    return !Run(text, true).empty();
}

std::optional<RegexMatch> Regex::Match(std::string_view text) const {
    auto matches = Run(text, true);
    if (matches.empty()) {
        return std::nullopt;
    }
    return std::move(matches.front());
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    return Run(text, false);
}

// Copies the gaps between matches and expands the replacement at each one. With "[0-9]+" and
// "<$0>", "a1b22" becomes "a<1>b<22>": copied goes from 0 to 2 to 5.
std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    const auto matches = Run(text, false);
    // Returning early also spares the text a round trip through UTF-16, which would alter
    // malformed UTF-8.
    if (matches.empty()) {
        return std::string(text);
    }
    // Must be decoded exactly as in Run, because the match positions index this string.
    const icu::UnicodeString original = Unicode(text);
    std::string out;
    int32_t copied = 0;
    for (const auto& match : matches) {
        const auto start = static_cast<int32_t>(match.Index());
        out += Utf8(original.tempSubString(copied, start - copied));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            if (c != '$' || i + 1 == replacement.size()) {
                out += c;
                continue;
            }
            char next = replacement[i + 1];
            std::size_t group = std::string::npos;
            std::size_t used = 1;
            if (next == '$') {
                out += '$';
                ++i;
                continue;
            }
            if (next == '&') {
                group = 0;
            } else if (next >= '0' && next <= '9') {
                // Takes a single digit: "$12" is group 1 followed by a literal "2", and "${12}" is
                // needed for group 12.
                group = static_cast<std::size_t>(next - '0');
            } else if (next == '{') {
                std::size_t close = replacement.find('}', i + 2);
                if (close != std::string_view::npos && close > i + 2) {
                    std::size_t n = 0;
                    bool digits = true;
                    for (char d : replacement.substr(i + 2, close - i - 2)) {
                        digits = digits && d >= '0' && d <= '9';
                        n = n * 10 + static_cast<std::size_t>(d - '0');
                    }
                    if (digits) {
                        group = n;
                        // For "${12}" at i = 0, close is 4, so i moves to the brace and the loop's
                        // own increment passes it.
                        used = close - i;
                    }
                }
            }
            if (group == std::string::npos || group >= match.groups.size()) {
                out += c;  // not a group reference: kept as written
                continue;
            }
            out += match.groups[group].value;
            i += used;
        }
        copied = start + static_cast<int32_t>(match.Length());
    }
    // Adds the text after the last match.
    out += Utf8(original.tempSubString(copied));
    return out;
}

bool Regex::IsMatch(std::string_view text, std::string_view pattern, RegexOptions options) {
    return Cached(pattern, options)->IsMatch(text);
}

std::string Regex::Replace(std::string_view text, std::string_view pattern, std::string_view replacement,
                           RegexOptions options) {
    return Cached(pattern, options)->Replace(text, replacement);
}

}  // namespace engine
