// The side-story scene's episode panel as its scene file builds it, on the sample side story: the
// episode cells' locks and joins, the area cells' marks, the area list's reuse of its cells and its
// drop sets, and where the panel reopens after a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "world/map/WorldUi.h"
#include "world/story/SideStoryCtr.h"
#include "world/story/SideStoryEpisodeWidgets.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/StorySceneClasses.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;

// This number is both the event_quest_id expected at the front of the offered stories and the
// first value of each progress row handed over below, so the two uses must change together.
constexpr int kStory = 410101;
constexpr int kSearch = 410301;

// Fixture for the episode panel. A test puts the player's progress and records in place first,
// then calls OpenScene, then taps the title page to reach the panel, because the cells are judged
// from the data held when the panel opens.
class SideStoryPanelTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Both registrations run before a test can load the scene, whose file is built into
        // objects carrying these classes. The ready panel belongs to the same scene, hence the
        // prep classes beside the story ones.
        RegisterStorySceneClasses();
        RegisterPrepClasses();
    }
    // Loads the scene and steps until its start has finished. The checks are EXPECT because
    // gtest's ASSERT returns without a value and cannot be used in a function that returns one. A
    // null scene makes the wait fail instead of being dereferenced in it.
    SideStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("SideStoryScene", &error)) << error;
        // The load goes straight to the engine and not through sm, so the current scene is set by
        // hand, before the first step lets the scene's own code run.
        sm->s_currentScene = SceneManager::S_SIDE_STORY_SCENE;
        Step();
        SideStorySceneManager* scene = SideStorySceneManager::Ins();
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // The same cells serve both tabs, so after SearchOn this index gives a search station's cell.
    // The at() call throws on an index past the end instead of reading beyond the list.
    EpisodeCtr* Cell(SideStorySceneManager* scene, size_t i) { return scene->sideStoryCtr->episodes.at(i); }
    static std::string Sprite(engine::GameObject* root, std::string_view path) {
        auto* s = world::Widget<engine::UISprite>(root, path);
        return s ? s->spriteName() : "<none>";
    }
};

TEST_F(SideStoryPanelTest, TheSampleSideStoryIsTheFirstOnOfferWithItsStations) {
    const std::vector<r_event> stories = world::GetSideStoryList();
    // Stops here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(stories.front().event_quest_id, kStory);
    SideStorySceneManager* scene = OpenScene();
    TouchAt(scene->storyButton);
    Step();
    SideStoryCtr* panel = scene->sideStoryCtr;
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(scene->storyButton->activeSelf()) << "the title page gives way";
    // The station count is asserted before the index below. The three areas of station 411101
    // checked at the end are the ones whose cells the later tests count.
    ASSERT_EQ(panel->storyStations.size(), 3u);
    ASSERT_EQ(panel->searchStations.size(), 3u);
    EXPECT_EQ(panel->searchStations[0].continent_id, kSearch);
    EXPECT_EQ(panel->stationAreas.at(411101).size(), 3u);
}

