// The text side of a dialogue line: the typewriter's units, line breaks, the title card's two parts,
// the background's fit to the screen, and the nickname that goes into the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DialogueNickname.h"
#include "engine/ui/TextMarkup.h"
#include "world/dialogue/DialogueText.h"

namespace {

using dialogue::TypewriterUnits;
using Units = std::vector<std::string>;

TEST(TypewriterUnits, OneCharacterEachExceptMarkersAndCodes) {
    struct Case {
        const char* name;
        std::string text;
        Units units;
    };
    const Case cases[] = {
        {"plain", "ab", {"a", "b"}},
        {"a Hangul syllable is one unit, not three bytes", "가나", {"가", "나"}},
        {"a line-break marker appears at once", "a\\nb", {"a", "\\n", "b"}},
        {"a colour code and its closer appear at once", "[FFC974]세[-]", {"[FFC974]", "세", "[-]"}},
        {"a backslash runs up to the next letter n", "\\tan", {"\\tan"}},
        {"an unclosed code runs to the end", "a[bc", {"a", "[bc"}},
        {"a backslash without an n runs to the end", "a\\b", {"a", "\\b"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypewriterUnits(c.text), c.units);
        std::string joined;
        for (const std::string& unit : TypewriterUnits(c.text))
            joined += unit;
        EXPECT_EQ(joined, c.text) << "the units give back the whole text";
    }
}

TEST(TypewriterUnits, LineBreakMarkersBecomeLineBreaks) {
    EXPECT_EQ(dialogue::ShowLineBreaks("one\\ntwo\\n"), "one\ntwo\n");
    EXPECT_EQ(dialogue::ShowLineBreaks("no\\marker"), "no\\marker");
}

TEST(TitleCard, TwoPartTitlesSplitAtTheMarker) {
    struct Case {
        int type;
        std::string title;
        std::string titleLabel;
        std::string chapterLabel;
    };
    const Case cases[] = {
        {2, "프롤로그\\n깨어남", "프롤로그", "깨어남"},
        {2, "a\\nb\\nc", "a", "c"},  // the first piece and the last
        {2, "하나뿐", "하나뿐", ""},
        {1, "한 줄\\n제목", "한 줄\\n제목", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto [title, chapter] = dialogue::TitleCardTexts(c.type, c.title);
        EXPECT_EQ(title, c.titleLabel);
        EXPECT_EQ(chapter, c.chapterLabel);
    }
}

TEST(BackgroundFit, TheTwoWorkedValues) {
    // 1920 x 1080 with a root that fits the width: height 1080 / 1920 x 1080 x 1.1 = 668.25.
    const dialogue::FitSize wide = dialogue::BackgroundFitSize(1920, 1080, true, 2048, 1024);
    EXPECT_EQ(wide.height, 668);
    EXPECT_EQ(wide.width, 1336) << "the width keeps the picture's aspect";
    // 2400 x 1080 with a root that does not fit the width: width 2400 / 1080 x 1920 x 1.1 = 4693.3.
    const dialogue::FitSize other = dialogue::BackgroundFitSize(2400, 1080, false, 2048, 1024);
    EXPECT_EQ(other.width, 4693);
    EXPECT_EQ(other.height, 2346);
}

TEST(DialogueNickname, CannotAddMarkupOrChangeTheTypewritersUnits) {
    const std::string nickname = "[ff0000]루[-]\\n";
    const std::string framed = "[FFC974]" + DialogueSafeNickname(nickname) + "[ffffff]";
    // The frame's two codes stay the only codes: the nickname shows as typed.
    EXPECT_EQ(engine::TextMarkup::Strip(framed), DialogueSafeNickname(nickname));
    const Units units = TypewriterUnits(framed);
    ASSERT_EQ(units.size(), 2u + 14u);
    EXPECT_EQ(units.front(), "[FFC974]");
    EXPECT_EQ(units.back(), "[ffffff]");
    EXPECT_EQ(DialogueSafeNickname("세레나"), "세레나") << "a name without brackets is unchanged";
}

}  // namespace
