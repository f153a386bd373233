// The own profile page as its template makes it: the word input's two kinds checked on the field's
// value, a save on each of its server roads, the opening that plays once, the representative's
// figure or card, and leaving, which hands the room its input back only once the page has gone.
#include <gtest/gtest.h>
#include "data/tests/CaseEnd.h"
#include "social/profile/pf_MyProfile_Ctr.h"

#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "social/profile/ProfileRoomInput.h"
#include "social/profile/pf_MyProfile_Ctr2.h"
#include "social/tests/profile/ProfileCallFixture.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kInfo = "BG/Info_Panel/Profile_Info_Panel/";
constexpr const char* kField = "BG/Word_Input_Obj/Word_Input_Back_Spr/Word_Input";

class ProfilePageScreenTest : public ProfileCallFixture {
  protected:
    void SetUp() override {
        ProfileCallFixture::SetUp();
        SceneManager* scenes = SceneManager::Ins();
        RecordCalls();  // in place of the scene manager's own
        spinner = engine::GameObject::Create("ConnectionWait");
        spinner->SetActive(false);
        scenes->connectionWait = engine::Ref<engine::GameObject>(spinner);
        pf_MyProfile_Ctr2::Hooks().touchPopup = [this](const std::string& text) { popups.push_back(text); };
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->userData.emplace();
        users->userData->player_nickName = "Alice";
        users->userData->player_oneword = "Old word";
        users->handoff.clear();
    }
    void TearDown() override {
        pf_MyProfile_Ctr2::Hooks() = {};
        ProfileRoomInput::Ins() = {};
        ProfileCallFixture::TearDown();
    }
    // A room standing, its touch switch set as MyRoom's side sets it.
    struct Room {
        bool pauseInput = false;
    };
    Room* OpenRoom() {
        ProfileRoomInput& input = ProfileRoomInput::Ins();
        input.stands = [] { return true; };
        input.paused = [this] { return room_.pauseInput; };
        input.setPaused = [this](bool paused) { room_.pauseInput = paused; };
        return &room_;
    }
    Room room_;
    pf_MyProfile_Ctr2* Page() {
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/pf_MyProfilePage");
        if (!shape)
            return nullptr;
        auto* page = engine::Instantiate(*shape, nullptr)->GetComponent<pf_MyProfile_Ctr2>();
        page->Init_My_Profile();
        Step();
        return page;
    }
    static engine::UIInput* Field(pf_MyProfile_Ctr2* page) {
        return engine::kit::Widget<engine::UIInput>(page->gameObject(), kField);
    }
    static engine::GameObject* WordInput(pf_MyProfile_Ctr2* page) {
        return engine::kit::Child(page->gameObject(), "BG/Word_Input_Obj");
    }
    UserDataManager* users = nullptr;
    engine::GameObject* spinner = nullptr;
};

