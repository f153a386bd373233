// The help popup: the help text parser, the paging of the middle tabs, and the popup over master rows.
#include <string>
#include <vector>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"

namespace {

// Checks the help popup from its plain parts upward: the parser that cuts a help text into titled
// paragraphs, the pager that shows middle topics three tabs at a time, and the popup that uses
// both. The first two run on plain values without a scene. The popup tests put help rows and
// translations into the master data, open the popup through its help button, and then drive it by
// touches. Choosing a topic there changes the minor buttons and paragraph rows, which the tests
// read back from the scene objects.
TEST(HelpText, SplitsIntoTitledParagraphs) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> paragraphs;
    };
    // A title runs from "[" to a "]" that is directly followed by a line break, and its body runs
    // to the next "[" or the end of the text. The body keeps its own line breaks, so "Be kind.\n"
    // ends with one while the last body, "Rest often.", has none.
    const Case cases[] = {
        {"no bracket shows nothing", "Just a line of text", {}},
        {"two paragraphs",
         "[Rules]\nBe kind.\n[Tips]\nRest often.",
         {{"Rules", "Be kind.\n"}, {"Tips", "Rest often."}}},
        {"text before the first bracket is dropped", "intro[Only]\nbody", {{"Only", "body"}}},
        {"a closing bracket without a line break stays in the title", "[A] B]\nbody", {{"A] B", "body"}}},
        {"an empty body is a paragraph", "[Empty]\n[Next]\nx", {{"Empty", ""}, {"Next", "x"}}},
        {"an unclosed title makes no paragraph", "[Dangling", {}},
        {"an empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> got;
        for (const help::Paragraph& p : help::HelpParagraphs(c.text))
            got.emplace_back(p.title, p.body);
        EXPECT_EQ(got, c.paragraphs);
    }
}

