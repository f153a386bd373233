// The world map of "MainStoryScene" as the scene file builds it, on the sample master data: the
// continent tags, a continent's station map with its markers, stars and reward boxes, a station's area
// list, the story modes, the search map's lock, and a star reward claimed from the development server.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "battle/prep/PrepServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/tests/player/PlayerTestSupport.h"
#include "engine/core/Scenes.h"
#include "engine/media/Camera.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/equip/PF_EquipInfo_Ctr.h"
#include "units/equip/PF_ItemDetailInfo_Ctr.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/AreaRewardInfoPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StarRewardPanelCtr.h"
#include "world/map/StationCtr.h"
#include "world/map/StationPanelCtr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;
using world_test::StarRow;

// Continent 310101: the first station cleared (five stars), the second just opened, the hard area
// of the first station cleared with three stars; 310102 opened.
Json SomeProgress() {
    return Json::array({AreaRow(310101, 321101, 32110101, 1, 1, 1),
                        AreaRow(310101, 321101, 32110102, 1, 1, 0), AreaRow(310101, 321102, 32110201, 0),
                        AreaRow(310101, 321101, 32110151, 1, 1, 1), AreaRow(310102, 321201, 32120101, 0)});
}

class MainStoryMapTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // As the program's wiring plugs it: the ready screen's close comes back to the scene.
        PrepServices::Ins().mainStoryBackToAreas = [](bool search) {
            if (MainStorySceneManager* scene = MainStorySceneManager::Ins())
                scene->BackOpenArea(nullptr, search);
        };
    }
    void TearDown() override {
        PrepServices::Ins() = {};
        WorldFixture::TearDown();
    }
    MainStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
        Step();
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        EXPECT_NE(scene, nullptr);
        // The content-open call ends (nothing listens), then the scene reports itself loaded.
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // The continent tags through the station map's continent button, then the tag at `index`.
    StationPanelCtr* OpenContinent(MainStorySceneManager* scene, int index) {
        if (scene->state != MainStorySceneState::CONTINENT) {
            TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ContinentBtn"));
            Settle();
        }
        TouchAt(scene->continentPanelCtr->continentTags.at(index)->tag);
        Step();
        return scene->stationPanelCtr;
    }
    engine::GameObject* Row(MainStorySceneManager* scene, int area_id) {
        return PartAt(scene->areaListPanelCtr->gameObject(),
                      "AreaList/ScrollView/Grid/" + std::to_string(area_id));
    }
    bool Active(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = PartAt(root, path);
        return go && go->activeSelf();
    }
};

TEST_F(MainStoryMapTest, TheSceneOpensOnTheFurthestContinentsStationMapAndItsButtonShowsTheTags) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    ASSERT_NE(scene->continentPanelCtr, nullptr);
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    ASSERT_TRUE(scene->stationPanelCtr->Continent().has_value());
    EXPECT_EQ(scene->stationPanelCtr->Continent()->continent_id, 310102) << "the furthest continent reached";
    EXPECT_FALSE(scene->continentPanelCtr->gameObject()->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToLobby");

    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ContinentBtn"));
    Settle();
    EXPECT_EQ(scene->state, MainStorySceneState::CONTINENT);
    EXPECT_TRUE(scene->continentPanelCtr->gameObject()->activeSelf());
    ASSERT_EQ(scene->continentPanelCtr->continentTags.size(), 8u);
    struct Case {
        int index;
        bool open;
    } const cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const Case& c : cases) {
        ContinentCtr* tag = scene->continentPanelCtr->continentTags[c.index];
        ASSERT_TRUE(tag->continent.has_value());
        EXPECT_EQ(tag->continent->continent_id, 310101 + c.index);
        EXPECT_EQ(tag->IsOpen(), c.open) << c.index;
        EXPECT_EQ(world::Shown(tag->mapLock), !c.open) << c.index;
    }
    // The last continent played is the selected one.
    EXPECT_EQ(scene->continentPanelCtr->continentTags[1]->tagSprite->spriteName(), "map_name_2_b");
    EXPECT_EQ(scene->continentPanelCtr->continentTags[0]->tagSprite->spriteName(), "map_name_1");
    // A locked tag ignores the touch.
    TouchAt(scene->continentPanelCtr->continentTags[2]->tag);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::CONTINENT);
    // Back from the tags is the station map they were opened from.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_EQ(scene->stationPanelCtr->Continent()->continent_id, 310102);
    EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToLobby");
}

