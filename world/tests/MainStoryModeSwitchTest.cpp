// The main-story scene's switch between the story map and the search map by the scene's state, the
// guide's drawing depth raised and put back for a tutorial, and the set popup of a station's areas.
#include <gtest/gtest.h>

#include "battle/prep/DungeonLists.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Layers.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationCtr.h"
#include "world/map/StationPanelCtr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;

// Continent 310101 with its seventh station cleared (the search map is open) and one search row.
Json SearchOpenProgress() {
    // Three rows belong to continent 310101 and one to 310301, so both continents posted in the
    // mode-change cases have progress to go with them.
    return Json::array({AreaRow(310101, 321101, 32110101, 1, 1, 1), AreaRow(310101, 321102, 32110201, 0),
                        AreaRow(310101, 321107, 32110702, 1), AreaRow(310301, 323101, 32310101, 0)});
}

class MainStoryModeSwitchTest : public world_test::WorldFixture {
  protected:
    // A missing indicator object counts as not waiting, so the null test has to come before the
    // call.
    bool Waiting() { return sm->connectionWait && sm->connectionWait->activeSelf(); }
    static r_continent Continent(int id) {
        for (const r_continent& c : InitGameManager::Ins()->data_r_continent_list)
            if (c.continent_id == id)
                return c;
        // ADD_FAILURE records the failure without leaving the function, so a value must still be
        // returned; the test then goes on with a default record.
        ADD_FAILURE() << "no continent " << id;
        return {};
    }
};

TEST_F(MainStoryModeSwitchTest, ModeChangeFollowsTheScenesStateTable) {
    struct Case {
        const char* name;
        MainStorySceneState before;
        int posted;  // the continent the station panel's button posts
        MainStorySceneState after;
        int shown;  // the station panel's continent afterwards
        bool searchMap;
    };
    // Every case starts with 310101 open. The ignored cases post 310301, so a switch taken by
    // mistake would show in the panel's continent. The way back posts 310101, the continent
    // already shown, so there the state and the search flag carry the check.
    const Case cases[] = {
        {"story map to search map", MainStorySceneState::STATION, 310301, MainStorySceneState::SEARCH_MODE,
         310301, true},
        {"search map back to the story map", MainStorySceneState::SEARCH_MODE, 310101,
         MainStorySceneState::STATION, 310101, false},
        {"ignored over the area list", MainStorySceneState::AREA_LIST, 310301, MainStorySceneState::AREA_LIST,
         310101, false},
        {"ignored over the ready screen", MainStorySceneState::READY_TO_BATTLE, 310301,
         MainStorySceneState::READY_TO_BATTLE, 310101, false},
        {"ignored on the continent panel", MainStorySceneState::CONTINENT, 310301,
         MainStorySceneState::CONTINENT, 310101, false},
    };
    HandProgress(SearchOpenProgress());
    // A failed ASSERT returns from the whole test body, so the remaining cases would not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainStorySceneManager* scene = OpenMainStoryScene();
        ASSERT_NE(scene, nullptr);
        StationPanelCtr* panel = scene->stationPanelCtr;
        scene->OpenStation(Continent(310101));
        Step();
        // The state is written directly, after OpenStation, so that the opening cannot replace the
        // case's value. The panel still shows 310101 on the story map, even in the SEARCH_MODE
        // case.
        scene->state = c.before;
        // Starting from true means the false expected after leaving the search map has to come
        // from the switch itself.
        scene->isStationLastArea = true;
        // The checks follow with no Step between, so the notification has to be handled before
        // PostNotification returns.
        MainStoryEventManager::Ins()->PostNotification(
            MainStoryEventType::MODE_CHANGE, panel,
            {Continent(c.posted), MainStorySceneManager::ContinentProgress(c.posted)});
        EXPECT_EQ(scene->state, c.after);
        ASSERT_TRUE(panel->Continent().has_value());
        EXPECT_EQ(panel->Continent()->continent_id, c.shown);
        EXPECT_EQ(panel->GetSearchState(), c.searchMap);
        if (c.before == MainStorySceneState::SEARCH_MODE) {
            EXPECT_FALSE(scene->isStationLastArea);
        }
        if (c.searchMap) {
            // Half a second of the wait indicator over the switch.
            EXPECT_TRUE(Waiting());
            EXPECT_FLOAT_EQ(sm->connectionWaitDimAlpha, 0.5f);
            // 0.6 seconds passes the half-second wait with 0.1 to spare.
            RunSeconds(0.6);
            EXPECT_FALSE(Waiting());
            EXPECT_EQ(panel->Marker(1)->namePlate->spriteName(), StationCtr::searchPlate);
        }
        RunSeconds(1.0);
    }
}