TEST(HelpTabs, PageThreeTabsAtATime) {
    struct Case {
        const char* name;
        int middleCount;
        // The number counts from 1 but pages count from 0: topic 5 has index 4, and 4 / 3 gives
        // page 1.
        int openAt;   // middle number to open on (numbers are 1..count)
        int forward;  // pages turned forward after opening
        int page;
        bool left, right;
        int visible;  // tabs shown on the page
    };
    // A page starts at a multiple of three, not at the opened topic. With seven topics, opening on
    // 4 shows 4 to 6, leaving 1 to 3 on the left and 7 on the right, so both arrows show. With
    // six, the second page is full and the right arrow must still be hidden.
    const Case cases[] = {
        {"three topics: no arrows", 3, 1, 0, 0, false, false, 3},
        {"four topics: right arrow", 4, 1, 0, 0, false, true, 3},
        {"four topics, one page on: a single tab", 4, 1, 1, 1, true, false, 1},
        {"six topics, one page on: no seventh", 6, 1, 1, 1, true, false, 3},
        {"opening on the fifth starts on page two", 6, 5, 0, 1, true, false, 3},
        {"opening on the fourth of seven", 7, 4, 0, 1, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        help::TabPager tabs;
        // Numbers and labels are parallel lists, and both are filled before Open picks the page.
        for (int i = 1; i <= c.middleCount; ++i) {
            tabs.numbers.push_back(i);
            tabs.labels.push_back("T" + std::to_string(i));
        }
        tabs.Open(c.openAt);
        for (int i = 0; i < c.forward; ++i)
            tabs.Next();
        EXPECT_EQ(tabs.middlePage, c.page);
        EXPECT_EQ(tabs.leftShown, c.left);
        EXPECT_EQ(tabs.rightShown, c.right);
        int visible = 0;
        for (int i = 0; i < 3; ++i)
            visible += tabs.TabIndex(i) >= 0 ? 1 : 0;
        EXPECT_EQ(visible, c.visible);
    }
    // Going back must undo both arrows: opening on 4 of 4 gives page 1 with the left arrow, and
    // one step back gives page 0 with the right arrow instead.
    help::TabPager back;
    back.numbers = {1, 2, 3, 4};
    back.Open(4);
    back.Previous();
    EXPECT_EQ(back.middlePage, 0);
    EXPECT_FALSE(back.leftShown);
    EXPECT_TRUE(back.rightShown);
}

class HelpPopupTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        // The minor key also carries the middle number, so the third minor under middle 1 is
        // "HELP_MINOR_1_3" and equal minor numbers under different topics stay apart.
        auto row = [](int major, int middle, int minor, std::string text) {
            r_help_text r;
            r.major_num = major;
            r.middle_num = middle;
            r.minor_num = minor;
            r.major_num_tk = "HELP_MAJOR_" + std::to_string(major);
            r.middle_num_tk = "HELP_MIDDLE_" + std::to_string(middle);
            r.minor_num_tk = "HELP_MINOR_" + std::to_string(middle) + "_" + std::to_string(minor);
            r.help_text_tk = std::move(text);
            return r;
        };
        // Major 2 has four middle topics, one more than a page holds, and three minors under the
        // first. The row of major 5 must not appear among the tabs of major 2.
        master->Ref_Help_Text_List = {
            row(2, 1, 1, "HELP_TEXT_TWO"), row(2, 1, 2, "HELP_TEXT_PLAIN"), row(2, 1, 3, "HELP_TEXT_TWO"),
            row(2, 2, 1, "HELP_TEXT_TWO"), row(2, 3, 1, "HELP_TEXT_TWO"),   row(2, 4, 1, "HELP_TEXT_TWO"),
            row(5, 9, 1, "HELP_TEXT_TWO"),
        };
        auto text = [this](const std::string& key, const std::string& kr) {
            r_translation t;
            t.keyword = key;
            t.kr = kr;
            master->RefTranslationDic[key] = t;
        };
        // Only the two body texts get a translation. Titles, tabs and buttons have none and show
        // their key, which is what the tests compare with.
        text("HELP_TEXT_TWO", "[Rules]\nBe kind.\n[Tips]\nRest often.");
        text("HELP_TEXT_PLAIN", "No paragraphs here");
    }

    // Opens the popup the way a player does, through a help button that carries the topic. A
    // middle number of 0 means no particular topic and leads to the first one. The result can be
    // null, so callers check it before use.
    Help_Popup_Ctr* Open(int major, int middle) {
        engine::GameObject* button = engine::GameObject::Create("HelpButton");
        auto* ctr = button->AddComponent<Help_Button_Ctr>();
        ctr->major_num = major;
        ctr->midle_num = middle;
        Help_Popup_Ctr* popup = ctr->OnClickButton(button);
        Step();
        return popup;
    }
    std::vector<std::string> ShownParagraphTitles(const Help_Popup_Ctr& popup) {
        std::vector<std::string> titles;
        for (const auto& row : popup.textRows()) {
            // Rows that are not needed stay in the list switched off, so only the active ones
            // count as shown.
            if (row.row->activeSelf())
                titles.push_back(row.row->GetComponent<engine::UILabel>()->text());
        }
        return titles;
    }
};

TEST_F(HelpPopupTest, OpensTheFirstMiddleTopicAndItsFirstMinor) {
    Help_Popup_Ctr* popup = Open(2, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->middleNum, 1);
    EXPECT_EQ(TextAt(popup->gameObject(), "popup/Title"), "HELP_MAJOR_2");
    // Three minors under middle 1: the one button of the template was copied twice.
    ASSERT_EQ(popup->minorButtons().size(), 3u);
    EXPECT_EQ(TextAt(popup->minorButtons()[2].goButton, "Label"), "HELP_MINOR_1_3");
    ASSERT_NE(popup->currentRow, nullptr);
    EXPECT_EQ(popup->currentRow->minor_num, 1);
    EXPECT_EQ(ShownParagraphTitles(*popup), (std::vector<std::string>{"Rules", "Tips"}));
    EXPECT_EQ(TextAt(popup->textRows()[1].row, "Label"), "Rest often.");
    // Four middle topics: the right arrow leads to a page with one tab.
    EXPECT_TRUE(PartAt(popup->gameObject(), "popup/Tap/Right")->activeSelf());
    EXPECT_FALSE(PartAt(popup->gameObject(), "popup/Tap/Left")->activeSelf());
    // Turning the page also selects a topic, the first one on the new page: from topic 1 the arrow
    // leads to 4, which then stands in slot 0.
    TouchAt(popup->gameObject(), "popup/Tap/Right");
    EXPECT_EQ(popup->middleNum, 4);
    EXPECT_TRUE(PartAt(popup->gameObject(), "popup/Tap/Tab0")->activeSelf());
    EXPECT_FALSE(PartAt(popup->gameObject(), "popup/Tap/Tab1")->activeSelf());
    EXPECT_EQ(TextAt(popup->gameObject(), "popup/Tap/Tab0/Label"), "HELP_MIDDLE_4");
}