TEST_F(ProfilePageScreenTest, TheWordInputChecksTheFieldsValueForItsKindAndSendsNothingItRefuses) {
    pf_MyProfile_Ctr2* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* button;
        std::string typed;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"One_Word_Button", "", "POPUP_INPUT_ONEWORD_NOTICE"},  // only the placeholder shows
        {"One_Word_Button", "hi@there", "POPUP_NOT_INPUT_ONEWORD_SPECIAL"},
        {"One_Word_Button", std::string(21, 'a'), "POPUP_20_OVER_ONEWORD"},
        {"About_Me_Word_Button", " \n ", "POPUP_INPUT_ABOUT_ME_NOTICE"},
        {"About_Me_Word_Button", "hi \xF0\x9F\x98\x80", "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL"},
        {"About_Me_Word_Button", std::string(51, 'a'), "POPUP_50_OVER_ABOUT_ME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        popups.clear();
        TouchAt(page->gameObject(), std::string(kInfo) + c.button);
        ASSERT_TRUE(WordInput(page)->activeSelf());
        const bool oneWord = std::string(c.button) == "One_Word_Button";
        EXPECT_EQ(page->LabelText("BG/Word_Input_Obj/Word_Input_Name_Label"),
                  TextTranslator::GetText(oneWord ? "ONEWORD_INPUT" : "ABOUT_ME_INPUT"));
        EXPECT_EQ(Field(page)->characterLimit, oneWord ? 20 : 50);
        Field(page)->characterLimit = 0;  // a longer text set by other means
        Field(page)->SetValue(c.typed);
        TouchAt(page->gameObject(), "BG/Word_Input_Obj/OK_Button_Spr");
        EXPECT_EQ(popups, std::vector<std::string>{TextTranslator::GetText(c.refusal)});
        EXPECT_TRUE(WordInput(page)->activeSelf()) << "the input stays open with its text";
        TouchAt(page->gameObject(), "BG/Word_Input_Obj/Close_Button_Spr");
        EXPECT_FALSE(WordInput(page)->activeSelf());
    }
    Step(3);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ProfilePageScreenTest, AWordSaveIsSentOnceAndThePageShowsWhatTheServerHoldsOnEveryRoad) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "profile_unreadable"});
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> popups;
        std::string shown;  // the one word after the save: a text key, or the word itself
        int reloads;        // the account's reads after the save
    };
    // The development server's player row has no one word until it takes the one sent; a lost reload
    // keeps the held one. A save that got no readable reply is told; a reload that nothing answers goes
    // once more, unsaid.
    const std::vector<Case> cases = {
        {"accepted", &accepted, {}, "Hello", 1},
        {"refused", &refused, {"error"}, "PROFILE_PLEASE_INPUT_ONEWORD", 1},
        {"lost", nullptr, {"NETWORK_ERROR"}, "Old word", 2},
        {"unreadable",
         &unreadable,
         {"NETWORK_ERROR"},
         "PROFILE_PLEASE_INPUT_ONEWORD",
         1},  // the reload reads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const data_test::CaseEnd caseEnd;
        users->userData->player_oneword = "Old word";
        Use(c.server);
        sent.clear();
        popups.clear();
        pf_MyProfile_Ctr2* page = Page();
        ASSERT_NE(page, nullptr);
        SceneManager* scenes = SceneManager::Ins();
        TouchAt(page->gameObject(), std::string(kInfo) + "One_Word_Button");
        Field(page)->SetValue("  Hello  ");
        TouchAt(page->gameObject(), "BG/Word_Input_Obj/OK_Button_Spr");
        TouchAt(page->gameObject(), "BG/Word_Input_Obj/OK_Button_Spr");  // a second tap while it runs
        EXPECT_TRUE(spinner->activeSelf());
        for (const BackAction& action : scenes->BackButtonList)
            EXPECT_NE(action.name, "Close_Word_Input");
        scenes->BackButtonList.back().run(nullptr);  // the back key while it runs leaves nothing waiting
        EXPECT_TRUE(WordInput(page)->activeInHierarchy());
        ASSERT_TRUE(StepUntil([page] { return !page->Saving(); }));
        Step(2);
        EXPECT_EQ(Posts("api/Common/change_wordEX"), 1);
        EXPECT_EQ(Posts("api/Common/getUserDataNeoEX"), c.reloads);
        EXPECT_EQ(popups, c.popups);
        EXPECT_FALSE(spinner->activeSelf()) << "no screen left waiting";
        EXPECT_FALSE(WordInput(page)->activeSelf());
        const std::string shown = page->LabelText(std::string(kInfo) + "One_Word_Label");
        EXPECT_EQ(shown, TextTranslator::GetText(c.shown)) << "a word that is no text key reads as itself";
        engine::Object::Destroy(page->gameObject());
        Step();
    }
}

