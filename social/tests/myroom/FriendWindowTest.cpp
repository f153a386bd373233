// The friend window's pages through its buttons, the back button from each page, a second touch
// within the input delay, and the search text's length.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/windows/FriendWindowCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class FriendWindowTest : public RoomFixture {
  protected:
    // Builds by hand the objects the window expects: a start page, a search menu, a follow page
    // and a search page, with buttons named as the tests' paths name them. The search button sits
    // under its background inside the search page.
    void SetUp() override {
        RoomFixture::SetUp();
        OpenRoom();
        engine::GameObject* go = engine::GameObject::Create("Friend");
        auto child = [](engine::GameObject* parent, const char* name) {
            engine::GameObject* c = engine::GameObject::Create(name, parent->transform());
            c->AddComponent<engine::UIButton>();
            return c;
        };
        engine::GameObject* start = engine::GameObject::Create("Default", go->transform());
        for (const char* name : {"FollowBtn", "FollowerBtn", "FriendSearchBtn"})
            child(start, name);
        engine::GameObject* search = engine::GameObject::Create("Search", go->transform());
        for (const char* name : {"IDBtn", "RankBtn"})
            child(search, name);
        child(go, "BackBtn");
        engine::GameObject* follow = engine::GameObject::Create("Follow", go->transform());
        engine::GameObject* page = engine::GameObject::Create("SearchPage", go->transform());
        engine::GameObject* back = engine::GameObject::Create("Search_Back_Spr", page->transform());
        child(back, "Search_Btn_Spr");
        // The object is off while the component is added and its page fields are filled, and goes
        // on once they are set.
        go->SetActive(false);
        window = go->AddComponent<FriendWindowCtr>();
        window->defaultObj = start;
        window->followObj = follow;
        window->searchObj = search;
        window->searchPageObj = page;
        window->searchPageObjTitle =
            engine::GameObject::Create("Title", page->transform())->AddComponent<engine::UILabel>();
        window->input =
            engine::GameObject::Create("Input", page->transform())->AddComponent<engine::UIInput>();
        window->searchGrid =
            engine::GameObject::Create("Grid", page->transform())->AddComponent<engine::UIGrid>();
        go->SetActive(true);
        Step();
        window->Awake();  // binds the search button, now that the page is set
    }
    // Runs the button's click handlers directly, without simulating a touch. The waiting steps let
    // presses follow one another; a test of the input delay itself has to execute the handlers on
    // its own.
    void Press(const char* path) {
        auto* button = engine::kit::Widget<engine::UIButton>(window->gameObject(), path);
        ASSERT_NE(button, nullptr) << path;
        engine::EventDelegate::Execute(button->onClick, button->gameObject());
        Step(20);  // past the input delay
    }
    FriendWindowCtr* window = nullptr;
};

// The steps form one walk, each starting on the page the last one left, so their order matters.
// Back from a search page leads to the search menu, and a second back is needed to reach the start
// page; both follow pages return there directly.
TEST_F(FriendWindowTest, ThePagesFollowTheButtons) {
    const struct {
        const char* press;
        FriendPage page;
    } steps[] = {
        {"Default/FollowBtn", FriendPage::FOLLOW},
        {"BackBtn", FriendPage::DEFAULT},
        {"Default/FollowerBtn", FriendPage::FOLLOWER},
        {"BackBtn", FriendPage::DEFAULT},
        {"Default/FriendSearchBtn", FriendPage::SEARCH},
        {"Search/RankBtn", FriendPage::SEARCHPAGE},
        {"BackBtn", FriendPage::SEARCH},
        {"Search/IDBtn", FriendPage::SEARCHPAGE},
        {"BackBtn", FriendPage::SEARCH},
        {"BackBtn", FriendPage::DEFAULT},
    };
    for (const auto& s : steps) {
        Press(s.press);
        EXPECT_EQ(window->page, s.page) << s.press;
    }
    EXPECT_TRUE(window->defaultObj->activeSelf());
    EXPECT_FALSE(window->searchObj->activeSelf());
}

// The first rank press sets searchByRank and the ID press clears it. Because the second rank press
// comes with no step in between, a flag that is still false proves it was ignored.
TEST_F(FriendWindowTest, TheRankSearchPageHasItsTitleAndASecondTouchWithinTheDelayIsIgnored) {
    Press("Default/FriendSearchBtn");
    Press("Search/RankBtn");
    EXPECT_TRUE(window->searchByRank);
    EXPECT_EQ(window->searchPageObjTitle->text(), "RANK 검색");
    Press("BackBtn");
    auto* id = engine::kit::Widget<engine::UIButton>(window->gameObject(), "Search/IDBtn");
    engine::EventDelegate::Execute(id->onClick, id->gameObject());
    // Child 1 is the rank button, since SetUp creates IDBtn first and RankBtn second.
    engine::GameObject* rank = window->searchObj->transform()->GetChild(1)->gameObject();
    engine::EventDelegate::Execute(rank->GetComponent<engine::UIButton>()->onClick, rank);
    EXPECT_FALSE(window->searchByRank) << "the rank button within the delay did nothing";
}

// A tenth unit empties the whole input instead of cutting it back to nine; nine units and an empty
// text stay as they are.
TEST_F(FriendWindowTest, ASearchTextLongerThanNineUnitsIsCleared) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {{"123456789", "123456789"}, {"1234567890", ""}, {"", ""}};
    for (const auto& c : cases) {
        window->input->SetValue(c.text);
        window->SearchRoutine();
        EXPECT_EQ(window->input->value(), c.kept) << c.text;
    }
}

}  // namespace