TEST_F(MainStoryMapTest, AContinentShowsItsStationsStarsAndBoxes) {
    HandProgress(SomeProgress(), Json::array({StarRow(310101, 1, 15, 0)}));
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(scene->continentPanelCtr->gameObject()->activeSelf());
    EXPECT_EQ(panel->CollectedStars(), 5);
    EXPECT_EQ(panel->MaxStars(), 48) << "three stars for each of the sixteen normal areas";
    EXPECT_NEAR(panel->StarBarValue(), 5.0f / 45.0f, 1e-5);

    struct Marker {
        int number;
        const char* picture;
        bool lastPlayed, fresh;
        const char* stars;
        const char* dot;
    } const markers[] = {
        {1, "321101", false, false, "5", StationCtr::litDot},  // cleared, with a next station: lit line
        {2, "321102", true, true, "0", StationCtr::unlitDot},  // one row not cleared: new and last played
        {3, "321103_n", false, false, "0", StationCtr::unlitDot},
        {8, "321108_n", false, false, "0", StationCtr::unlitDot},
    };
    for (const Marker& m : markers) {
        StationCtr* marker = panel->Marker(m.number);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->stationSprite->spriteName(), m.picture) << m.number;
        EXPECT_EQ(world::Shown(marker->lastPlayIcon), m.lastPlayed) << m.number;
        EXPECT_EQ(world::Shown(marker->newMark), m.fresh) << m.number;
        EXPECT_EQ(marker->starLabel->text(), m.stars) << m.number;
        ASSERT_FALSE(marker->lineDots.empty());
        EXPECT_EQ(marker->lineDots.front()->spriteName(), m.dot) << m.number;
    }
    // The content notice names the first closed content of the station's areas.
    EXPECT_FALSE(world::Shown(panel->Marker(1)->contentNotice)) << "no content-open table was received";

    // Boxes: 15, 30 and 45 stars. The server says the first is earned, but five stars fall short: no
    // "Get" mark, and the shared row keeps what the server said.
    const auto& boxes = panel->RewardBoxes();
    EXPECT_EQ(boxes[0].requireLabel->text(), "15");
    EXPECT_EQ(boxes[2].requireLabel->text(), "45");
    EXPECT_FALSE(world::Shown(boxes[0].getMark));
    ASSERT_EQ(missions->GetPlayerStarRewardList().size(), 1u);
    EXPECT_EQ(missions->GetPlayerStarRewardList()[0].state, StarRewardState::COMPLETION);

    // The guide stands at the last station played (the first open one here), 70 below it.
    ASSERT_NE(panel->Guide(), nullptr);
    EXPECT_TRUE(panel->Guide()->activeSelf());
    EXPECT_EQ(panel->stationNumber, 2) << "without a last played area: the last open station";
}

TEST_F(MainStoryMapTest, AStationListsItsAreasAndAnOpenAreaAsksForTheReadyScreen) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    // A locked station ignores the touch.
    TouchAt(panel->Marker(3)->gameObject());
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);

    TouchAt(panel->Marker(2)->gameObject());
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    AreaListPanelCtr* list = scene->areaListPanelCtr;
    ASSERT_EQ(list->items.size(), 2u) << "the normal areas of the station";
    engine::GameObject* open = Row(scene, 32110201);
    engine::GameObject* sealed = Row(scene, 32110202);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(sealed, nullptr);
    EXPECT_TRUE(Active(open, "Clear/NewIcon"));
    EXPECT_TRUE(Active(open, "FirstReward"));
    EXPECT_FALSE(Active(open, "Clear/ClearMark"));
    EXPECT_FLOAT_EQ(open->transform()->Find("Seal")->gameObject()->GetComponent<engine::UISprite>()->alpha(),
                    0.0f);
    EXPECT_FALSE(Active(sealed, "Clear/NewIcon"));
    EXPECT_FLOAT_EQ(
        sealed->transform()->Find("Seal")->gameObject()->GetComponent<engine::UISprite>()->alpha(), 1.0f);
    EXPECT_EQ(TextAt(open, "FoodInfo/Label"), "6");
    // The station's drop sets 111 and 115 show the set icons "1" and "5" only.
    std::vector<std::string> sets;
    for (engine::GameObject* icon : list->setIcons) {
        if (icon->activeSelf())
            sets.push_back(icon->name());
    }
    EXPECT_EQ(sets, (std::vector<std::string>{"1", "5"}));
    EXPECT_TRUE(list->setEquipInfo->activeSelf());

    // A sealed row ignores the touch; one capsule short shows the refusal; enough capsules ask for the
    // ready screen of the area.
    TouchAt(sealed);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    users->userData->power_capsule = 5;
    TouchAt(open);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), world_test::Texts("POWERCAPSULE_LAKE"));
    TouchAt(pm->popupObject);
    Settle();
    users->userData->power_capsule = 6;
    TouchAt(open);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
    ASSERT_TRUE(BattleDataManager::Ins()->readyArea.has_value());
    EXPECT_EQ(BattleDataManager::Ins()->readyArea->area_id, 32110201);

    // While the area is readied the continent button leaves the player where the area was readied.
    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ContinentBtn"));
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
    EXPECT_FALSE(scene->continentPanelCtr->gameObject()->activeSelf());
    EXPECT_TRUE(scene->GetReadyToBattleActive());

    // The back actions close the ready screen, then the list, then leave for the lobby.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    EXPECT_FALSE(BattleDataManager::Ins()->readyArea.has_value());
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
}

TEST_F(MainStoryMapTest, TheHardModeRebuildsStarsAndBoxes) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    engine::GameObject* hard =
        PartAt(panel->gameObject(), "StationInfo/StationInfoRoot/DifficultSelectPanel/LabelHard");
    engine::GameObject* normal =
        PartAt(panel->gameObject(), "StationInfo/StationInfoRoot/DifficultSelectPanel/LabelNormal");
    TouchAt(hard);
    Step();
    EXPECT_EQ(panel->GetDifficult(), r_area::AreaType::STORY_HARD);
    EXPECT_EQ(panel->CollectedStars(), 3);
    EXPECT_EQ(panel->MaxStars(), 24);
    EXPECT_EQ(panel->RewardBoxes()[0].requireLabel->text(), "6");
    EXPECT_NEAR(panel->StarBarValue(), 3.0f / 24.0f, 1e-5) << "hard mode: stars over the last reward";
    EXPECT_EQ(panel->Marker(1)->namePlate->spriteName(), StationCtr::hardPlate);
    EXPECT_TRUE(Active(hard, "Active"));
    // A second touch on the chosen label changes nothing; back to normal restores the normal map.
    TouchAt(hard);
    Step();
    EXPECT_EQ(panel->GetDifficult(), r_area::AreaType::STORY_HARD);
    TouchAt(normal);
    Step();
    EXPECT_EQ(panel->CollectedStars(), 5);
    EXPECT_EQ(panel->RewardBoxes()[0].requireLabel->text(), "15");
}