TEST_F(ProfilePageScreenTest, TheOpeningPlaysAtTheFirstFillOnly) {
    pf_MyProfile_Ctr2* page = Page();
    ASSERT_NE(page, nullptr);
    engine::GameObject* bg = engine::kit::Child(page->gameObject(), "BG");
    engine::GameObject* station = engine::kit::Child(page->gameObject(), "StationPanel/StationName");
    EXPECT_LT(bg->transform()->localScale().x, 1.0f);
    EXPECT_LT(station->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(station->transform()->localScale().y, 1.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bg->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(station->transform()->localScale().x, 1.0f);
    page->Init_My_Profile();
    Step();
    EXPECT_FLOAT_EQ(bg->transform()->localScale().x, 1.0f) << "a refill does not replay it";
}

TEST_F(ProfilePageScreenTest, ALinkedRepresentativeWithoutAFigureShowsItsLargeCard) {
    UnitDataManager* units = UnitDataManager::Ins();
    p_unit linked;
    linked.unit_uid = 9;
    linked.player_uid = 55;
    linked.unit_id = 111010;
    linked.origin_id = 111010;
    linked.link = 1;
    units->p_Unit_List = {linked};
    units->p_Main_Unit = p_main_unit{55, 9, 0, 0, 0, 0, 0};
    pf_MyProfile_Ctr2* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(engine::kit::Child(page->gameObject(), "BG/Unit_Spine")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(page->gameObject(), "BG/Secretary_Unit_Spr")->activeSelf());
}

TEST_F(ProfilePageScreenTest, LeavingTheRoomsPageGivesTheRoomItsInputBackAndGoesAfterItsFade) {
    SceneManager* scenes = SceneManager::Ins();
    scenes->s_currentScene = SceneManager::S_MYROOM_SCENE;
    Room* room = OpenRoom();
    room->pauseInput = true;
    pf_MyProfile_Ctr2* page = Page();
    ASSERT_NE(page, nullptr);
    engine::Ref<engine::GameObject> shown(page->gameObject());
    TouchAt(page->gameObject(), std::string(kInfo) + "One_Word_Button");
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Close_Word_Input");
    scenes->BackButtonList.back().run(nullptr);  // the back key closes the input first
    EXPECT_FALSE(WordInput(page)->activeSelf());
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Click_Back_Button");
    TouchAt(page->gameObject(), "Back_Button");
    TouchAt(page->gameObject(), "Back_Button");  // a second tap while it fades
    EXPECT_FALSE(room->pauseInput);
    EXPECT_EQ(scenes->mcState, McState::NONE);
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "Click_Back_Button");
    Step(3);
    EXPECT_TRUE(shown) << "it fades before it goes";
    RunSeconds(0.4);
    EXPECT_FALSE(shown);
}

// In MyRoom the profile popup holds the room's touches while it shows and gives the room back what it
// had when it closes: touches again, or the pause another window had set; when the page takes the
// popup's place, the page gives it back as it leaves.
TEST_F(ProfilePageScreenTest, TheProfilePopupHoldsTheRoomWhileItShowsAndGivesItBack) {
    SceneManager* scenes = SceneManager::Ins();
    scenes->s_currentScene = SceneManager::S_MYROOM_SCENE;
    Room* room = OpenRoom();
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyProfile"));
    ASSERT_NE(shape, nullptr);
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused before" : "taking touches before");
        room->pauseInput = pausedBefore;
        engine::GameObject* popup = engine::Instantiate(*shape, nullptr);
        auto* profile = popup->GetComponent<pf_MyProfile_Ctr>();
        profile->Init_My_Profile();
        EXPECT_TRUE(room->pauseInput) << "the room takes no touches under the popup";
        profile->Init_My_Profile();  // refilled after a change: still held once
        ASSERT_FALSE(scenes->BackButtonList.empty());
        scenes->BackButtonList.back().run(nullptr);  // the back key closes it
        EXPECT_EQ(room->pauseInput, pausedBefore);
        Step();
    }
    room->pauseInput = false;
    engine::GameObject* top = engine::GameObject::Create("TopPanel");
    engine::GameObject* popup = engine::Instantiate(*shape, top->transform());
    popup->GetComponent<pf_MyProfile_Ctr>()->Init_My_Profile();
    Step();
    engine::UICamera::Tap(engine::kit::Child(popup, "ButtonProfilePage"));
    Step();
    EXPECT_TRUE(room->pauseInput) << "the page holds the room now";
    engine::GameObject* shown = engine::kit::Child(top, "pf_MyProfilePage(Clone)");
    pf_MyProfile_Ctr2* page = shown ? shown->GetComponent<pf_MyProfile_Ctr2>() : nullptr;
    ASSERT_NE(page, nullptr);
    TouchAt(page->gameObject(), "Back_Button");
    EXPECT_FALSE(room->pauseInput);
}

}  // namespace

