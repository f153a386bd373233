// The content-open-condition popup: which station and area it names, its appearance and its close.
#include <vector>

#include "app/popup/PF_ContensOpneConditionPopupCtr.h"
#include "app/tests/popup/PopupTestBundles.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/InitGameManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Checks how the popup picks the station and area it names, and how it closes. SetUp places
// translation rows first and then instantiates the prefab, so each test starts with a fresh popup
// and its controller. The tests add station and area rows to the shared game data, call one of the
// two Init methods and read the labels, icon and panel alpha back from the popup. Rows must be in
// place before Init, because the choice is made from the lists during that call. Closing goes
// through the confirm button or the entry Init puts on the back list, and both lead to the same
// callback.
class ContentOpenConditionTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        data = InitGameManager::Ins();
        ASSERT_NE(data, nullptr);
        SetText("CONTENS_OPEN_CONDITION_1", "Clear #V1 to explore (#V1)");
        SetText("CONTENS_OPEN_CONDITION_2", "Clear #V1 to incubate");
        popup = engine::InstantiateResource("Prefab/PopUp/PF_ContensOpneConditionPopup",
                                            sm->topPanel->transform());
        ASSERT_TRUE(popup);
        ctr = popup->GetComponent<PF_ContensOpneConditionPopupCtr>();
        ASSERT_NE(ctr, nullptr);
    }
    // Writes by key, so a second call with the same key replaces the earlier text.
    static void SetText(const std::string& key, const std::string& text) {
        r_translation row;
        row.keyword = key;
        row.kr = text;
        InitGameManager::Ins()->RefTranslationDic[key] = row;
    }
    // The name is optional because the exploration test expects the area's text in the name label,
    // while the incubation test expects the station's own name there.
    void AddStation(int id, int continent, const std::string& name = "") {
        r_station s;
        s.station_id = id;
        s.continent_id = continent;
        s.station_name = name;
        data->data_r_station_list.push_back(s);
    }
    // The translated text is the name plus " (text)", so an expectation shows which of the two was
    // used: exploration shows "Gate (text)", incubation the plain "Second".
    void AddArea(int id, int station, int continent, r_area::AreaType type, const std::string& name) {
        r_area a;
        a.area_id = id;
        a.station_id = station;
        a.continent_id = continent;
        a.area_type = type;
        a.area_name = name;
        a.area_name_tk = "AREA_" + std::to_string(id);
        SetText(a.area_name_tk, name + " (text)");
        data->data_r_area_list.push_back(a);
    }
    float Alpha() const { return popup->GetComponent<engine::UIPanel>()->alpha(); }
    engine::UISprite* Icon() const {
        return PartAt(popup, "StationSprite/StationIcon")->GetComponent<engine::UISprite>();
    }
    std::string Name() const { return TextAt(popup, "StationSprite/StationNameLabel/Label"); }
    std::string Info() const { return TextAt(popup, "InfomationLabel"); }

    InitGameManager* data = nullptr;
    // Turns false once the popup is destroyed, which the loops use to decide whether a new one is
    // needed; ctr is a plain pointer and has to be fetched again with it.
    Ref<GameObject> popup;
    PF_ContensOpneConditionPopupCtr* ctr = nullptr;
};

TEST_F(ContentOpenConditionTest, ExplorationNamesTheHighestStationEndingIn7AndItsLastNormalArea) {
    r_continent continent;
    continent.continent_id = 101;
    // Ids 10101 to 10110 contain one that ends in 7, and it is not the highest: taking the maximum
    // would give 10110 instead of 10107.
    for (int id = 10101; id <= 10110; ++id)
        AddStation(id, 101);
    // Ends in 7 and is higher than 10107, so it would win if the continent were not compared.
    AddStation(20107, 201);  // another continent
    AddArea(1010701, 10107, 101, r_area::AreaType::STORY_NORMAL, "Early");
    AddArea(1010702, 10107, 101, r_area::AreaType::STORY_NORMAL, "Gate");
    // Has the highest id in station 10107 but is a hard area, so 1010702 "Gate" must still be
    // chosen over it.
    AddArea(1010703, 10107, 101, r_area::AreaType::STORY_HARD, "Hard");
    AddArea(1010801, 10108, 101, r_area::AreaType::STORY_NORMAL, "Beyond");
    AddArea(2010799, 20107, 201, r_area::AreaType::STORY_NORMAL, "Elsewhere");
    int closed = 0;
    ctr->InitForExplorModeOpenCondition(continent, [&closed] { ++closed; });
    EXPECT_TRUE(ctr->isReady);
    EXPECT_EQ(Icon()->spriteName(), "10107");
    EXPECT_EQ(Icon()->atlas(), nullptr);  // no icon bundle loaded: no picture, texts still filled
    EXPECT_EQ(Name(), "Gate (text)");
    // The text holds #V1 twice, and both places must be filled.
    EXPECT_EQ(Info(), "Clear Gate (text) to explore (Gate (text))");
    // Init has already set isReady, yet the panel stays transparent until the next frame.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(closed, 0);
}