TEST_F(MainStoryMapTest, TheSearchMapOpensOnlyOnceTheSeventhStationIsCleared) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    engine::GameObject* button = PartAt(panel->gameObject(), "ModeChange/ModeChangeBtn");
    TouchAt(button);
    Step();
    EXPECT_FALSE(panel->GetSearchState());
    ASSERT_TRUE(pm->popupObject);
    EXPECT_NE(TextAt(pm->popupObject, "common_popup/lb_message").find("7-2"), std::string::npos)
        << "the popup names the area that opens the search map";
    TouchAt(pm->popupObject);
    Settle();

    Json progress = SomeProgress();
    progress.push_back(AreaRow(310101, 321107, 32110702, 1));
    HandProgress(progress);
    scene->OpenStation(*panel->Continent());
    Step();
    TouchAt(button);
    Step();
    ASSERT_TRUE(panel->GetSearchState());
    ASSERT_TRUE(panel->Continent().has_value());
    EXPECT_EQ(panel->Continent()->continent_id, 310301);
    StationCtr* marker = panel->Marker(1);
    EXPECT_EQ(marker->namePlate->spriteName(), StationCtr::searchPlate);
    EXPECT_TRUE(world::Shown(marker->searchCount));
    EXPECT_EQ(marker->searchCountLabel->text(), "[FFE610]0[FFFFFF]/3");
    EXPECT_EQ(marker->lineDots.front()->spriteName(), StationCtr::litDot);
    // Every search station can be chosen, and its one area goes straight to the ready screen.
    engine::GameObject* info = PartAt(panel->gameObject(), "StationInfo");
    struct Case {
        int number;
        int area_id;
    } const stations[] = {{1, 32310101}, {8, 32310801}};
    for (const Case& c : stations) {
        SCOPED_TRACE(c.number);
        TouchAt(panel->Marker(c.number)->gameObject());
        Step();
        EXPECT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
        EXPECT_FALSE(scene->areaListPanelCtr->gameObject()->activeSelf()) << "no area list on the search map";
        ASSERT_TRUE(BattleDataManager::Ins()->readyArea.has_value());
        EXPECT_EQ(BattleDataManager::Ins()->readyArea->area_id, c.area_id);
        ASSERT_TRUE(scene->selectedArea.has_value());
        EXPECT_EQ(scene->selectedArea->area_id, c.area_id);
        EXPECT_TRUE(Active(scene->readyToBattle, "Count_BG")) << "with the searches left";
        EXPECT_FALSE(info->activeSelf());
        // Closing it returns to the search map.
        sm->BackButtonList.back().run(nullptr);
        Step();
        EXPECT_EQ(scene->state, MainStorySceneState::SEARCH_MODE);
        EXPECT_FALSE(scene->GetReadyToBattleActive());
        EXPECT_TRUE(info->activeSelf());
        EXPECT_TRUE(panel->GetSearchState());
    }
}

TEST_F(MainStoryMapTest, AnEarnedStarRewardIsTakenFromTheServer) {
    // The server's player has earned the continent's fifteen stars too.
    Serve({"stars_earned"});
    Json progress = Json::array();
    for (int n = 1; n <= 3; ++n) {
        const int station = 321100 + n;
        progress.push_back(AreaRow(310101, station, station * 100 + 1, 1, 1, 1));
        progress.push_back(AreaRow(310101, station, station * 100 + 2, 1, 1, 1));
    }
    HandProgress(progress, Json::array({StarRow(310101, 1, 15, 0), StarRow(310101, 1, 30, -1)}));
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    EXPECT_EQ(panel->CollectedStars(), 18);
    EXPECT_TRUE(world::Shown(panel->RewardBoxes()[0].getMark));

    TouchAt(panel->RewardBoxes()[0].box->gameObject());
    Step();
    engine::GameObject* rewards = PartAt(panel->gameObject(), "StarRewardPanel");
    ASSERT_TRUE(rewards->activeSelf());
    EXPECT_EQ(TextAt(rewards, "Panel/StarCount"), "[fffc00]18[-]/48");
    engine::GameObject* get = PartAt(rewards, "Panel/Grid/Item1/GetRewardButton");
    EXPECT_EQ(get->GetComponent<engine::UISprite>()->spriteName(), "reward_btn");
    EXPECT_TRUE(Active(rewards, "Panel/Grid/Item2/SealSprite")) << "not earned yet";
    EXPECT_EQ(PartAt(rewards, "GuagePanel/Stars/star1")->GetComponent<engine::UISprite>()->spriteName(),
              "area_star_L");
    EXPECT_EQ(PartAt(rewards, "GuagePanel/Stars/star2")->GetComponent<engine::UISprite>()->spriteName(),
              "area_star_L_b");

    // A touch on a slot that is not earned asks nothing of the server.
    TouchAt(PartAt(rewards, "Panel/Grid/Item2/GetRewardButton"));
    Step();
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0);

    TouchAt(get);
    ASSERT_TRUE(StepUntil([&] { return missions->GetPlayerStarRewardList().size() == 3; }));
    Step();
    EXPECT_EQ(missions->GetPlayerStarRewardList()[0].state, StarRewardState::RECEIVE_REWARD);
    // The panel and the boxes show what the server now says.
    EXPECT_TRUE(Active(rewards, "Panel/Grid/Item1/GetRewardButton_GetComplete"));
    EXPECT_FALSE(world::Shown(panel->RewardBoxes()[0].getMark));
    EXPECT_NE(panel->RewardBoxes()[0].box->color(), engine::Color::white) << "a taken reward is grey";
    engine::GameObject* popup = PartAt(scene->gameObject(), "PF_RewardPopup(Clone)");
    ASSERT_NE(popup, nullptr) << "the reward popup shows what was received";
    EXPECT_TRUE(popup->activeSelf());
}

}  // namespace