TEST_F(SideStoryPanelTest, EpisodeCellsLockUntilTheirFirstAreaIsReachedAndCountSearchJoins) {
    // The values after the area id are the area's three star marks, and those left out count as
    // not earned. Station 411101 has its first two areas starred but no row for 41110103, its last
    // one. Area 41110301 has a row with no star, which makes it reached but not cleared.
    HandProgress(Json::array({AreaRow(kStory, 411101, 41110101, 1), AreaRow(kStory, 411101, 41110102, 1),
                              AreaRow(kStory, 411103, 41110301, 0)}));
    // The record is keyed by its own area id, that of the second search station, and is stored
    // before the scene opens. It is the one cell whose join count comes from a record, so the
    // label check further down expects 1 there and 3 for the others.
    p_search_mode joins;
    joins.area_id = 41310201;
    joins.count = 1;
    users->p_search_mode_list[joins.area_id] = joins;
    SideStorySceneManager* scene = OpenScene();
    TouchAt(scene->storyButton);
    Step();
    // The search mark is expected hidden in all three cases, as it belongs to the search tab's
    // cells.
    struct Case {
        const char* what;
        size_t cell;
        bool locked;
    };
    // The first needs nothing; the second waits for station 1's last area; the third's first area is
    // reached, so it is open whatever its required area's state.
    for (const Case& c :
         {Case{"first", 0, false}, Case{"after station 1", 1, true}, Case{"reached", 2, false}}) {
        SCOPED_TRACE(c.what);
        EpisodeCtr* cell = Cell(scene, c.cell);
        EXPECT_EQ(world::Shown(cell->lock), c.locked);
        EXPECT_FALSE(world::Shown(cell->search));
    }
    // The label names the area that holds the lock: 1-3 is the last area of station 1, the one
    // left without a progress row above.
    EXPECT_EQ(TextAt(Cell(scene, 1)->gameObject(), "Lock/Txt"), "1-3 클리어 시 개방");
    EXPECT_EQ(TextAt(Cell(scene, 0)->gameObject(), "NameTxt"), "여름 섬 1");

    // A locked episode ignores the tap; an open one lists its areas.
    TouchAt(Cell(scene, 1)->gameObject());
    // The step gives a wrongly accepted tap the time to open the list, so that the hidden list
    // below proves the tap was ignored.
    Step();
    EXPECT_FALSE(world::Shown(scene->sideStoryCtr->areaList->gameObject()));
    TouchAt(Cell(scene, 0)->gameObject());
    Step();
    ASSERT_TRUE(world::Shown(scene->sideStoryCtr->areaList->gameObject()));
    EXPECT_EQ(TextAt(scene->sideStoryCtr->areaList->gameObject(), "TopBanner/Banner/Title/Txt"), "여름 섬 1");

    // The search tab: all three wait for the third story station's last area; joins from the record,
    // else 3.
    scene->sideStoryCtr->SearchOn(nullptr);
    Step();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(world::Shown(Cell(scene, i)->search));
        EXPECT_TRUE(world::Shown(Cell(scene, i)->lock));
        EXPECT_EQ(TextAt(Cell(scene, i)->gameObject(), "Search/JoinCount/Label"),
                  i == 1 ? "참가 가능 1회" : "참가 가능 3회");
    }
    // The chosen tab carries the plain sprite and the other one the "_b" sprite, so both are read
    // to see that the switch changed each.
    EXPECT_EQ(Sprite(scene->sideStoryCtr->searchTab, ""), "invitation_tab");
    EXPECT_EQ(Sprite(scene->sideStoryCtr->storyTab, ""), "invitation_tab_b");
}

TEST_F(SideStoryPanelTest, AreaCellsShowStarsMarksAndSealsAndOnlyOpenOnesReadyABattle) {
    // Three states come from two rows: area 1 has its second star only, area 2 has all three, and
    // area 3 has no row and so stays sealed. The expectations below stand in that same order.
    HandProgress(
        Json::array({AreaRow(kStory, 411101, 41110101, 0, 1), AreaRow(kStory, 411101, 41110102, 1, 1, 1)}));
    SideStorySceneManager* scene = OpenScene();
    TouchAt(scene->storyButton);
    Step();
    TouchAt(Cell(scene, 0)->gameObject());
    Step();
    engine::UIGrid* grid = scene->sideStoryCtr->areaList->grid;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->transform()->childCount(), 3) << "two cells made beside the template";
    struct Case {
        const char* what;
        bool newIcon, clear, seal;
        // Entry k is the star under the child named k + 1. In the first case only the middle one
        // is lit, which shows that each star follows its own mark and not the number of stars
        // earned.
        std::array<const char*, 3> stars;
    };
    const Case cases[] = {
        {"second star only", true, false, false, {"story_star_b", "story_star", "story_star_b"}},
        {"cleared", false, true, false, {"story_star", "story_star", "story_star"}},
        {"not reached", false, false, true, {"story_star_b", "story_star_b", "story_star_b"}},
    };
    // The index picks both the expectation and the grid child, so the cells must stand in the
    // order of the station's areas, with the template as child 0.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        engine::GameObject* cell = grid->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(world::Shown(world::Child(cell, "Clear/NewIcon")), cases[i].newIcon);
        EXPECT_EQ(world::Shown(world::Child(cell, "Clear/ClearMark")), cases[i].clear);
        EXPECT_EQ(world::Shown(world::Child(cell, "Seal")), cases[i].seal);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Sprite(cell, "Clear/Star/" + std::to_string(k + 1)), cases[i].stars[k]);
        EXPECT_EQ(TextAt(cell, "FoodInfo/Label"), "5");
    }
    // A sealed cell ignores the tap; an open one readies its area.
    TouchAt(grid->transform()->GetChild(2)->gameObject());
    Step();
    EXPECT_FALSE(scene->readyToBattle->activeSelf());
    TouchAt(grid->transform()->GetChild(0)->gameObject());
    Step();
    ASSERT_TRUE(scene->readyToBattle->activeSelf());
    // Being active is not enough: the scene starts this panel at x 5000, and opening it has to
    // bring it to x 0.
    EXPECT_EQ(scene->readyToBattle->transform()->localPosition().x, 0.0f);
    ASSERT_TRUE(scene->selectedArea);
    EXPECT_EQ(scene->selectedArea->area_id, 41110101);
}