TEST_F(HelpPopupTest, AMinorWithoutParagraphsHidesTheRowsAndTheBackKeyCloses) {
    Help_Popup_Ctr* popup = Open(2, 1);
    ASSERT_NE(popup, nullptr);
    // Index 1 is the second minor, whose text has no brackets and so gives no paragraphs. The rows
    // filled by the first minor must be switched off, or its old text would stay on view.
    TouchAt(popup->minorButtons()[1].goButton);
    EXPECT_EQ(popup->currentRow->minor_num, 2);
    EXPECT_TRUE(ShownParagraphTitles(*popup).empty());
    EXPECT_TRUE(popup->minorButtons()[1].active->activeSelf());
    EXPECT_FALSE(popup->minorButtons()[0].active->activeSelf());
    // The back key runs the last entry of the back list: the popup's close.
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "ClosePopup");
    // This reference turns false once the object is destroyed, so it can be tested after the
    // close, when the plain popup pointer must no longer be used.
    engine::Ref<engine::GameObject> object(popup->gameObject());
    sm->BackButtonList.back().run(nullptr);
    // Gives the popup time to finish closing and be destroyed before the reference is tested.
    RunSeconds(1.0);
    EXPECT_FALSE(object);
    EXPECT_TRUE(sm->BackButtonList.empty());
}

// A topic chosen after the lists had been scrolled kept them where they were: the new topic's buttons
// and text were read from wherever the old ones had been left.
TEST_F(HelpPopupTest, AChosenTopicShowsItsListsFromTheTop) {
    Help_Popup_Ctr* popup = Open(2, 1);
    ASSERT_NE(popup, nullptr);
    auto* minors =
        engine::kit::Widget<engine::UIScrollView>(popup->gameObject(), "popup/Minor_List/Scroll View");
    auto* text = engine::kit::Widget<engine::UIScrollView>(popup->gameObject(), "popup/TextBox/Scroll View");
    ASSERT_NE(minors, nullptr);
    ASSERT_NE(text, nullptr);
    // The resting positions are recorded instead of assumed to be zero, since the layout decides
    // where the top is.
    const engine::Vector3 minorsAtTop = minors->transform()->localPosition();
    const engine::Vector3 textAtTop = text->transform()->localPosition();
    struct Case {
        const char* name;
        std::function<void()> choose;
        bool buttonsFromTheTop;  // a minor topic keeps its buttons where they stand
    } const cases[] = {
        {"another minor topic", [&] { TouchAt(popup->minorButtons()[2].goButton); }, false},
        {"another middle topic", [&] { TouchAt(popup->gameObject(), "popup/Tap/Tab1"); }, true},
    };
    // The order matters: middle topic 1 has three minors, so its third button exists in the first
    // round, while topic 2, chosen in the second, has just one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scrolls both lists again in every round. The buttons keep the first round's shift, so
        // they stand 480 from the top before the second choice, and the text starts from the top
        // again.
        minors->MoveRelative({0, 240, 0});
        text->MoveRelative({0, 180, 0});
        // Makes sure the list really moved; otherwise a later match with the top would prove
        // nothing.
        ASSERT_NE(minors->transform()->localPosition().y, minorsAtTop.y);
        c.choose();
        Step();
        EXPECT_FLOAT_EQ(text->transform()->localPosition().y, textAtTop.y);
        // One comparison covers both outcomes: the buttons must be back at the top for a new
        // middle topic and must not be there for a new minor one.
        EXPECT_EQ(minors->transform()->localPosition().y == minorsAtTop.y, c.buttonsFromTheTop);
    }
}

}  // namespace