namespace {

class AreaRewardInfoTest : public MainStoryMapTest {
  protected:
    // The reward list of area 32110102, from its row's reward button.
    AreaRewardInfoPanelCtr* OpenAreaRewards() {
        HandProgress(SomeProgress());
        MainStorySceneManager* scene = OpenScene();
        StationPanelCtr* panel = OpenContinent(scene, 0);
        TouchAt(panel->Marker(1)->gameObject());
        Step();
        TouchAt(Row(scene, 32110102), "RewardButton");
        return scene->areaRewardInfoPanel;
    }
};

TEST_F(AreaRewardInfoTest, AnAreaRowsRewardButtonListsItsRewardsWithTheBoxOpened) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    TouchAt(panel->Marker(1)->gameObject());
    Step();
    engine::GameObject* row = Row(scene, 32110102);
    ASSERT_NE(row, nullptr);
    TouchAt(row, "RewardButton");
    AreaRewardInfoPanelCtr* info = scene->areaRewardInfoPanel;
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->gameObject()->activeSelf());
    // Gold, then the box opened into the highest piece of each of its two equipment families.
    EXPECT_EQ(info->Rewards(), (std::vector<world::RewardEntry>{{10001, 500}, {1101301, 1}, {1102201, 1}}));
    EXPECT_EQ(info->Layout().shown, 5);
    ASSERT_GE(info->slots.size(), 5u);
    EXPECT_EQ(info->slots[0]->countLabel->text(), "") << "a direct reward shows no count";
    EXPECT_EQ(info->slots[1]->countLabel->text(), "N~S");
    EXPECT_EQ(info->slots[2]->countLabel->text(), "R~SR");
    EXPECT_TRUE(info->slots[4]->gameObject()->activeSelf()) << "five slots show, the last two empty";
    EXPECT_FALSE(info->slots[5]->gameObject()->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "AreaRewardInfoPanelCtr.OnClickClose");
}

// The panel opened at alpha 0 and stayed there: the rewards were listed on a panel nobody could see.
TEST_F(AreaRewardInfoTest, ThePanelFadesInWhenItOpensAndOutWhenItCloses) {
    AreaRewardInfoPanelCtr* info = OpenAreaRewards();
    ASSERT_NE(info, nullptr);
    auto* panel = info->GetComponent<engine::UIPanel>();
    ASSERT_NE(panel, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
        info->OnClickClose(nullptr);
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
        EXPECT_FALSE(info->gameObject()->activeSelf());
        for (const r_area& area : InitGameManager::Ins()->data_r_area_list) {
            if (area.area_id == 32110102)
                info->Init(area);
        }
    }
}

// A tap on an equipment reward opens the info card of its master row; the card's button (or the
// back key) closes and destroys it.
TEST_F(AreaRewardInfoTest, AnEquipmentRewardOpensItsInfoCard) {
    AreaRewardInfoPanelCtr* info = OpenAreaRewards();
    ASSERT_NE(info, nullptr);
    ASSERT_GE(info->slots.size(), 2u);
    info->slots[1]->OnClick(nullptr);
    engine::GameObject* card = info->slots[1]->detail.get();
    ASSERT_NE(card, nullptr);
    auto* ctr = card->GetComponent<PF_EquipInfo_Ctr>();
    ASSERT_NE(ctr, nullptr);
    ASSERT_TRUE(ctr->shown());
    EXPECT_EQ(ctr->shown()->origin_id, 1101301);
    EXPECT_EQ(TextAt(card, "Name"), ctr->shown()->name);
    EXPECT_EQ(TextAt(card, "BasicOptionValue1/Label"), "30");
    EXPECT_TRUE(engine::kit::Child(card, "BasicOption1")->activeSelf());
    EXPECT_FALSE(engine::kit::Child(card, "BasicOption2")->activeSelf()) << "an option of value 0 is hidden";
    EXPECT_EQ(TextAt(card, "BasicOptionValue2/Label"), "");
    auto* frame = engine::kit::Widget<engine::UISprite>(card, "Item");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->spriteName(), "equipment_frame_s") << "the card's own name for rarity 3";
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "PF_EquipInfo_Ctr.Close");
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_EQ(info->slots[1]->detail.get(), nullptr) << "closed cards are destroyed";
    EXPECT_NE(sm->BackButtonList.back().name, "PF_EquipInfo_Ctr.Close");
}

