// The lobby figures from the main deck, the swipes between them, the lobby voice, and the banner
// rotation on the real clock.
#include <optional>
#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"

namespace {

// Supplies the deck, the main unit and the owned units through service hooks that read the
// fixture's fields when called. A test therefore changes slots or mainUnit and then opens the
// lobby, or rebuilds the figures on the open page, to see the effect. Voices and banners are fed
// by the tests that need them.
class LobbyFiguresTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        lobby::LobbyServices& services = lobby::Services();
        services.mainDeckSlots = [this] { return slots; };
        services.mainUnit1Uid = [this] { return mainUnit; };
        services.ownedUnit = [](int uid) -> std::optional<lobby::LobbyUnit> {
            // Uids 1 to 9 are owned. Slot value 0 means empty, and 42 serves as a unit the player
            // does not have.
            if (uid <= 0 || uid > 9)
                return std::nullopt;
            // The figure's object is named after the id built here: uid 2 gives 111002.
            return lobby::LobbyUnit{uid, 111000 + uid, 111000 + uid, uid == 4 ? 1 : 0, 0};
        };
    }
    // Names come in the order of the page's list, so a comparison checks the places as well as the
    // set.
    std::vector<std::string> FigureNames(const csLoadMainPage& page) {
        std::vector<std::string> names;
        for (engine::GameObject* go : page.mainUnitObjList)
            names.push_back(go->name());
        return names;
    }
    std::vector<int> slots;
    int mainUnit = 0;
};

TEST_F(LobbyFiguresTest, FiguresFollowTheMainDeckWithTheMainUnitAsFallback) {
    struct Case {
        const char* name;
        std::vector<int> slots;
        int mainUnit;
        std::vector<std::string> figures;
    };
    // Empty slots are closed up: {0, 2, 0, 4, 0} gives 111002 and 111004. Main unit 7 appears only
    // when the deck yields nothing, so {2, 42, 3, 0, 0} drops 42 without calling on it.
    const Case cases[] = {
        {"slots 2 and 4 give two figures in the first two places", {0, 2, 0, 4, 0}, 7, {"111002", "111004"}},
        {"every slot empty: the main unit", {0, 0, 0, 0, 0}, 7, {"111007"}},
        {"no deck: the main unit", {}, 3, {"111003"}},
        {"units not owned are left out", {2, 42, 3, 0, 0}, 7, {"111002", "111003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slots = c.slots;
        mainUnit = c.mainUnit;
        csLoadMainPage* page = OpenLobby();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(FigureNames(*page), c.figures);
        EXPECT_TRUE(Shown("AnchorCenter/MainBG/" + c.figures[0]));
        if (c.figures.size() > 1) {
            EXPECT_FALSE(Shown("AnchorCenter/MainBG/" + c.figures[1]));
        }
        // A build again after the deck changed puts every object back under its place name first.
        slots = {5, 0, 0, 0, 0};
        // Rebuilds on the open page. In the first case the second place carried the name 111004,
        // and finding Unit_2 again shows that the name was put back.
        page->MainUnitSetting();
        EXPECT_EQ(FigureNames(*page), std::vector<std::string>{"111005"});
        EXPECT_NE(Lobby("AnchorCenter/MainBG/Unit_2"), nullptr);
    }
}

TEST_F(LobbyFiguresTest, SwipesWrapAroundAndASecondSwitchWaitsForTheFirst) {
    slots = {1, 2, 3, 0, 0};
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    // A left swipe (the next figure) at the last one shows the first; a right swipe at the first the last.
    const std::pair<SwipeDirection, int> steps[] = {
        {SwipeDirection::Left, 2},  {SwipeDirection::Right, 0}, {SwipeDirection::Right, 1},
        {SwipeDirection::Right, 2}, {SwipeDirection::Right, 0},
    };
    // Traced from index 0, where the lobby starts: Left gives 2, then Right gives 0, 1, 2 and 0.
    // Left lowers the index and Right raises it, both wrapping over three figures.
    for (const auto& [direction, index] : steps) {
        page->StartCoroutine(page->CoChangeMainUnit(direction));
        // Dropped while the first one runs.
        page->StartCoroutine(page->CoChangeMainUnit(direction));
        // Long enough for one switch to end. Had the second call been queued or run as well, the
        // first step would end at 1 and not at 2.
        RunSeconds(1.0);
        EXPECT_FALSE(page->isMainUnitMoving);
        EXPECT_EQ(page->mainUnitIndex, index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->mainUnitObjList[i]->activeSelf(), i == index);
    }
}

TEST_F(LobbyFiguresTest, TheSameVoiceNeverPlaysTwiceInARow) {
    slots = {1, 0, 0, 0, 0};
    // Rows belong to unit 111001, the figure that slot value 1 puts on show.
    auto voice = [](int id, VoiceType type) {
        auto row = std::make_shared<r_voice>();
        row->unit_id = 111001;
        row->voice_id = id;
        row->voice_type = type;
        return row;
    };
    // One plain voice and one kept for cavaliers, whom this player does not own.
    master->data_r_voice_list[111001] = {voice(31, VoiceType::NORMAL), voice(32, VoiceType::CAVALIER_ADD)};
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lastVoiceId, 31);  // the greeting
    page->OnTouchMainUnit(nullptr);
    EXPECT_EQ(page->lastVoiceId, 31) << "the only voice was the last one: nothing plays";
    // Ownership is asked at the touch, so the change works without opening the lobby again. Voice
    // 31 was the last one played, which leaves 32 as the only choice and makes the result certain.
    lobby::Services().ownsCavalier = [](int) { return true; };
    page->OnTouchMainUnit(nullptr);
    EXPECT_EQ(page->lastVoiceId, 32);
}

TEST_F(LobbyFiguresTest, BannersCycleOnTheRealClockWithOneTabEach) {
    lobby::Services().bannerEventIds = [] { return std::vector<int>{11, 12, 13}; };
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    engine::GameObject* table = Lobby("AnchorCenter/TAP/buttonBanner/Table");
    ASSERT_NE(table, nullptr);
    // The table held one tab: two copies were made.
    EXPECT_EQ(table->transform()->childCount(), 3);
    // Collects every lit tab, so comparing with a single index also proves that no second tab is
    // lit.
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < table->transform()->childCount(); ++i) {
            if (table->transform()
                    ->GetChild(i)
                    ->gameObject()
                    ->GetComponent<engine::UISprite>()
                    ->spriteName() == "banner_tab")
                on.push_back(i);
        }
        return on;
    };
    // The game clock stopped does not stop the rotation.
    engine::Time::SetTimeScale(0.0f);
    std::vector<int> seen;
    // Each round reads the state first and then lets one period of 3 seconds pass, so the fourth
    // reading shows the wrap from 2 back to 0.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(page->bannerIndex);
        EXPECT_EQ(lit(), std::vector<int>{page->bannerIndex});
        RunSeconds(3.0);
    }
    // The time scale is a global setting, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

// No banner ids are supplied in this test, so the page's list stays empty.
TEST_F(LobbyFiguresTest, NoBannersHideTheTabs) {
    csLoadMainPage* page = OpenLobby();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown("AnchorCenter/TAP/buttonBanner/Table"));
    EXPECT_TRUE(page->bannerIds.empty());
}

}  // namespace