TEST_F(ContentOpenConditionTest, StationIconComesFromTheContinentsAtlasInTheBackgroundBundle) {
    ASSERT_TRUE(popup_test::AddAtlasBundle(59, "MissionSceneBackground", "101Atlas", {"10107"}));
    // Carries the same number 59 and the very atlas the incubation call below would need, so only
    // the bundle's name can rule it out.
    ASSERT_TRUE(popup_test::AddAtlasBundle(59, "OtherBundle", "310101Atlas", {"3101015"}));
    r_continent continent;
    continent.continent_id = 101;
    AddStation(10107, 101);
    AddArea(1010701, 10107, 101, r_area::AreaType::STORY_NORMAL, "Gate");
    ctr->InitForExplorModeOpenCondition(continent, {});
    ASSERT_NE(Icon()->atlas(), nullptr);
    EXPECT_EQ(Icon()->atlas()->name, "101Atlas");
    EXPECT_EQ(Icon()->spriteName(), "10107");

    // Number 59 under another name is not the icon bundle.
    AddStation(3101015, 310101);
    AddArea(500, 3101015, 310101, r_area::AreaType::STORY_NORMAL, "First");
    // The second Init reuses the same popup: the atlas found before must be cleared, not kept
    // beside the new sprite name.
    ctr->InitForIncubateOpenCondition({});
    EXPECT_EQ(Icon()->atlas(), nullptr);
    EXPECT_EQ(Icon()->spriteName(), "3101015");
}

TEST_F(ContentOpenConditionTest, IncubationNamesTheHigherAreaOfTheHighestStation) {
    AddStation(3101011, 310101, "Low");
    AddStation(3101015, 310101, "Top");
    // The highest station id of the three, left out because it belongs to continent 310102.
    AddStation(3101099, 310102, "Other continent");
    AddArea(500, 3101015, 310101, r_area::AreaType::STORY_NORMAL, "First");
    AddArea(510, 3101015, 310101, r_area::AreaType::STORY_NORMAL, "Second");
    AddArea(520, 3101015, 310101, r_area::AreaType::CHARACTER_STORY, "Not a story area");
    // Area 530 has the highest id, but the station is settled first: 3101015 wins over 3101011,
    // and then 510 wins over 500 within it.
    AddArea(530, 3101011, 310101, r_area::AreaType::STORY_NORMAL, "Lower station");
    ctr->InitForIncubateOpenCondition({});
    EXPECT_TRUE(ctr->isReady);
    EXPECT_EQ(Icon()->spriteName(), "3101015");
    EXPECT_EQ(Name(), "Top");
    EXPECT_EQ(Info(), "Clear Second to incubate");
}

TEST_F(ContentOpenConditionTest, NothingMatchingLeavesItInvisibleButTheBackKeyStillCloses) {
    struct Case {
        const char* name;
        bool withStation;
    };
    for (Case c : {Case{"no station", false}, Case{"station without area", true}}) {
        SCOPED_TRACE(c.name);
        // The previous pass ends with the popup destroyed, so later passes need a new instance and
        // a new controller pointer.
        if (!popup) {
            popup = engine::InstantiateResource("Prefab/PopUp/PF_ContensOpneConditionPopup",
                                                sm->topPanel->transform());
            ctr = popup->GetComponent<PF_ContensOpneConditionPopupCtr>();
        }
        data->data_r_station_list.clear();
        if (c.withStation)
            AddStation(3101017, 310101);
        int closed = 0;
        ctr->InitForIncubateOpenCondition([&closed] { ++closed; });
        RunSeconds(0.5);
        EXPECT_FALSE(ctr->isReady);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        EXPECT_EQ(Info(), "");
        // The back entry is registered even when no station or area is found; otherwise the
        // invisible popup could not be closed. A count of one on the second pass also shows that
        // the first close removed its entry.
        ASSERT_EQ(sm->BackButtonList.size(), 1u);
        sm->BackButtonList.back().run(nullptr);
        EXPECT_EQ(closed, 1);
        // The destruction shows on the reference only after a frame has run.
        Step();
        EXPECT_FALSE(popup);
    }
}

TEST_F(ContentOpenConditionTest, BackKeyAndConfirmCloseExactlyOnce) {
    struct Case {
        const char* name;
        bool backFirst;
    };
    for (Case c : {Case{"back key, then the button", true}, Case{"button, then the back key", false}}) {
        SCOPED_TRACE(c.name);
        if (!popup) {
            popup = engine::InstantiateResource("Prefab/PopUp/PF_ContensOpneConditionPopup",
                                                sm->topPanel->transform());
            ctr = popup->GetComponent<PF_ContensOpneConditionPopupCtr>();
        }
        // Another screen's back action below it stays.
        sm->BackButtonList.clear();
        // Besides being the entry that must survive, it keeps the list from being empty, so back()
        // below stays valid after the popup's own entry has gone.
        sm->AddBackAction({this, "Other", [](GameObject*) {}});
        sounds.clear();
        int closed = 0;
        ctr->InitForIncubateOpenCondition([&closed] { ++closed; });
        ctr->InitForIncubateOpenCondition([&closed] { ++closed; });  // registered once
        ASSERT_EQ(sm->BackButtonList.size(), 2u);
        EXPECT_EQ(sm->BackButtonList.back().name, "OnClickConfirm");
        GameObject* button = PartAt(popup, "ConfirmButton");
        if (c.backFirst) {
            sm->BackButtonList.back().run(nullptr);
            TouchAt(button);
        } else {
            TouchAt(button);
            // After the button the last entry should be "Other"; the name check keeps this from
            // running another screen's action by mistake.
            if (sm->BackButtonList.back().name == "OnClickConfirm")
                sm->BackButtonList.back().run(nullptr);
        }
        // Two Init calls and two closing inputs must still give one callback and one click sound.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(sounds, std::vector<int>{PopUpManager::CLICK_BTN});
        ASSERT_EQ(sm->BackButtonList.size(), 1u);
        EXPECT_EQ(sm->BackButtonList.back().name, "Other");
        Step();
        EXPECT_FALSE(popup);
    }
}

}  // namespace