// The gold reward is an inventory item: a tap opens its detail popup (one back entry however often it
// is filled, gone after the closing effect); a hold of 0.5 s makes the light tooltip, kept inside the
// view, and the release takes it away; a shorter hold makes nothing.
TEST_F(AreaRewardInfoTest, AnItemRewardOpensItsDetailAndAHoldShowsItsTooltip) {
    AreaRewardInfoPanelCtr* info = OpenAreaRewards();
    ASSERT_NE(info, nullptr);
    AreaRewardInfoItem* gold = info->slots.at(0);
    ASSERT_EQ(gold->itemId, 10001);
    const auto backEntries = [&] {
        int n = 0;
        for (const BackAction& a : sm->BackButtonList)
            n += a.name == PF_ItemDetailInfo_Ctr::kBackName;
        return n;
    };
    gold->OnClick(nullptr);
    engine::Ref<engine::GameObject> popup = gold->detail;
    ASSERT_TRUE(popup);
    auto* ctr = popup->GetComponent<PF_ItemDetailInfo_Ctr>();
    ASSERT_NE(ctr, nullptr) << "the template names its controller";
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(TextAt(popup.get(), "Popup/ItemPanel/ItemName"), TextTranslator::GetText("ITEM_NAME_10001"));
    EXPECT_NE(TextAt(popup.get(), "Popup/ItemPanel/ItemName"), "ITEM_NAME_10001")
        << "the key's text, not the key";
    EXPECT_EQ(TextAt(popup.get(), "Popup/Explanation"), TextTranslator::GetText("ITEM_EXPLAIN_10001"));
    ctr->InitPopup(InitGameManager::Ins()->RefMainInventoryItem.front());
    EXPECT_EQ(backEntries(), 1) << "filled twice, listed once";
    EXPECT_EQ(sm->BackButtonList.back().name, PF_ItemDetailInfo_Ctr::kBackName);
    TouchAt(popup.get(), "BlackBg");
    ctr->OnClose(nullptr);  // a second close while the effect runs
    RunSeconds(1);
    EXPECT_FALSE(popup) << "closed, the popup is destroyed";
    EXPECT_EQ(backEntries(), 0);

    // Held for less than the delay: nothing.
    gold->OnPress(true);
    RunSeconds(0.3);
    gold->OnPress(false);
    RunSeconds(0.5);
    EXPECT_FALSE(gold->tooltip);
    // Held far to the right: the tooltip comes at 0.5 s, filled and pulled back into the view of the
    // main camera (the scene file has none; a scene that has one looks like this).
    auto* camera = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    gold->transform()->SetLocalPosition({5000, 0, 0});
    gold->OnPress(true);
    RunSeconds(0.4);
    EXPECT_FALSE(gold->tooltip);
    RunSeconds(0.2);
    engine::Ref<engine::GameObject> tip = gold->tooltip;
    ASSERT_TRUE(tip);
    ASSERT_NE(tip->GetComponent<PF_ItemDetail_ToolTip_Ctr>(), nullptr);
    EXPECT_EQ(TextAt(tip.get(), "ItemName"), TextTranslator::GetText("ITEM_NAME_10001"));
    EXPECT_EQ(TextAt(tip.get(), "Explanation"), TextTranslator::GetText("ITEM_EXPLAIN_10001"));
    ASSERT_EQ(engine::Camera::main(), camera);
    EXPECT_NEAR(camera->WorldToViewportPoint(tip->transform()->position()).x,
                PF_ItemDetail_ToolTip_Ctr::kMaxViewportX, 1e-4);
    gold->OnPress(false);
    Step();
    EXPECT_FALSE(tip) << "the release destroys the tooltip";
    // The click that follows that release ends the hold: no detail opens. A tap after it opens one.
    gold->OnClick(nullptr);
    EXPECT_FALSE(gold->detail) << "a hold that showed the tooltip opens no detail";
    gold->OnPress(true);
    RunSeconds(0.2);
    gold->OnPress(false);
    gold->OnClick(nullptr);
    EXPECT_TRUE(gold->detail);
}

// A star reward that is an inventory item opens the item detail popup under the widget; the dim
// background closes it and nothing of it stays.
TEST_F(AreaRewardInfoTest, AStarRewardItemOpensTheItemDetail) {
    HandProgress(SomeProgress());
    OpenScene();
    PrefabManager::Ins()->LoadCommonPrefab();  // as the start scene leaves them
    engine::GameObject* holder = engine::GameObject::Create("Star_RewardItem");
    auto* reward = holder->AddComponent<StarRewardItemCtr>();
    reward->Init(10001, 5);
    ASSERT_TRUE(reward->isItem);
    reward->ClickItem(nullptr);
    engine::Ref<engine::GameObject> popup = reward->detail;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(popup->transform()->position().x, 0);
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(popup.get(), "Popup/ItemPanel/ItemName")->text(),
              TextTranslator::GetText("ITEM_NAME_10001"));
    ASSERT_EQ(sm->BackButtonList.back().name, PF_ItemDetailInfo_Ctr::kBackName);
    sm->BackButtonList.back().run(nullptr);
    RunSeconds(1);
    EXPECT_FALSE(popup);
    // Equipment opens no detail.
    reward->Init(InitGameManager::Ins()->data_r_equip_list.front().equip_id, 1);
    ASSERT_TRUE(reward->isEquip);
    reward->ClickItem(nullptr);
    EXPECT_FALSE(reward->detail);
}