TEST_F(SideStoryPanelTest, TheAreaListReusesItsCellsAndShowsTheStationsDropSets) {
    SideStorySceneManager* scene = OpenScene();
    TouchAt(scene->storyButton);
    Step();
    SideStoryAreaListCtr* list = scene->sideStoryCtr->areaList;
    ASSERT_NE(list, nullptr);
    const InitGameManager* holder = InitGameManager::Ins();
    // Returns a copy of the table's row. The id has to be one that the sample data holds, as the
    // search result is dereferenced directly.
    auto station = [&](int id) {
        return *std::find_if(holder->data_r_station_list.begin(), holder->data_r_station_list.end(),
                             [id](const r_station& s) { return s.station_id == id; });
    };
    // Made-up areas with the ids 41110101 to 41110107, because the sample station has just three
    // and could not make the list grow past its first cells.
    std::vector<r_area> seven;
    for (int i = 0; i < 7; ++i) {
        r_area a;
        a.area_id = 41110101 + i;
        a.area_name = "a" + std::to_string(i);
        seven.push_back(a);
    }
    // The end of the range is not included, so this passes areas 0 to 4. The calls that follow
    // take the same list from five cells to seven and then down to two, without building it anew.
    list->init(station(411101), std::vector<r_area>(seven.begin(), seven.begin() + 5));
    ASSERT_EQ(list->grid->transform()->childCount(), 5);
    list->init(station(411101), seven);
    EXPECT_EQ(list->grid->transform()->childCount(), 7) << "two more made for seven areas";
    list->init(station(411102), std::vector<r_area>(seven.begin(), seven.begin() + 2));
    // Counts the active children and not childCount(), because cells that are no longer needed
    // stay in the grid hidden: of the seven, five are expected to be off.
    int shown = 0;
    for (int i = 0; i < list->grid->transform()->childCount(); ++i)
        shown += list->grid->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(world::Shown(list->setEquipInfo)) << "station 411102 has no drop set";

    // Station 411101 drops the sets 113 and 118.
    list->init(station(411101), std::vector<r_area>(seven.begin(), seven.begin() + 1));
    ASSERT_TRUE(world::Shown(list->setEquipInfo));
    // The number i counts from 1 and the array from 0: set 113 lights icon 3 at index 2, and set
    // 118 lights icon 8 at index 7. The other six must be hidden.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(world::Shown(list->setIcons[i - 1]), i == 3 || i == 8) << i;
    // Index 2 is the lit icon of set 113. The popup is looked up by name under the list itself.
    TouchAt(list->setIcons[2]);
    Step();
    EXPECT_TRUE(world::Shown(world::Child(list->gameObject(), "PF_DungeonSetPopup")));

    // Without a station the panel hides; its back action closes it.
    list->init(std::nullopt, seven);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // The list is filled with a station again before closing. It was hidden a moment ago, so
    // without this call the last check would hold even if Close_AreaList did nothing.
    list->init(station(411101), seven);
    list->Close_AreaList(nullptr);
    EXPECT_FALSE(list->gameObject()->activeSelf());
}