TEST_F(MainStoryModeSwitchTest, TheGuideIsRaisedForATutorialAndPutBackWhereItWas) {
    HandProgress(SearchOpenProgress());
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    scene->OpenStation(Continent(310101));
    Step();
    engine::GameObject* spine = PartAt(scene->stationPanelCtr->Guide(), "Spine");
    ASSERT_NE(spine, nullptr);
    auto* renderer = spine->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(renderer, nullptr);
    // These start values differ from the raised "GUI" and 302, so both the raise and the return
    // are visible.
    renderer->sortingLayerName = "Default";
    renderer->sortingOrder = 1;
    // The figure goes back to the guide object's layer.
    const int layer = engine::LayerMask::NameToLayer("GUI");
    scene->stationPanelCtr->Guide()->SetLayer(layer);
    // The figure starts on layer 0 rather than the guide's layer, because lowering must copy the
    // guide's layer and not bring back the figure's own.
    spine->SetLayer(0);
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    bus->PostNotification(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_UP, nullptr, {});
    // The object's layer and the renderer's sorting layer are separate settings, and the raise
    // gives them different names.
    EXPECT_EQ(spine->layer(), engine::LayerMask::NameToLayer("TOP_GUI"));
    EXPECT_EQ(renderer->sortingLayerName, "GUI");
    EXPECT_EQ(renderer->sortingOrder, 302);
    // A second raise keeps the depth saved by the first.
    bus->PostNotification(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_UP, nullptr, {});
    // One lowering undoes both raises. Had the second raise saved again, this would bring back
    // "GUI" and 302 instead of "Default" and 1.
    bus->PostNotification(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_DOWN, nullptr, {});
    EXPECT_EQ(spine->layer(), layer);
    EXPECT_EQ(renderer->sortingLayerName, "Default");
    EXPECT_EQ(renderer->sortingOrder, 1);
}

TEST_F(MainStoryModeSwitchTest, ASetIconOpensThePopupOfTheStationsSets) {
    HandProgress(SearchOpenProgress());
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    scene->OpenStation(Continent(310101));
    Step();
    StationPanelCtr* panel = scene->stationPanelCtr;
    TouchAt(panel->Marker(2)->gameObject());
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    AreaListPanelCtr* list = scene->areaListPanelCtr;
    ASSERT_NE(list->setPopupCtr, nullptr);
    engine::GameObject* popup = list->setPopup;
    // The popup is still closed while its texts are read below, so the rows must be filled before
    // the icon is touched.
    EXPECT_FALSE(popup->activeSelf());
    // Station 321102 drops sets 111 and 115: two rows, in the row's order.
    EXPECT_EQ(TextAt(popup, "setItemOptionTitle/0"), TextTranslator::GetText("SET_1"));
    EXPECT_EQ(TextAt(popup, "setItemOptionTxt/0"), TextTranslator::GetText("SET_1_EXPLATION"));
    EXPECT_EQ(TextAt(popup, "setItemOptionTitle/1"), TextTranslator::GetText("SET_5"));
    EXPECT_EQ(TextAt(popup, "setItemOptionTxt/1"), TextTranslator::GetText("SET_5_EXPLATION"));
    EXPECT_EQ(TextAt(popup, "setItemOptionTitle/2"), "");
    engine::GameObject* icon = nullptr;
    // With several active icons the last one is taken; with none, icon stays null and the assert
    // below ends the test.
    for (engine::GameObject* i : list->setIcons)
        if (i->activeSelf())
            icon = i;
    ASSERT_NE(icon, nullptr);
    TouchAt(icon);
    Step();
    EXPECT_TRUE(popup->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    // The open popup must be the newest entry in the back-button list.
    EXPECT_EQ(sm->BackButtonList.back().name, "PF_DungeonSetPopup_Ctr.ClosePopup");
    // Its dark background closes it again.
    TouchAt(popup, "BlackBg");
    Step();
    EXPECT_FALSE(popup->activeSelf());
    // Closing the popup leaves the area list open beneath it.
    EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
}

}  // namespace