TEST_F(AreaRewardInfoTest, MoreThanThirtyEntriesGetSlotsOfTheirOwnUntilTheFade) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    // A box of 34 equipment families.
    InitGameManager& tables = *InitGameManager::Ins();
    for (int family = 0; family < 34; ++family) {
        r_reward_box line;
        line.reward_box_id = 909090;
        line.reward_id = 1200000 + family * 1000 + 101;
        line.reward_count = 1;
        tables.data_r_reward_box_list.push_back(line);
    }
    r_area area;
    area.reward1_id = 909090;
    area.reward1_amount = 1;
    area.area_name_tk = "AREA";
    AreaRewardInfoPanelCtr* info = scene->areaRewardInfoPanel;
    info->Init(area);
    EXPECT_EQ(info->Rewards().size(), 34u);
    EXPECT_EQ(info->Layout().backgroundHeight, 1080);
    ASSERT_EQ(info->extraSlots.size(), 4u);
    engine::Ref<engine::GameObject> extra = info->extraSlots.front();
    sm->BackButtonList.back().run(nullptr);
    RunSeconds(0.3);
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_TRUE(info->extraSlots.empty());
    EXPECT_FALSE(extra) << "the extra slots go with the closing fade";
}

}  // namespace

namespace {

class ContentNoticeTest : public MainStoryMapTest {
  protected:
    // The player's open flags: everything open but `closed`.
    void OpenFlags(std::vector<std::string> closed) {
        const Json row = playertest::ContentOpenRowClosing(7, closed);
        Answer(users->GetContentOpenCall({}), {{"p_content_open", Json::array({row})}});
    }
    void Contents(std::vector<std::pair<const char*, int>> rows) {
        auto& table = InitGameManager::Ins()->refContentOpen;
        table.clear();
        for (auto [content, area] : rows) {
            r_content_open r;
            r.content = content;
            r.area_id = area;
            table.push_back(r);
        }
    }
};

TEST_F(ContentNoticeTest, MarkersAndRowsNameTheFirstContentStillClosed) {
    HandProgress(SomeProgress());
    MainStorySceneManager* scene = OpenScene();
    OpenFlags({"lost_library", "dungeon"});
    // The second station's later area holds two closed contents; its first area one open content.
    Contents({{"dungeon", 32110202},
              {"lost_library", 32110202},
              {"simulator_room", 32110201},
              {"dungeon", 32110251}});
    StationPanelCtr* panel = OpenContinent(scene, 0);
    EXPECT_FALSE(world::Shown(panel->Marker(1)->contentNotice)) << "no content at the first station";
    ASSERT_TRUE(world::Shown(panel->Marker(2)->contentNotice));
    EXPECT_EQ(panel->Marker(2)->contentNoticeLabel->text(), world_test::Texts("TUTORIAL_DUNGEON"))
        << "the first closed row of the area";

    TouchAt(panel->Marker(2)->gameObject());
    Step();
    EXPECT_FALSE(Active(Row(scene, 32110201), "ContentsOpen")) << "its only content is open";
    EXPECT_TRUE(Active(Row(scene, 32110202), "ContentsOpen"));

    // Everything open: no notice.
    OpenFlags({});
    scene->OpenStation(*panel->Continent());
    Step();
    EXPECT_FALSE(world::Shown(panel->Marker(2)->contentNotice));
}

}  // namespace

namespace {

class StarRewardPanelTest : public MainStoryMapTest {};

TEST_F(StarRewardPanelTest, OpeningTwiceKeepsOneBackActionAndAnUnearnedClaimIsIgnored) {
    HandProgress(SomeProgress(), Json::array({StarRow(310101, 1, 15, 0)}));
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    TouchAt(panel->RewardBoxes()[0].box->gameObject());
    Step();
    TouchAt(panel->RewardBoxes()[1].box->gameObject());
    Step();
    int entries = 0;
    for (const BackAction& a : sm->BackButtonList)
        entries += a.name == "StarRewardPanelCtr.ClickCloseButton";
    EXPECT_EQ(entries, 1);
    engine::GameObject* rewards = PartAt(panel->gameObject(), "StarRewardPanel");
    // The server says earned, five stars say not: sealed, grey, and the touch asks nothing.
    EXPECT_TRUE(Active(rewards, "Panel/Grid/Item1/SealSprite"));
    EXPECT_EQ(
        PartAt(rewards, "Panel/Grid/Item1/GetRewardButton")->GetComponent<engine::UISprite>()->spriteName(),
        "reward_btn_b");
    TouchAt(PartAt(rewards, "Panel/Grid/Item1/GetRewardButton"));
    Step();
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0);
    EXPECT_EQ(missions->GetPlayerStarRewardList()[0].state, StarRewardState::COMPLETION);
    // Markers at 15, 30 and 45 of 45.
    EXPECT_NEAR(PartAt(rewards, "GuagePanel/Stars/star1")->transform()->localPosition().x, 826.0f / 3, 1e-3);
    EXPECT_NEAR(PartAt(rewards, "GuagePanel/Stars/star3")->transform()->localPosition().x, 826.0f, 1e-3);
    // The dark background closes it.
    TouchAt(rewards, "BlackBG");
    RunSeconds(0.5);
    EXPECT_FALSE(rewards->activeSelf());
    entries = 0;
    for (const BackAction& a : sm->BackButtonList)
        entries += a.name == "StarRewardPanelCtr.ClickCloseButton";
    EXPECT_EQ(entries, 0);
}

}  // namespace