TEST_F(SideStoryPanelTest, AfterABattleThePanelReopensWhereThePlayerLeft) {
    // The first area is starred and the second merely reached. The third has no row, and the last
    // two cases turn on that difference.
    HandProgress(Json::array({AreaRow(kStory, 411101, 41110101, 1), AreaRow(kStory, 411101, 41110102, 0)}));
    const InitGameManager* holder = InitGameManager::Ins();
    auto area = [&](int id) {
        return *std::find_if(holder->data_r_area_list.begin(), holder->data_r_area_list.end(),
                             [id](const r_area& a) { return a.area_id == id; });
    };
    // An empty last means that no battle was fought before the scene opened. An empty ready means
    // that the ready panel must stay closed, otherwise it is the area the panel must show.
    struct Case {
        const char* what;
        std::optional<int> last;
        bool nextButton;
        SideStoryCtr::Tab tab;
        bool areaList;
        std::optional<int> ready;
    };
    // With the next button, 41110101 leads to 41110102, which has a row and is readied. From
    // 41110102 the next would be 41110103, which has no row, so the area just played is readied
    // again.
    const Case cases[] = {
        {"from the lobby", std::nullopt, false, SideStoryCtr::Tab::STORY, false, std::nullopt},
        {"a search battle", 41310101, false, SideStoryCtr::Tab::SEARCH, false, std::nullopt},
        {"a story battle", 41110101, false, SideStoryCtr::Tab::STORY, true, std::nullopt},
        {"next area reached", 41110101, true, SideStoryCtr::Tab::STORY, true, 41110102},
        {"next area not reached", 41110102, true, SideStoryCtr::Tab::STORY, true, 41110102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The missions object outlives each scene load, so the area left by the case before is
        // dropped. Both this and the flag are set before OpenScene, since the scene acts on them
        // as it starts.
        missions->LastPlayedMainStoryAreaInfo.reset();
        if (c.last)
            missions->LastPlayedMainStoryAreaInfo = area(*c.last);
        missions->clickNextArea = c.nextButton;
        SideStorySceneManager* scene = OpenScene();
        // Without a last battle the title page stands in front and has to be tapped away. In the
        // other cases the panel must already be open with no tap.
        if (!c.last) {
            EXPECT_TRUE(scene->storyButton->activeSelf()) << "the title page first";
            TouchAt(scene->storyButton);
            Step();
        }
        SideStoryCtr* panel = scene->sideStoryCtr;
        ASSERT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(panel->tab, c.tab);
        EXPECT_EQ(world::Shown(panel->areaList->gameObject()), c.areaList);
        EXPECT_EQ(scene->readyToBattle->activeSelf(), c.ready.has_value());
        if (c.ready) {
            EXPECT_EQ(scene->selectedArea->area_id, *c.ready);
        }
        // Opening the scene uses up the flag, so a later visit does not ready a battle again. The
        // two cases that set it are the ones that prove this.
        EXPECT_FALSE(missions->clickNextArea);
    }
}

TEST_F(SideStoryPanelTest, SwitchingTabsReplaysTheEpisodesEntry) {
    SideStorySceneManager* scene = OpenScene();
    TouchAt(scene->storyButton);
    // Lets the first entry finish, so that the position read below is the cell's resting place and
    // not a point on its way in.
    RunSeconds(1);
    engine::GameObject* third = Cell(scene, 2)->gameObject();
    const engine::Vector3 place = third->transform()->localPosition();
    auto* widget = third->GetComponent<engine::UIWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    scene->sideStoryCtr->SearchOn(nullptr);
    // Read without a step in between: SearchOn itself must put the cell at the start of its entry,
    // transparent and kEntryDistance to the right, or one frame would show it in its old place.
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(third->transform()->localPosition().x, place.x + SideStoryCtr::kEntryDistance);
    // Stays below the third cell's 0.2 s delay, so the cell may not have moved yet.
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(third->transform()->localPosition().x, place.x + SideStoryCtr::kEntryDistance)
        << "the third waits 0.2 s";
    RunSeconds(1);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    // The cell must end exactly where it rested before the switch. Otherwise each change of tab
    // would shift the episodes a little further.
    EXPECT_FLOAT_EQ(third->transform()->localPosition().x, place.x);

    // The panel's back action gives the title page back.
    scene->sideStoryCtr->ClickBack(nullptr);
    EXPECT_FALSE(scene->sideStoryCtr->gameObject()->activeSelf());
    EXPECT_TRUE(scene->storyButton->activeSelf());
}

}  // namespace
