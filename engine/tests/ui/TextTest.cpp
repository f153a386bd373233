/*
 * Checks how UI text is parsed, measured and cut, mostly with tables of inputs and expected
 * results. Markup symbols are stripped or decoded, a string with its settings becomes lines, width
 * and height, and long strings are trimmed to a limit in UTF-16 units. The tests share no state,
 * so each can run alone.
 */
#include "engine/ui/TextMarkup.h"
#include "engine/ui/TextMetric.h"
#include "engine/ui/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A bracket goes only when its whole content is a known symbol, so five digits, an unclosed colour
// and an empty pair stay as text. A lone [-] is still dropped after a refused colour.
TEST(TextMarkup, StripRemovesKnownSymbolsOnly) {
    struct Case {
        const char* text;
        const char* visible;
    } cases[] = {
        {"plain", "plain"},
        {"[ff0000]red[-] and [00ff0080]half[-]", "red and half"},
        {"[b]bold[/b] [i]it[/i] [u]u[/u] [s]s[/s] [sub]1[/sub][sup]2[/sup]", "bold it u s 12"},
        {"[url=http://x]link[/url]", "link"},
        {"[c]tint[/c][80]alpha", "tintalpha"},
        {"[gg0000]not a colour[-]", "[gg0000]not a colour"},
        {"[12345]five digits", "[12345]five digits"},
        {"[ff0000", "[ff0000"},
        {"a\nb[-]", "a\nb"},
        {"[]", "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMarkup::Strip(c.text), c.visible) << c.text;
}

TEST(TextMarkup, ParseSymbolReadsColourAndAlpha) {
    MarkupSymbol s;
    // The index must be that of the opening bracket: 1 works, while 0 is the x and fails. The
    // length of 10 counts both brackets and eight digits.
    ASSERT_TRUE(TextMarkup::ParseSymbol("x[10ff20c0]", 1, s));
    EXPECT_EQ(s.kind, MarkupSymbol::Kind::Color);
    EXPECT_EQ(s.length, 10u);
    EXPECT_EQ(s.r, 0x10);
    EXPECT_EQ(s.g, 0xff);
    EXPECT_EQ(s.b, 0x20);
    EXPECT_TRUE(s.hasAlpha);
    EXPECT_EQ(s.a, 0xc0);
    EXPECT_FALSE(TextMarkup::ParseSymbol("x[10ff20c0]", 0, s));
    EXPECT_EQ(TextMarkup::EncodeColor(255, 8, 0), "[ff0800]");
}

TEST(TextMetric, MeasuresNarrowWideAndLines) {
    // A narrow character is half the font size wide, a wide one the full size. Spacing falls only
    // between neighbours: 4 * 10 + 3 * 2 = 46 across, and 3 * 10 + 2 * 4 = 38 down.
    struct Case {
        const char* text;
        int fontSize;
        int spacingX, spacingY;
        float width, height;
        size_t lines;
    } cases[] = {
        {"", 20, 0, 0, 0, 0, 0},
        {"abcd", 20, 0, 0, 40, 20, 1},
        {"abcd", 20, 2, 0, 46, 20, 1},
        {"\xed\x95\x9c\xea\xb8\x80", 20, 0, 0, 40, 20, 1},  // two Hangul syllables
        {"\xe6\x97\xa5\xe6\x9c\xac"
         "ab",
         10, 0, 0, 30, 10, 1},                      // two CJK + two Latin
        {"\xf0\x9f\x98\x80", 24, 0, 0, 24, 24, 1},  // emoji is wide
        {"ab\nabcdef\n", 10, 0, 4, 30, 38, 3},      // trailing newline gives an empty line
    };
    for (const auto& c : cases) {
        TextSettings s{c.fontSize, c.spacingX, c.spacingY};
        TextMeasure m = TextMetric::Measure(c.text, s);
        EXPECT_FLOAT_EQ(m.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(m.height, c.height) << c.text;
        EXPECT_EQ(m.lines.size(), c.lines) << c.text;
    }
}

TEST(TextMetric, WrapsAtSpacesThenCharacters) {
    TextSettings s{10, 0, 0};  // 5 per narrow character
    // "aaa bbb" needs 7 * 5 = 35, over the limit of 30, so each word takes a line and the spaces
    // at the breaks are dropped.
    TextMeasure words = TextMetric::Measure("aaa bbb ccc", s, 30.0f);
    EXPECT_EQ(words.lines, (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    EXPECT_FLOAT_EQ(words.height, 30.0f);
    TextMeasure run = TextMetric::Measure("abcdefghij", s, 20.0f);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"abcd", "efgh", "ij"}));
    TextMeasure clipped = TextMetric::Measure("abcdefghij", s, 20.0f, 2);
    EXPECT_EQ(clipped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(clipped.height, 20.0f);
    // A single character wider than the width still prints, one a line.
    TextMeasure wide = TextMetric::Measure("\xe6\x97\xa5\xe6\x97\xa5", s, 4.0f);
    EXPECT_EQ(wide.lines.size(), 2u);
}

TEST(Utf16, CountsAndTruncatesOnCodePointBoundaries) {
    const std::string emoji = "\xf0\x9f\x98\x80";  // one code point, two UTF-16 units
    // A character that would cross the limit is dropped whole: two emoji need four units, so a
    // limit of 3 keeps one and leaves a unit unused.
    struct Case {
        std::string text;
        size_t limit;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a" + emoji, 3, "a" + emoji},
        {"a" + emoji, 2, "a"},  // the pair is never split
        {emoji + emoji, 3, emoji},
        {"\xed\x95\x9c"
         "b",
         1, "\xed\x95\x9c"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        std::string kept = ui_text::TruncateUtf16(c.text, c.limit);
        EXPECT_EQ(kept, c.kept) << c.text;
        EXPECT_LE(Utf16Length(kept), c.limit);
    }
    EXPECT_EQ(Utf16Length("a" + emoji + "\xed\x95\x9c"), 4u);
    EXPECT_EQ(ui_text::CodePoints("a" + emoji).size(), 2u);
}

}  // namespace
}  // namespace engine