namespace {

// How the station map comes back: the area list's back key, and which ways of opening the map play
// its fade. The sample's continent dialogues are dropped so that a fade starts at once.
class StationMapReturnTest : public MainStoryMapTest {
  protected:
    void SetUp() override {
        MainStoryMapTest::SetUp();
        InitGameManager::Ins()->data_r_dialogue.clear();
    }
    static bool Fading(MainStorySceneManager* scene) {
        return scene->stationOpenAnimation && world::Shown(scene->stationOpenAnimation->gameObject());
    }
    bool HasBack(std::string_view name) const {
        for (const BackAction& a : sm->BackButtonList)
            if (a.name == name)
                return true;
        return false;
    }
};

TEST_F(StationMapReturnTest, TheBackKeyOnAStationsAreasShowsItsStationMapAgainInTheModeItWasLeftIn) {
    struct Case {
        const char* name;
        std::function<void(MainStorySceneManager*)> toAreas;  // from the scene's entry to an area list
        r_area::AreaType mode;
    } const cases[] = {
        {"a station of a continent chosen on the tags",
         [this](MainStorySceneManager* scene) {
             StationPanelCtr* panel = OpenContinent(scene, 0);
             RunSeconds(1.5);  // the tag's fade
             TouchAt(panel->Marker(2)->gameObject());
             Step();
         },
         r_area::AreaType::STORY_NORMAL},
        {"a hard station",
         [this](MainStorySceneManager* scene) {
             StationPanelCtr* panel = OpenContinent(scene, 0);
             RunSeconds(1.5);
             TouchAt(
                 PartAt(panel->gameObject(), "StationInfo/StationInfoRoot/DifficultSelectPanel/LabelHard"));
             Step();
             TouchAt(panel->Marker(1)->gameObject());
             Step();
         },
         r_area::AreaType::STORY_HARD},
        {"the station of the battle the scene returns from", {}, r_area::AreaType::STORY_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandProgress(SomeProgress());
        sm->BackButtonList.clear();
        BattleDataManager::Ins()->readyArea.reset();
        if (!c.toAreas) {
            for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
                if (a.area_id == 32110101)
                    missions->LastPlayedMainStoryAreaInfo = a;
            missions->endState = 1;
            sm->s_beforeScene = MainStorySceneManager::kBattleScene;
        }
        MainStorySceneManager* scene = OpenScene();
        sm->s_beforeScene.clear();
        if (c.toAreas)
            c.toAreas(scene);
        ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
        EXPECT_FALSE(Active(scene->stationPanelCtr->gameObject(), "StationInfo"))
            << "the list covers the strip";
        ASSERT_FALSE(sm->BackButtonList.empty());
        EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackFromAreaList");
        ASSERT_FALSE(Fading(scene));

        sm->BackButtonList.back().run(nullptr);
        Step();
        StationPanelCtr* panel = scene->stationPanelCtr;
        EXPECT_EQ(scene->state, MainStorySceneState::STATION);
        EXPECT_FALSE(world::Shown(scene->areaListPanelCtr->gameObject()));
        EXPECT_TRUE(world::Shown(panel->gameObject()));
        EXPECT_TRUE(Active(panel->gameObject(), "StationInfo"));
        EXPECT_FALSE(world::Shown(scene->continentPanelCtr->gameObject()));
        ASSERT_TRUE(panel->Continent().has_value());
        EXPECT_EQ(panel->Continent()->continent_id, 310101);
        EXPECT_EQ(panel->GetDifficult(), c.mode);
        EXPECT_FALSE(Fading(scene)) << "the way back plays no opening";
        EXPECT_FALSE(HasBack("MainStorySceneManager.BackFromAreaList"));
        EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToLobby");
        // The map is live again: its stations open their lists.
        TouchAt(panel->Marker(1)->gameObject());
        Step();
        EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    }
}

// An area readied before the scene opens (the player went to another screen from its ready screen):
// the map comes back on its ready screen over the list, and the list's back key waits until the
// ready screen is closed, so that one back press does not skip the ready screen.
TEST_F(StationMapReturnTest, AnAreaReadiedBeforeEntryHoldsTheListsBackKeyUntilItsReadyScreenCloses) {
    HandProgress(SomeProgress());
    users->userData->power_capsule = 6;
    for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
        if (a.area_id == 32110201)
            BattleDataManager::Ins()->readyArea = a;
    ASSERT_TRUE(BattleDataManager::Ins()->readyArea.has_value());
    sm->BackButtonList.clear();
    MainStorySceneManager* scene = OpenScene();
    Step();
    ASSERT_TRUE(scene->GetReadyToBattleActive());
    // The ready screen takes the list's place; the list comes back when it closes.
    EXPECT_FALSE(world::Shown(scene->areaListPanelCtr->gameObject()));
    EXPECT_FALSE(HasBack("MainStorySceneManager.BackFromAreaList"));

    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    EXPECT_FALSE(scene->GetReadyToBattleActive());
    EXPECT_TRUE(world::Shown(scene->areaListPanelCtr->gameObject()));
    EXPECT_FALSE(Active(scene->stationPanelCtr->gameObject(), "StationInfo"));
    EXPECT_FALSE(BattleDataManager::Ins()->readyArea.has_value());
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackFromAreaList");
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToLobby");
}

// A station map opened while the ready screen is up (a panel asking for another continent's
// stations, where the readied area is not) takes the ready screen down with the list.
TEST_F(StationMapReturnTest, AStationMapOpenedOverTheReadyScreenHidesIt) {
    HandProgress(SomeProgress());
    users->userData->power_capsule = 6;
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    RunSeconds(1.5);  // the tag's fade
    TouchAt(panel->Marker(2)->gameObject());
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    TouchAt(Row(scene, 32110201));
    Step();
    ASSERT_TRUE(scene->GetReadyToBattleActive());
    std::optional<r_continent> other;
    for (const r_continent& c : InitGameManager::Ins()->data_r_continent_list)
        if (c.continent_id == 310102)
            other = c;
    ASSERT_TRUE(other.has_value());

    MainStoryEventManager::Ins()->PostNotification(MainStoryEventType::OPEN_STATION, nullptr, {*other});
    Step();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_EQ(panel->Continent()->continent_id, 310102);
    EXPECT_FALSE(scene->GetReadyToBattleActive());
    EXPECT_FALSE(world::Shown(scene->areaListPanelCtr->gameObject()));
    EXPECT_TRUE(Active(panel->gameObject(), "StationInfo"));
}

// What each opening of the map's panels shows and hides, one step after another from a station's
// area list.
TEST_F(StationMapReturnTest, EachOpeningShowsItsOwnPanelsAndHidesTheOthers) {
    HandProgress(SomeProgress());
    users->userData->power_capsule = 6;
    MainStorySceneManager* scene = OpenScene();
    StationPanelCtr* panel = OpenContinent(scene, 0);
    RunSeconds(1.5);  // the tag's fade
    TouchAt(panel->Marker(2)->gameObject());
    Step();
    ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
    engine::Transform* grid = scene->areaListPanelCtr->grid->transform();
    struct Case {
        const char* name;
        std::function<void()> act;
        MainStorySceneState state;
        bool continents, list, stationInfo, ready;
    } const cases[] = {
        {"an area's ready screen",
         [&] {
             TouchAt(Row(scene, 32110201));
             Step();
         },
         MainStorySceneState::READY_TO_BATTLE, false, false, true, true},
        {"the ready screen closed by the back key rebuilds the list",
         [&] {
             RunSeconds(1);  // the list's slide is over
             ASSERT_EQ(grid->localPosition().x, 0);
             ASSERT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackOpenArea");
             sm->BackButtonList.back().run(nullptr);
             EXPECT_EQ(grid->localPosition().x, 1500) << "the list slides in again";
             Step();
             EXPECT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackFromAreaList");
         },
         MainStorySceneState::AREA_LIST, false, true, false, false},
        {"a station's list asked for over the ready screen",
         [&] {
             TouchAt(Row(scene, 32110201));
             Step();
             ASSERT_TRUE(scene->GetReadyToBattleActive());
             panel->Marker(1)->ClickStation(nullptr);
             Step();
             EXPECT_FALSE(HasBack("MainStorySceneManager.BackOpenArea"));
         },
         MainStorySceneState::AREA_LIST, false, true, false, false},
        {"a station's list asked for over the continent tags",
         [&] {
             BattleDataManager::Ins()->readyArea.reset();  // a readied area keeps the tags closed
             scene->OpenContinentPanel(nullptr);
             Step();
             ASSERT_EQ(scene->state, MainStorySceneState::CONTINENT);
             ASSERT_TRUE(world::Shown(scene->continentPanelCtr->gameObject()));
             panel->Marker(1)->ClickStation(nullptr);
             Step();
         },
         MainStorySceneState::AREA_LIST, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(scene->state, c.state);
        EXPECT_EQ(world::Shown(scene->continentPanelCtr->gameObject()), c.continents);
        EXPECT_EQ(world::Shown(scene->areaListPanelCtr->gameObject()), c.list);
        EXPECT_EQ(Active(panel->gameObject(), "StationInfo"), c.stationInfo);
        EXPECT_EQ(scene->GetReadyToBattleActive(), c.ready);
        EXPECT_TRUE(world::Shown(panel->gameObject()));
    }
}

TEST_F(StationMapReturnTest, OnlyAStationMapOpenedFromTheContinentTagsPlaysItsOpening) {
    Json progress = SomeProgress();
    progress.push_back(AreaRow(310101, 321107, 32110702, 1));  // the search map is open
    HandProgress(progress);
    MainStorySceneManager* scene = OpenScene();
    EXPECT_EQ(scene->state, MainStorySceneState::STATION);
    EXPECT_FALSE(Fading(scene)) << "entered from another screen";
    StationPanelCtr* panel = scene->stationPanelCtr;
    engine::GameObject* modeButton = PartAt(panel->gameObject(), "ModeChange/ModeChangeBtn");
    struct Case {
        const char* name;
        std::function<void()> open;
        bool fades;
        MainStorySceneState after;
    } const cases[] = {
        {"a continent tag",
         [&] {
             TouchAt(PartAt(panel->gameObject(), "ModeChange/ContinentBtn"));
             Settle();
             TouchAt(scene->continentPanelCtr->continentTags.at(0)->tag);
             Step();
         },
         true, MainStorySceneState::STATION},
        // Leaving the tags by the back key is also a return from the continent panel.
        {"the back key on the tags",
         [&] {
             TouchAt(PartAt(panel->gameObject(), "ModeChange/ContinentBtn"));
             Settle();
             ASSERT_EQ(sm->BackButtonList.back().name, "MainStorySceneManager.BackToStationPanel");
             sm->BackButtonList.back().run(nullptr);
             Step();
         },
         true, MainStorySceneState::STATION},
        {"to the search map",
         [&] {
             TouchAt(modeButton);
             Step();
         },
         false, MainStorySceneState::SEARCH_MODE},
        {"back to the story map",
         [&] {
             TouchAt(modeButton);
             Step();
         },
         false, MainStorySceneState::STATION},
        {"the station's area list left by the back key",
         [&] {
             TouchAt(panel->Marker(1)->gameObject());
             Step();
             ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
             sm->BackButtonList.back().run(nullptr);
             Step();
         },
         false, MainStorySceneState::STATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSeconds(1.5);  // any earlier fade and wait are over
        ASSERT_FALSE(Fading(scene));
        c.open();
        EXPECT_EQ(scene->state, c.after);
        EXPECT_EQ(Fading(scene), c.fades);
    }
}

}  // namespace