namespace {

// The main unit list opens over the page, which steps aside for it, and the page comes back when the
// list closes, by its OK or by the back key (it stayed hidden before, its back entry and the hidden
// quick-move bar with it, and the player had nothing to see).
TEST_F(ProfilePageScreenTest, ThePageComesBackWhenTheMainUnitListCloses) {
    SceneManager* scenes = SceneManager::Ins();
    struct Case {
        const char* name;
        bool ok;  // else the back key
    };
    const Case cases[] = {{"back key", false}, {"OK", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf_MyProfile_Ctr2* page = Page();
        ASSERT_NE(page, nullptr);
        TouchAt(page->gameObject(), std::string(kInfo) + "Unit_Change_Button");
        engine::GameObject* list = engine::GameObject::Find("pf_Main_Unit_Select(Clone)");
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(page->gameObject()->activeSelf()) << "the page steps aside";
        RunSeconds(0.5);
        if (c.ok) {
            engine::GameObject* ok = engine::kit::Child(list, "Ok_Btn_Spr");
            ASSERT_NE(ok, nullptr);
            engine::UICamera::Tap(ok);
        } else {
            ASSERT_FALSE(scenes->BackButtonList.empty());
            ASSERT_EQ(scenes->BackButtonList.back().name, "Click_Close");
            scenes->BackButtonList.back().run(nullptr);
        }
        RunSeconds(1);
        EXPECT_EQ(engine::GameObject::Find("pf_Main_Unit_Select(Clone)"), nullptr);
        EXPECT_TRUE(page->gameObject()->activeSelf()) << "the page is back";
        ASSERT_FALSE(scenes->BackButtonList.empty());
        EXPECT_EQ(scenes->BackButtonList.back().name, "Click_Back_Button");
        page->Click_Back_Button();
        RunSeconds(1);
    }
}

}  // namespace

namespace {

// The birthday typed in the page's field shows on the field's label, which the page checks and sends
// as a date (the field showed nothing of what was typed before, so every birthday was refused as
// not a number); the field takes the eight digits of a date and no more.
TEST_F(ProfilePageScreenTest, ATypedBirthdayShowsOnItsFieldAndIsSentAsADate) {
    pf_MyProfile_Ctr2* page = Page();
    ASSERT_NE(page, nullptr);
    TouchAt(page->gameObject(), std::string(kInfo) + "Birthday_Num_Label");
    const std::string field = "BG/Birthday_Input_Obj/Birthday_Input_Back_Spr/Birthday_Input";
    auto* input = engine::kit::Widget<engine::UIInput>(page->gameObject(), field);
    ASSERT_NE(input, nullptr);
    input->SetSelected(true);
    input->Insert("2001030599");
    Step();
    EXPECT_EQ(input->value(), "20010305");
    EXPECT_EQ(page->LabelText(field + "/Label"), "20010305");
    sent.clear();
    popups.clear();
    TouchAt(page->gameObject(), "BG/Birthday_Input_Obj/OK_Button_Spr");
    ASSERT_TRUE(StepUntil([this] { return Posts("api/Common/change_birthdayEX") == 1; }));
    // No refusal of its form (nothing answers the call here: the road tells that).
    EXPECT_EQ(std::count(popups.begin(), popups.end(), TextTranslator::GetText("POPUP_NOT_DATE_TYPE")), 0);
    EXPECT_EQ((*Sent("api/Common/change_birthdayEX"))["_birthday"], "2001-03-05");
}

}  // namespace
