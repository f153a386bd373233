#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/text/Clipboard.h"
#include "engine/text/Collation.h"
#include "engine/text/Regex.h"

namespace engine {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(Utf16, LengthsCountSurrogatePairsAsTwo) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"용사", 2},
        {"ゆうしゃ", 4},
        {kEmoji, 2},
        {"a" + kEmoji + "가", 4},
        {"\xC3\xA9", 1},          // é, two bytes
        {"\xF0\x90\x80\x80", 2},  // U+10000, the first character outside the BMP
        {"\xFF", 1},              // invalid byte: one replacement character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    }
    EXPECT_EQ(ToUtf16("a" + kEmoji), (std::u16string{u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(FromUtf16(u"용사"), "용사");
    EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

TEST(Utf16, SubstringByUnits) {
    const std::string text = "가" + kEmoji + "b";  // units: 가, high, low, b
    EXPECT_EQ(Utf16Substring(text, 0, 1), "가");
    EXPECT_EQ(Utf16Substring(text, 1, 2), kEmoji);
    EXPECT_EQ(Utf16Substring(text, 3), "b");
    EXPECT_EQ(Utf16Substring(text, 0, 100), text);
    EXPECT_EQ(Utf16Substring(text, 9, 1), "");
    // Cutting a pair leaves a replacement character for the half.
    EXPECT_EQ(Utf16Substring(text, 0, 2), "가\xEF\xBF\xBD");
    EXPECT_EQ(Utf16Length(Utf16Substring(text, 0, 2)), 2u);
}

TEST(Text, CaseAndTrimming) {
    EXPECT_EQ(ToUpper("abc 용사 straße"), "ABC 용사 STRASSE");
    EXPECT_EQ(ToLower("ÀBC İ"), "àbc i̇");
    EXPECT_EQ(Trim(" \t\n 용사 \r\n"), "용사");
    EXPECT_EQ(Trim("\xE3\x80\x80name\xC2\xA0"), "name");  // ideographic and no-break spaces
    EXPECT_EQ(TrimStart("  a b  "), "a b  ");
    EXPECT_EQ(TrimEnd("  a b  "), "  a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(kEmoji), kEmoji);
}

TEST(Collation, NamesSortByCulture) {
    std::vector<std::string> korean = {"하늘", "Bob", "가람", "alice", "나비", "다솜", "Alice"};
    std::sort(korean.begin(), korean.end(), std::ref(NameCollator::For("ko-KR")));
    // Korean order puts Hangul ahead of Latin letters; English order the other way round.
    EXPECT_EQ(korean, (std::vector<std::string>{"가람", "나비", "다솜", "하늘", "alice", "Alice", "Bob"}));
    std::sort(korean.begin(), korean.end(), std::ref(NameCollator::For("en-US")));
    EXPECT_EQ(korean, (std::vector<std::string>{"alice", "Alice", "Bob", "가람", "나비", "다솜", "하늘"}));

    const NameCollator& japanese = NameCollator::For("ja-JP");
    EXPECT_LT(japanese.Compare("あさ", "かさ"), 0);
    EXPECT_LT(japanese.Compare("かさ", "さくら"), 0);
    EXPECT_EQ(japanese.Compare("さくら", "さくら"), 0);

    const NameCollator& english = NameCollator::For("en-US");
    EXPECT_LT(english.Compare("apple", "Banana"), 0);  // bytes would put 'B' first
    EXPECT_LT(english.Compare("apple", "Apple"), 0);
    EXPECT_GT(english.Compare("zoe", "Zack"), 0);

    EXPECT_EQ(NameCulture(), "ko-KR");
    EXPECT_LT(CompareNames("가람", "나비"), 0);
}

TEST(Regex, HangulNamePatternOverUtf16) {
    const std::string pattern = "^[가-힣a-zA-Z0-9]*$";
    struct Case {
        std::string text;
        bool matches;
    };
    const Case cases[] = {
        {"", true},
        {"용사123", true},
        {"HeroKim", true},
        {"가힣", true},
        {"ㄱㄴ", false},  // jamo are outside the syllable range
        {"용사!", false},
        {"용 사", false},
        {"ゆうしゃ", false},
        {kEmoji, false},
        {"용사" + kEmoji, false},
        {"\xF0\xA0\x80\x80", false},  // U+20000, a CJK ideograph outside the BMP
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regex::IsMatch(c.text, pattern), c.matches) << c.text;
    }
}

TEST(Regex, SurrogatePairsAreTwoUnits) {
    // Counting quantifiers and '.' see the two halves.
    EXPECT_TRUE(Regex::IsMatch(kEmoji, "^.{2}$"));
    EXPECT_FALSE(Regex::IsMatch(kEmoji, "^.$"));
    EXPECT_TRUE(Regex::IsMatch("ab" + kEmoji, "^.{1,4}$"));
    EXPECT_FALSE(Regex::IsMatch("abc" + kEmoji, "^.{1,4}$"));
    // A literal pair still matches as a whole.
    EXPECT_TRUE(Regex::IsMatch("x" + kEmoji + "y", "x" + kEmoji + "y"));
    // Positions and lengths are UTF-16 units.
    auto match = Regex("[가-힣]+").Match(kEmoji + "a용사b");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Index(), 3u);
    EXPECT_EQ(match->Length(), 2u);
    EXPECT_EQ(match->Value(), "용사");
    // Text around matches comes back whole, pairs included.
    EXPECT_EQ(Regex::Replace(kEmoji + "a1b22" + kEmoji, "[0-9]+", "#"), kEmoji + "a#b#" + kEmoji);
}

TEST(Regex, GroupsReplacementsAndErrors) {
    Regex date("(\\d{4})-(\\d{2})-(\\d{2})");
    auto match = date.Match("on 2024-05-01!");
    ASSERT_TRUE(match);
    ASSERT_EQ(match->groups.size(), 4u);
    EXPECT_EQ(match->groups[1].value, "2024");
    EXPECT_EQ(match->groups[3].index, 11u);
    EXPECT_EQ(date.Replace("2024-05-01 and 2025-01-02", "$3/$2/${1} ($&) $$"),
              "01/05/2024 (2024-05-01) $ and 02/01/2025 (2025-01-02) $");
    EXPECT_EQ(date.Matches("2024-05-01 2025-01-02 x").size(), 2u);
    EXPECT_EQ(Regex("(a)|(b)").Match("b")->groups[1].matched, false);

    EXPECT_TRUE(Regex::IsMatch("HELLO", "^hello$", RegexOptions::IgnoreCase));
    EXPECT_TRUE(Regex::IsMatch("a\nb", "^b$", RegexOptions::Multiline));
    EXPECT_FALSE(Regex::IsMatch("a\nb", "a.b"));
    EXPECT_TRUE(Regex::IsMatch("a\nb", "a.b", RegexOptions::Singleline));

    Regex broken("([a-z");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_FALSE(broken.Error().empty());
    EXPECT_FALSE(broken.IsMatch("abc"));
    EXPECT_EQ(broken.Replace("abc", "x"), "abc");
}

TEST(Clipboard, KeepsTheLastText) {
    Clipboard::Set("친구 코드 1234");
    EXPECT_EQ(Clipboard::Get(), "친구 코드 1234");
    Clipboard::Set("");
    EXPECT_EQ(Clipboard::Get(), "");
}

}  // namespace
}  // namespace engine
