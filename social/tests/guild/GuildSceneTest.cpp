// The guild scene against the development server, through the screens the player uses: the leave
// confirmation, the guild boss button, the attendance button, the member menu's role changes and the
// refresh after a lost authority, each on the roads its call can take.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include "app/assets/LoadAssetManager.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatClasses.h"
#include "social/guild/GuildBossCtr.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildClasses.h"
#include "social/guild/GuildCondition.h"
#include "social/guild/GuildInvitationSearch.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildMessenger.h"
#include "social/guild/GuildRequestPage.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildSearch.h"
#include "social/guild/GuildTutorial.h"
#include "social/guild/GuildUi.h"
#include "social/guild/GuildWindows.h"
#include "social/guild/Have_Guild_Page_Ctr.h"
#include "social/mail/MailClasses.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/ProfileClasses.h"
#include "social/profile/pf_OthersProfile_Ctr.h"
#include "social/tests/guild/GuildFixture.h"
#include "units/UnitClasses.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

namespace {

using guild_test::GuildFixture;

// A way a call can go: a server scenario, or lost (no server).
struct Way {
    const char* name;
    std::optional<std::string> scenario;
};

class GuildScene : public GuildFixture {
  protected:
    void SetUp() override {
        GuildFixture::SetUp();
        RegisterGuildClasses();
        sm = SceneManager::Ins();
        PopUpManager::Instance();
        // The scene manager's network check waits for a server that answers (its own road, tested with
        // it); here a lost call is lost on its own.
        ServerCallHooks::Ins().network_check = {};
        GuildChatHooks::Ins() = GuildChatHooks{};
        GuildChatHooks::Ins().guildConnect = [this](bool on) { chat.push_back(on ? "join" : "leave"); };
        GuildChatHooks::Ins().systemMessage = [this](const std::string& text, int) { chat.push_back(text); };
    }
    void TearDown() override {
        GuildChatHooks::Ins() = GuildChatHooks{};
        GuildFixture::TearDown();
    }
    // The guild scene, loaded with the player in the server's guild.
    GuildScene_Manager* Open(const std::string& scenario = "in_guild") {
        Scenario(scenario);
        guild->data_p_guild_member_List.reset();
        sm->s_currentScene = SceneManager::S_GUILD_SCENE;
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("GuildScene", &error)) << error;
        GuildScene_Manager* scene = GuildScene_Manager::Ins();
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(StepUntil([] { return GuildDataManager::Ins()->data_p_guild_member_List.has_value(); }));
        Step(3);
        return scene;
    }
    void Go(const Way& way) {
        Use(way.scenario.has_value());
        if (way.scenario)
            Scenario(*way.scenario);
    }
    // Every text the open message popup shows; empty when none is open.
    std::string PopupTexts() {
        PopUpManager* popups = PopUpManager::Instance();
        std::string out;
        if (!popups || !popups->popupObject)
            return out;
        for (auto* label : popups->popupObject->GetComponentsInChildren<engine::UILabel>(true))
            out += label->text() + "|";
        return out;
    }
    void ClosePopup() {
        if (PopUpManager* popups = PopUpManager::Instance(); popups && popups->popupObject) {
            engine::Object::Destroy(popups->popupObject.get());
            popups->popupObject = nullptr;
        }
        Step(2);
    }
    bool Active(const char* path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string T(const char* key) { return TextTranslator::GetText(key); }

    SceneManager* sm = nullptr;
    std::vector<std::string> chat;
};

constexpr const char* kHave = "UI Root/AnchorCenter/Guild_Page/Have_Guild_Page";
constexpr const char* kNon = "UI Root/AnchorCenter/Guild_Page/Non_Guild_Page";

TEST_F(GuildScene, OpensOnTheViewThatFitsThePlayer) {
    Open("");
    EXPECT_TRUE(Active(kNon));
    EXPECT_FALSE(Active(kHave));
    Open("in_guild");
    EXPECT_TRUE(Active(kHave));
    EXPECT_FALSE(Active(kNon));
    EXPECT_EQ(guild_ui::LabelText(Find(kHave), "Guild_People_Button/Guild_Member_Count_Txt"),
              "[ffe375]3[-]/30");
}

// Leaving ends the membership only when the server accepted it; every other outcome says so and keeps
// the guild, its members and the chat channel, with the question still open.
TEST_F(GuildScene, LeavingTakesEffectOnlyOnAnAcceptedReply) {
    const Way ways[] = {{"refused -2", "guild_m2,in_guild"},
                        {"refused 0", "guild_0,in_guild"},
                        {"unreadable", "guild_unreadable,in_guild"},
                        {"lost", std::nullopt},
                        {"accepted", "in_guild"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GuildScene_Manager* scene = Open();
        ASSERT_TRUE(Active(kHave));
        chat.clear();
        ClosePopup();
        engine::GameObject* ask = scene->MakeWindow("PF_Guild_Secession_YesNo_Pop");
        ASSERT_NE(ask, nullptr);
        ask->GetComponent<pf_Guild_Secession_YesNo_Pop_Ctr>()->Init_Message();
        // Held weakly: an accepted leave destroys the question.
        const engine::Ref<pf_Guild_Secession_YesNo_Pop_Ctr> question(
            ask->GetComponent<pf_Guild_Secession_YesNo_Pop_Ctr>());
        Go(way);
        TouchAt(engine::kit::Child(ask, "common_popup/Yes_Button_Spr"));
        ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
        Use(true);
        const bool accepted = std::string(way.name) == "accepted";
        EXPECT_EQ(guild->data_p_guild_member_List->empty(), accepted);
        EXPECT_EQ(Active(kNon), accepted);
        EXPECT_EQ(Active(kHave), !accepted);
        const bool left = std::find(chat.begin(), chat.end(), "leave") != chat.end();
        EXPECT_EQ(left, accepted);
        Step(2);
        EXPECT_EQ(!question || question->gameObject()->destroyPending() ||
                      !engine::GameObject::Find("pf_Guild_Secession_YesNo_Pop(Clone)"),
                  accepted);
        const std::string shown = PopupTexts();
        if (accepted) {
            EXPECT_NE(shown.find(T("POPUP_GUILD_CLOSE")), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown.find(T("POPUP_GUILD_CLOSE")), std::string::npos) << shown;
        }
        if (std::string(way.name) == "refused -2") {
            EXPECT_NE(shown.find(T("POPUP_STAY_GUILD_MEMBER")), std::string::npos);
        }
        if (std::string(way.name) == "lost") {
            EXPECT_NE(shown.find(T("NETWORK_ERROR")), std::string::npos);
        }
        ClosePopup();
    }
}

// The create window's button on each road: a refusal says why and founds nothing; a lost or
// unreadable reply says so, reads the guild again and shows what the server holds, which after a lost
// reply of a guild the server made is that guild (it used to close the window without a word).
TEST_F(GuildScene, ACreationShowsTheGuildTheServerHoldsWhateverItsReply) {
    struct Case {
        const char* name;
        const char* scenario;  // the server's scenarios while the button is pressed
        bool lose;             // the server makes the guild and loses its reply
        const char* shown;     // text key of the popup
        bool member;           // the in-guild view shows afterwards
    };
    // Founded from no guild: a member of the fixtures' guild founds none.
    const Case cases[] = {{"accepted", "", false, nullptr, true},
                          {"refused -3", "guild_m3", false, "GUILD_CREATE_REFUSED", false},
                          {"refused 0", "guild_0", false, "GUILD_CREATE_REFUSED", false},
                          {"unreadable", "guild_unreadable", false, "NETWORK_ERROR", false},
                          {"lost, made", "", true, "NETWORK_ERROR", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer();  // each case founds from no guild
        Open("");
        ASSERT_TRUE(Active(kNon));
        ClosePopup();
        chat.clear();
        TouchAt(Find((std::string(kNon) + "/Guild_Create_Button").c_str()));
        engine::GameObject* window = Find("UI Root/AnchorCenter/pf_Create_Guild(Clone)");
        ASSERT_NE(window, nullptr);
        const std::string back = "Create_Guild_Back_Spr/";
        engine::kit::Widget<engine::UIInput>(window,
                                             back + "Info_Name_Back_Panel/Guild_Name_Back_Spr/Name_Input")
            ->SetValue("Lighthouse");
        engine::kit::Widget<engine::UIInput>(
            window, back + "Guild_Comment_Title_Back_Panel/Guild_Comment_Back_Spr/Comment_Input")
            ->SetValue("Hello all");
        Scenario(c.scenario);
        if (c.lose)
            LoseReply("api/Guild/Create_p_guild");
        sent.clear();
        TouchAt(engine::kit::Child(window, back + "Create_Guild_Button"));
        ASSERT_TRUE(StepUntil([&] { return !engine::GameObject::Find("pf_Create_Guild(Clone)"); }));
        Step(3);
        int creations = 0;
        for (const Sent& call : sent)
            creations += call.path == "api/Guild/Create_p_guild";
        EXPECT_EQ(creations, 1) << "sent once";
        if (c.shown) {
            EXPECT_NE(PopupTexts().find(T(c.shown)), std::string::npos) << PopupTexts();
        } else {
            EXPECT_EQ(PopupTexts(), "");
        }
        EXPECT_EQ(Active(kHave), c.member);
        EXPECT_EQ(Active(kNon), !c.member);
        EXPECT_EQ(std::find(chat.begin(), chat.end(), "join") != chat.end(), c.member);
        ClosePopup();
    }
}

// Back from a guild boss battle the boss page opens on its data. A refusal says why in words of the
// text table and leaves the player on the guild page; a lost or unreadable load says so and, once the
// word is touched away, reads the boss again and shows what that read brings; the battle's report
// follows once the player has touched the words away.
TEST_F(GuildScene, AfterABossBattleTheBossPageOpensOrThePlayerIsTold) {
    struct Case {
        const char* name;
        const char* scenario;
        bool lose;                       // the first load's reply is lost
        std::vector<const char*> shown;  // text keys of the popups before the report, in order
        int loads;                       // boss loads sent
        bool opens;
    };
    const Case cases[] = {
        {"accepted", "in_guild", false, {}, 1, true},
        {"refused", "in_guild,guild_boss_refused", false, {"GUILD_BOSS_DATA_REFUSED"}, 1, false},
        {"unreadable", "in_guild,guild_unreadable", false, {"NETWORK_ERROR", "NETWORK_ERROR"}, 2, false},
        {"lost once", "in_guild", true, {"NETWORK_ERROR"}, 2, true}};
    BattleDataManager* battle = BattleDataManager::Ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->gveBattle = true;
        battle->gve_kill = 1;
        Scenario(c.scenario);
        if (c.lose)
            LoseReply("api/Guild/GetGuildBossDataEX");
        sent.clear();
        Open(c.scenario);
        for (const char* key : c.shown) {
            ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
            EXPECT_NE(PopupTexts().find(T(key)), std::string::npos) << PopupTexts();
            EXPECT_EQ(PopupTexts().find(T("GVE_BOSS_KILL")), std::string::npos) << "not in its place";
            EXPECT_TRUE(Active(kHave));
            ClosePopup();
        }
        ASSERT_TRUE(StepUntil([&] { return !battle->gveBattle; }));
        Step(3);
        EXPECT_EQ(Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"), c.opens);
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const Sent& x) { return x.path == "api/Guild/GetGuildBossDataEX"; }),
                  c.loads);
        ASSERT_TRUE(StepUntil([&] { return PopupTexts().find(T("GVE_BOSS_KILL")) != std::string::npos; }))
            << "the report is not lost";
        EXPECT_EQ(battle->gve_kill, 0);
        ClosePopup();
        EXPECT_FALSE(sm->loadingCheck);
    }
}

// The boss button's load refused: the player is told why and the button loads again.
TEST_F(GuildScene, ARefusedBossLoadSaysWhyAndReleasesTheButton) {
    Open();
    ClosePopup();
    Scenario("in_guild,guild_boss_refused");
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
    EXPECT_NE(PopupTexts().find(T("GUILD_BOSS_DATA_REFUSED")), std::string::npos) << PopupTexts();
    EXPECT_FALSE(Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"));
    EXPECT_FALSE(sm->loadingCheck);
    ClosePopup();
    Scenario("in_guild");
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    EXPECT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
}

// A boss load that brings nothing releases the busy guard: the button loads again and the back key
// is heard.
TEST_F(GuildScene, AFailedBossLoadReleasesTheBossButtonAndTheBackKey) {
    Open();
    Use(false);
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
    EXPECT_FALSE(sm->loadingCheck);
    ClosePopup();
    Use(true);
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    EXPECT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
    EXPECT_FALSE(sm->loadingCheck);
}

// The attendance's refusals say why; only the server's "taken today" reads as already attended.
TEST_F(GuildScene, ARefusedAttendanceSaysWhy) {
    struct Case {
        Way way;
        const char* shown;  // text key; null: the rewards
    };
    // Accepted first: the server grants the day's attendance once, and answers "taken today" after.
    const Case cases[] = {{{"accepted", "in_guild"}, nullptr},
                          {{"taken today", "in_guild"}, "ALREADY_GUILDATTENDANCE"},
                          {{"not a member", "guild_m2,in_guild"}, "POPUP_ANYMORE_NOT_GUILD_MEMBER"},
                          {{"refused 0", "guild_0,in_guild"}, "GUILD_ATTENDANCE_REFUSED"},
                          {{"unreadable", "guild_unreadable,in_guild"}, "NETWORK_ERROR"},
                          {{"lost", std::nullopt}, "NETWORK_ERROR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.name);
        Open();
        ClosePopup();
        // The member list loads first; a lost one keeps the rows held and goes on.
        Go(c.way);
        TouchAt(Find((std::string(kHave) + "/Attendance_Button").c_str()));
        if (c.shown) {
            ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
            EXPECT_NE(PopupTexts().find(T(c.shown)), std::string::npos) << PopupTexts();
            if (std::string(c.shown) != "ALREADY_GUILDATTENDANCE") {
                EXPECT_EQ(PopupTexts().find(T("ALREADY_GUILDATTENDANCE")), std::string::npos);
            }
        } else {
            EXPECT_TRUE(StepUntil(
                [&] { return Find((std::string(kHave) + "/PF_RewardPopup(Clone)").c_str()) != nullptr; }));
        }
        Use(true);
        ClosePopup();
    }
}

// A second tap while the day's claim is on its way sends nothing and shows nothing: the player sees
// the claim's own answer once. A tap after it ended: once the claim was accepted the day is taken, so it
// says so and sends nothing (it was sent and refused after the rewards); after a lost claim it is sent
// again, as any other.
TEST_F(GuildScene, TheAttendanceClaimIsSentOnceWhileOnItsWay) {
    constexpr const char* kAttendance = "api/Guild/GuildAttendanceEx";
    struct Case {
        Way way;
        int rewardPopups;   // the reward popup shown on an accepted claim
        const char* again;  // text key the tap after it ended shows
        int postsAfter;     // claims sent once the tap after it has ended
    };
    // The server grants the day's attendance once and answers "taken today" after.
    const Case cases[] = {{{"accepted", "in_guild"}, 1, "ALREADY_GUILDATTENDANCE", 1},
                          {{"lost", std::nullopt}, 0, "NETWORK_ERROR", 2}};
    const std::string button = std::string(kHave) + "/Attendance_Button";
    auto posts = [this](const char* path) {
        return std::count_if(sent.begin(), sent.end(), [path](const Sent& s) { return s.path == path; });
    };
    auto rewardPopups = [this] {
        int n = 0;
        engine::GameObject* page = Find(kHave);
        for (int i = 0; page && i < page->transform()->childCount(); ++i) {
            engine::GameObject* child = page->transform()->GetChild(i)->gameObject();
            n += child->name() == "PF_RewardPopup(Clone)" && !child->destroyPending() ? 1 : 0;
        }
        return n;
    };
    auto settled = [] { return engine::HttpClient::Ins().ActiveCount() == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.name);
        Open();
        ClosePopup();
        Go(c.way);
        sent.clear();
        TouchAt(button.c_str());
        TouchAt(button.c_str());
        if (c.rewardPopups > 0) {
            ASSERT_TRUE(StepUntil([&] { return rewardPopups() > 0 && settled(); }));
        } else {
            ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty() && settled(); }));
        }
        Step(5);
        EXPECT_EQ(posts(kAttendance), 1);
        EXPECT_EQ(rewardPopups(), c.rewardPopups);
        if (c.rewardPopups > 0) {
            EXPECT_EQ(PopupTexts(), "") << "no refusal after the rewards";
        }
        ClosePopup();
        // The claim has ended: the next tap is sent.
        TouchAt(button.c_str());
        ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty() && settled(); }));
        Step(5);
        EXPECT_NE(PopupTexts().find(T(c.again)), std::string::npos) << PopupTexts();
        EXPECT_EQ(posts(kAttendance), c.postsAfter);
        EXPECT_EQ(rewardPopups(), c.rewardPopups);
        Use(true);
        ClosePopup();
    }
}

// The management page's role changes: the page changes and the change is announced only when the
// server accepted it.
TEST_F(GuildScene, HandOverAndDismissalChangeThePageOnlyWhenAccepted) {
    using Mode = Have_Guild_Page_Ctr::GuildMemberActionType;
    struct Case {
        Mode mode;
        const char* announcement;
        void (pf_Guild_Member_Ctr::*yes)(engine::GameObject*);
    };
    const Case cases[] = {
        {Mode::MASTER_SUCCESSION, "GUILD_MASTER_MANDATE", &pf_Guild_Member_Ctr::OnMasterSuccessionYes},
        {Mode::SECOND_FIRE, "GUILD_SUBMASTER_FIRE", &pf_Guild_Member_Ctr::OnSecondFireYes}};
    const Way ways[] = {{"refused", "guild_m3,in_guild"}, {"lost", std::nullopt}, {"accepted", "in_guild"}};
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.announcement) + " " + way.name);
            // A guild of its own for each way: the server keeps the roles an accepted way changed.
            ResetPlayer();
            GuildScene_Manager* scene = Open();
            ClosePopup();
            Have_Guild_Page_Ctr* page = scene->Have_Guild_Page_Ctr.get();
            page->Init_tmp_Lists();
            page->Init_Guild_Multi_Function_Page();
            page->Set_M_Type(c.mode);
            Step(2);
            // Mira, the second master.
            pf_Guild_Member_Ctr* mira = nullptr;
            for (auto* row : page->gameObject()->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
                if (row->member.guild_member_uid == 2001)
                    mira = row;
            ASSERT_NE(mira, nullptr);
            chat.clear();
            const std::string before =
                guild_ui::LabelText(page->gameObject(), "Guild_Profile_Spr/Guild_Master_Name_Txt");
            Go(way);
            (mira->*c.yes)(nullptr);
            const std::string path = c.mode == Mode::MASTER_SUCCESSION ? "api/Guild/Guild_Master_SuccessionEx"
                                                                       : "api/Guild/Guild_Second_FireEx";
            sent.clear();
            ASSERT_TRUE(StepUntil([&] {
                return std::any_of(sent.begin(), sent.end(), [&](const Sent& x) { return x.path == path; });
            }));
            Step(20);  // the page's fade-out included
            Use(true);
            const bool accepted = std::string(way.name) == "accepted";
            const bool announced =
                PopupTexts().find(Common::ReplaceFirst(T(c.announcement), "#1", "Mira")) != std::string::npos;
            EXPECT_EQ(announced, accepted) << PopupTexts();
            EXPECT_EQ(Active((std::string(kHave) + "/Guild_Multi_Function_Page").c_str()),
                      !accepted || c.mode == Mode::SECOND_FIRE);
            if (c.mode == Mode::MASTER_SUCCESSION) {
                EXPECT_EQ(guild->MyGuild()->guild_master_uid, accepted ? 2001 : guild_test::kPlayer);
            }
            ClosePopup();
            page->Destroy_Guild_Multi_Function_Page();
        }
    }
}

// An expulsion from the management page on its roads: a refusal says why in words of the text table,
// a lost reply says so and the page shows the members the server keeps (it used to show "error").
TEST_F(GuildScene, AnExpulsionSaysWhyAndKeepsThePageTrue) {
    using Mode = Have_Guild_Page_Ctr::GuildMemberActionType;
    struct Case {
        Way way;
        const char* shown;  // text key of the popup
    };
    const Case cases[] = {{{"refused -1", "guild_m1,in_guild"}, "GUILD_ROLE_REFUSED"},
                          {{"refused -5", "guild_m5,in_guild"}, "GUILD_NOT_SECOND_MASTER_FIRE"},
                          {{"refused 0", "guild_0,in_guild"}, "GUILD_ROLE_REFUSED"},
                          {{"unreadable", "guild_unreadable,in_guild"}, "NETWORK_ERROR"},
                          {{"lost", std::nullopt}, "NETWORK_ERROR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.name);
        GuildScene_Manager* scene = Open();
        ClosePopup();
        Have_Guild_Page_Ctr* page = scene->Have_Guild_Page_Ctr.get();
        page->Init_tmp_Lists();
        page->Init_Guild_Multi_Function_Page();
        page->Set_M_Type(Mode::MEMBER_FIRE);
        Step(2);
        pf_Guild_Member_Ctr* mira = nullptr;
        for (auto* row : page->gameObject()->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
            if (row->member.guild_member_uid == 2001)
                mira = row;
        ASSERT_NE(mira, nullptr);
        Go(c.way);
        sent.clear();
        mira->OnMemberFireYes(nullptr);
        ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
        Step(5);
        Use(true);
        EXPECT_NE(PopupTexts().find(T(c.shown)), std::string::npos) << PopupTexts();
        EXPECT_EQ(PopupTexts().find("error"), std::string::npos) << PopupTexts();
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const Sent& x) { return x.path == "api/Guild/Guild_Member_FireEx"; }),
                  1);
        // Mira stays a member on every road but the accepted one.
        EXPECT_TRUE(Active((std::string(kHave) + "/Guild_Multi_Function_Page").c_str()));
        ClosePopup();
        page->Destroy_Guild_Multi_Function_Page();
    }
}

// The refresh after a lost authority closes the menu and the management page with their own back
// entries; entries of other screens stay.
TEST_F(GuildScene, TheRefreshRemovesOnlyTheBackEntriesOfWhatItCloses) {
    GuildScene_Manager* scene = Open();
    Have_Guild_Page_Ctr* page = scene->Have_Guild_Page_Ctr.get();
    int other = 0;
    sm->AddBackAction({&other, "OtherA", [](engine::GameObject*) {}});
    sm->AddBackAction({&other, "OtherB", [](engine::GameObject*) {}});
    // Only the menu is open: the two newest entries are the menu's and another screen's.
    TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
    Step(2);
    ASSERT_NE(engine::GameObject::Find("pf_Guild_Menu_Normal(Clone)"), nullptr);
    page->Update_Info(nullptr);
    ASSERT_TRUE(StepUntil([&] { return !engine::GameObject::Find("pf_Guild_Menu_Normal(Clone)"); }));
    std::vector<std::string> names;
    for (const BackAction& a : sm->BackButtonList)
        names.push_back(a.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "OtherA"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "OtherB"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "ClickClose"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ESC_GuildScene"), names.end());
    EXPECT_FALSE(page->gameObject()->activeInHierarchy() &&
                 Active((std::string(kHave) + "/Guild_Multi_Function_Page").c_str()));
}

// The member management page from the guild menu: it lists the members the master may act on in the
// order chosen last (the stored "Sortguildmanagerlist"), counts them, and its mode buttons toggle their
// mode with its highlight and guidance.
TEST_F(GuildScene, TheManagementPageKeepsItsOrderAndTogglesItsModes) {
    const std::string page = std::string(kHave) + "/Guild_Multi_Function_Page";
    engine::PlayerPrefs::DeleteKey(Have_Guild_Page_Ctr::kSortSetting);
    GuildScene_Manager* scene = Open();
    ClosePopup();
    Have_Guild_Page_Ctr* have = scene->Have_Guild_Page_Ctr.get();
    // Two other members; the ordinary one (2002) is given the higher rank.
    for (p_guild_member& m : *guild->data_p_guild_member_List)
        if (m.guild_member_uid == 2002)
            m.player_level = 30;
    auto openFromMenu = [&] {
        TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
        Step(2);
        TouchAt(Find(
            "UI "
            "Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Multi_Function_Button"));
        Step(15);
    };
    // Closed by its back button, then opened again from the menu.
    auto closedAndOpenedAgain = [&] {
        TouchAt(Find((page + "/Back_Button").c_str()));
        if (!StepUntil([&] { return !Active(page.c_str()); }))
            return false;
        openFromMenu();
        return Active(page.c_str());
    };
    auto listed = [&] {
        std::vector<int> uids;
        for (auto* row : Find(page.c_str())->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
            uids.push_back(row->member.guild_member_uid);
        return uids;
    };
    openFromMenu();
    ASSERT_TRUE(Active(page.c_str()));
    EXPECT_EQ(listed(), (std::vector<int>{2001, 2002})) << "every member but the master, by role";
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()), "Guild_Member_Count_Spr/Label"), "2" + T("PERSON"));
    EXPECT_TRUE(Active((page + "/Guild_Member_Count_Spr").c_str()));
    EXPECT_FALSE(Active((page + "/Info_Spr").c_str()));
    // The third order: by rank, highest first; it is kept.
    engine::UIPopupList* selector = have->guild_Member_List_Popup_List;
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->items.size(), 4u);
    selector->SetValue(selector->items[2]);
    Step(15);
    EXPECT_EQ(listed(), (std::vector<int>{2002, 2001}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Have_Guild_Page_Ctr::kSortSetting, -1), 2);
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()), "Guild_Member_List_Sort_Popup_List/Label"),
              T("GUILD_MEMBER_LIST_POPUP_LIST_SORT3"));
    // Closed and opened again from the menu: the same order.
    ASSERT_TRUE(closedAndOpenedAgain());
    EXPECT_EQ(selector->index(), 2);
    EXPECT_EQ(listed(), (std::vector<int>{2002, 2001}));
    // The modes toggle, one highlight at a time, with their guidance in place of the count.
    using Mode = Have_Guild_Page_Ctr::GuildMemberActionType;
    auto press = [&](const char* button) { TouchAt(Find((page + "/" + button).c_str())); };
    auto lit = [&](const char* button) { return Active((page + "/" + button + "/Selected").c_str()); };
    press("Guild_Member_Fire_Button");
    EXPECT_EQ(have->Get_M_Type(), Mode::MEMBER_FIRE);
    EXPECT_TRUE(lit("Guild_Member_Fire_Button"));
    EXPECT_TRUE(Active((page + "/Info_Spr").c_str()));
    EXPECT_FALSE(Active((page + "/Guild_Member_Count_Spr").c_str()));
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()), "Info_Spr/Label"),
              T("GUILD_FIRE_MEMBER_CHOICE_NOTICE"));
    press("Guild_Member_Fire_Button");
    EXPECT_EQ(have->Get_M_Type(), Mode::NONE);
    EXPECT_FALSE(lit("Guild_Member_Fire_Button"));
    EXPECT_TRUE(Active((page + "/Guild_Member_Count_Spr").c_str()));
    press("Guild_Member_Fire_Button");
    press("Guild_Master_Succession_Button");
    EXPECT_EQ(have->Get_M_Type(), Mode::MASTER_SUCCESSION);
    EXPECT_FALSE(lit("Guild_Member_Fire_Button"));
    EXPECT_TRUE(lit("Guild_Master_Succession_Button"));
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()), "Info_Spr/Label"),
              T("GUILD_MASTER_COMMISION_CHOICE_NOTICE"));
    press("Guild_Second_Appointment_Button");
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()), "Info_Spr/Label"),
              T("GUILD_SECOND_MASTER_APPOINT_CHOICE_NOTICE"));
    // Closed with a mode chosen: it opens again with none chosen and none lit.
    ASSERT_TRUE(closedAndOpenedAgain());
    EXPECT_EQ(have->Get_M_Type(), Mode::NONE);
    for (const char* button : {"Guild_Member_Fire_Button", "Guild_Master_Succession_Button",
                               "Guild_Second_Appointment_Button", "Guild_Second_Fire_Button"})
        EXPECT_FALSE(lit(button)) << button;
    EXPECT_TRUE(Active((page + "/Guild_Member_Count_Spr").c_str()));
    engine::PlayerPrefs::DeleteKey(Have_Guild_Page_Ctr::kSortSetting);
}

// A second master manages only the ordinary members, and only by dismissal.
TEST_F(GuildScene, ASecondMasterManagesOnlyTheOrdinaryMembers) {
    const std::string page = std::string(kHave) + "/Guild_Multi_Function_Page";
    GuildScene_Manager* scene = Open();
    ClosePopup();
    for (p_guild_member& m : *guild->data_p_guild_member_List)
        if (m.guild_member_uid == guild_test::kPlayer)
            m.guild_classes = guild_role::SECOND_MASTER;
    guild->data_p_guild_List->front().guild_master_uid = 2001;
    Have_Guild_Page_Ctr* have = scene->Have_Guild_Page_Ctr.get();
    have->Init_tmp_Lists();
    have->Init_Guild_Multi_Function_Page();
    Step(15);
    std::vector<int> uids;
    for (auto* row : Find(page.c_str())->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
        uids.push_back(row->member.guild_member_uid);
    EXPECT_EQ(uids, std::vector<int>{2002});
    EXPECT_TRUE(Active((page + "/Guild_Member_Fire_Button").c_str()));
    for (const char* button :
         {"Guild_Master_Succession_Button", "Guild_Second_Appointment_Button", "Guild_Second_Fire_Button"})
        EXPECT_FALSE(Active((page + "/" + button).c_str())) << button;
}

// Each row of the management page shows its own member's unit, whatever order the reply sent the
// units in.
TEST_F(GuildScene, ManagementRowsShowTheUnitOfTheirOwnMember) {
    RegisterUnitClasses();  // the rows' unit cards
    GuildScene_Manager* scene = Open();
    Have_Guild_Page_Ctr* page = scene->Have_Guild_Page_Ctr.get();
    // The master data knows the members' units, so their cards show them.
    InitGameManager* master = InitGameManager::Ins();
    const auto units = master->data_r_unit_list;
    for (const p_unit& u :
         GuildDataManager::Ins()->data_p_guild_member_Main_Unit_List.value_or(std::vector<p_unit>{})) {
        r_unit known;
        known.unit_id = u.unit_id;
        known.origin_id = u.origin_id;
        master->data_r_unit_list.push_back(known);
    }
    page->Init_tmp_Lists();
    page->Init_Guild_Multi_Function_Page();
    Step(2);
    std::map<int, int> shown;
    for (auto* row : page->gameObject()->GetComponentsInChildren<pf_Guild_Member_Ctr>(false)) {
        if (row->main_Unit)
            shown[row->member.guild_member_uid] = row->main_Unit->player_uid;
        // The row's card shows that unit: its level on the small card.
        engine::GameObject* card = engine::kit::Child(row->gameObject(), "PF_UnitCard_S");
        ASSERT_NE(card, nullptr) << row->member.guild_member_uid;
        EXPECT_EQ(card->activeSelf(), row->main_Unit.has_value()) << row->member.guild_member_uid;
        if (row->main_Unit) {
            EXPECT_EQ(guild_ui::LabelText(card, "LabelLv"),
                      "Lv.[ffbc1c]" + std::to_string(row->main_Unit->unit_level));
        }
    }
    // The master manages every member but themselves.
    EXPECT_EQ(shown, (std::map<int, int>{{2001, 2001}, {2002, 2002}}));
    master->data_r_unit_list = units;
}

}  // namespace

namespace {

// The request tab pairs each applicant with their own unit, and an acceptance takes the row off only
// when the server accepted it.
TEST_F(GuildScene, RequestRowsShowTheirApplicantsUnitAndLeaveOnlyWhenAccepted) {
    const Way ways[] = {{"refused", "guild_m3,in_guild"}, {"lost", std::nullopt}, {"accepted", "in_guild"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        ClosePopup();
        // Two applicants whose units came in the other order, and one without a unit.
        p_guild_request second = guild->data_p_guild_request_List->front();
        second.request_player_uid = 2102;
        second.request_player_name = "Nami";
        p_guild_request third = second;
        third.request_player_uid = 2103;
        // The first in the list (the oldest request) is the one without a unit.
        third.request_time = third.request_time - engine::TimeSpan::FromSeconds(600);
        guild->data_p_guild_request_List->push_back(second);
        guild->data_p_guild_request_List->push_back(third);
        p_unit hers;
        hers.player_uid = 2102;
        auto& units = *guild->data_p_guild_request_player_Main_Unit_List;
        units.insert(units.begin(), hers);
        TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
        Step(2);
        TouchAt(Find(
            "UI Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Invitation_Button"));
        Step(2);
        engine::GameObject* page = engine::GameObject::Find("pf_Guild_Request_Invitation_List(Clone)");
        ASSERT_NE(page, nullptr);
        TouchAt(engine::kit::Child(page, "Request_Management_Button"));
        Step(2);
        auto rows = [&] {
            std::map<int, int> shown;  // applicant -> the player uid of the unit shown (0: none)
            for (auto* row : page->GetComponentsInChildren<pf_Guild_Request_Player_Ctr>(false))
                if (!row->gameObject()->destroyPending())
                    shown[row->request.request_player_uid] = row->unit ? row->unit->player_uid : 0;
            return shown;
        };
        EXPECT_EQ(rows(), (std::map<int, int>{{2101, 2101}, {2102, 2102}, {2103, 0}}));
        pf_Guild_Request_Player_Ctr* serena = nullptr;
        for (auto* row : page->GetComponentsInChildren<pf_Guild_Request_Player_Ctr>(false))
            if (row->request.request_player_uid == 2101)
                serena = row;
        ASSERT_NE(serena, nullptr);
        Go(way);
        sent.clear();
        TouchAt(engine::kit::Child(serena->gameObject(), "Accept_Button_Spr"));
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(),
                               [](const Sent& s) { return s.path == "api/Guild/RequestAccept_p_guildEx"; });
        }));
        Step(5);
        Use(true);
        const bool accepted = std::string(way.name) == "accepted";
        EXPECT_EQ(rows().count(2101), accepted ? 0u : 1u);
        EXPECT_EQ(guild->data_p_guild_member_List->size(), accepted ? 4u : 3u);
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("GUILD_MEMBER_MAX_CANT_JOIN")), std::string::npos) << PopupTexts();
        }
        ClosePopup();
    }
}

}  // namespace

namespace {

// The boss page's reward button opens the kill rewards of the sample table; the tabs switch lists.
TEST_F(GuildScene, TheRewardPageListsEachTableOfTheSampleRewards) {
    auto& table = InitGameManager::Ins()->data_r_guild_boss_reward_list;
    table.clear();
    auto add = [&table](int id, const char* type, int lo, int hi) {
        r_guild_boss_reward r;
        r.reward_id = id;
        r.reward_type = type;
        r.min_value = lo;
        r.max_value = hi;
        r.reward1_id = 10002;
        r.reward1_count = 50;
        table.push_back(r);
    };
    for (int id : {7011, 7021, 7051})
        add(id, "kill", 0, 0);
    for (auto [lo, hi] : {std::pair{1, 1}, std::pair{2, 10}, std::pair{11, 0}})
        add(lo, "guild_ranking", lo, hi);
    add(1, "member_ranking", 1, 1);
    // The item pictures' bundle, holding the reward's picture at 64 x 48.
    nlohmann::json manifest = {{"name", "Item"},
                               {"assets",
                                {{"10002Atlas",
                                  {{"kind", "atlas"},
                                   {"data",
                                    {{"name", "10002Atlas"},
                                     {"sprites", {{{"name", "10002"}, {"width", 64}, {"height", 48}}}}}}}}}}};
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), "Item", &error);
    ASSERT_TRUE(bundle) << error;
    LoadAssetManager* assets = LoadAssetManager::Ins();
    const AssetBundleInfo entry(18, "Item", 1, 1);
    assets->assetInfoList.push_back(entry);
    assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl("Item")};
    Open();
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
    const std::string page = "UI Root/AnchorCenter/Guild_Page/GuildBoss/GuildBossReward";
    TouchAt(Find("UI Root/AnchorCenter/Guild_Page/GuildBoss/AnchorTopRight/buttonRewardShow"));
    Step(2);
    ASSERT_TRUE(Active(page.c_str()));
    auto shownRows = [&](const std::string& list) {
        engine::GameObject* table = Find((page + "/ScrollView/" + list + "/Table").c_str());
        int n = 0;
        for (int i = 0; table && i < table->transform()->childCount(); ++i)
            if (table->transform()->GetChild(i)->gameObject()->activeSelf())
                ++n;
        return n;
    };
    EXPECT_TRUE(Active((page + "/ScrollView/BossKillReward").c_str()));
    EXPECT_EQ(shownRows("BossKillReward"), 3);
    EXPECT_EQ(guild_ui::LabelText(Find(page.c_str()),
                                  "ScrollView/BossKillReward/Table/PF_GuildBossKillReward2/LabelRound"),
              Common::ReplaceFirst(T("ROUNG"), "#value", "5") + "~");
    TouchAt(Find((page + "/AnchorTop/Button/buttonGuildRanking").c_str()));
    Step(2);
    EXPECT_FALSE(Active((page + "/ScrollView/BossKillReward").c_str()));
    EXPECT_EQ(shownRows("BossGuildRankingReward"), 3);
    // The rows after the first are copies of it, widget and all, and no copy warns of a lost part.
    for (const char* row : {"ScrollView/BossKillReward/Table/PF_GuildBossKillReward2",
                            "ScrollView/BossGuildRankingReward/Table/PF_GuildBossReward2"}) {
        engine::GameObject* copy = Find((page + "/" + row).c_str());
        ASSERT_NE(copy, nullptr) << row;
        EXPECT_EQ(copy->GetComponents<PF_GuildBossRewardCtr>().size(), 1u) << row;
    }
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, {"unregistered"}));
    // A reward's slot shows the item's picture from its bundle, at the picture's own size.
    auto* icon = engine::kit::Widget<engine::UISprite>(
        Find(page.c_str()),
        "ScrollView/BossGuildRankingReward/Table/PF_GuildBossReward1/Reward1/SpriteCount");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->spriteName(), "10002");
    ASSERT_NE(icon->atlas(), nullptr);
    EXPECT_EQ(icon->atlas()->name, "10002Atlas");
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->height(), 48);
}

}  // namespace

namespace {

// Holding a reward's slot shows the item's tooltip after half a second; a release hides it, and a
// press released sooner shows none.
TEST_F(GuildScene, HoldingARewardShowsItsTooltip) {
    auto& table = InitGameManager::Ins()->data_r_guild_boss_reward_list;
    table.clear();
    r_guild_boss_reward kill;
    kill.reward_id = 7011;
    kill.reward_type = "kill";
    kill.reward1_id = 10002;
    kill.reward1_count = 50;
    table.push_back(kill);
    r_main_inventory_item gem;
    gem.item_id = 10002;
    gem.item_name = "Gem";
    gem.explanation = "Buys things";
    InitGameManager::Ins()->RefMainInventoryItem = {gem};
    PF_MaterialInfo_ToolTip_Ctr* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene();
    ASSERT_NE(tip, nullptr) << "the scene root carries the material tooltip";
    tip->HideToolTip();
    Open();
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
    TouchAt(Find("UI Root/AnchorCenter/Guild_Page/GuildBoss/AnchorTopRight/buttonRewardShow"));
    Step(2);
    engine::GameObject* slot = Find(
        "UI Root/AnchorCenter/Guild_Page/GuildBoss/GuildBossReward/ScrollView/BossKillReward/Table/"
        "PF_GuildBossKillReward0/Reward1");
    ASSERT_NE(slot, nullptr);
    auto* listener = engine::UIEventListener::Get(slot);
    // A short press shows nothing.
    listener->onPress(slot, true);
    RunSeconds(0.2);
    listener->onPress(slot, false);
    RunSeconds(0.5);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // A held one shows the item.
    listener->onPress(slot, true);
    RunSeconds(0.3);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    RunSeconds(0.3);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(guild_ui::LabelText(tip->gameObject(), "MaterialInfoToolTip/Title_Label"), "Gem");
    listener->onPress(slot, false);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

// A player without a guild searches, opens a found guild and asks to join it; the search's guilds
// never become the player's own guild. Another player founds "Harbor", whose joining waits for its
// leaders' approval: the request is kept for them. The fixtures' guilds are their residents' and take
// no request: the refusal is told, not taken for a request sent.
TEST_F(GuildScene, ASearchListsItsGuildsAndTheInfoPopupAsksToJoin) {
    const std::string founder = "10001";
    ASSERT_EQ(guild_test::FieldOf(guild_test::PostAs(server_->port(), "api/Guild/Create_p_guild",
                                                     Form{{"player_uid", founder},
                                                          {"guild_name", "Harbor"},
                                                          {"guild_concept", "1"},
                                                          {"guild_join_style", "2"}},
                                                     server_->cookie()),
                                  "data", "rt"),
              "1");
    struct Case {
        Way way;
        const char* row;  // the search list's row touched
        const char* name;
        const char* shown;  // text key the request ends with
        bool listStays;
    };
    const Case cases[] = {
        {{"kept for the leaders", ""}, "Guild0", "Harbor", "GUILD_JOIN_REQUEST_TXT", true},
        {{"a residents' guild", ""}, "Guild1", "파도소리", "GUILD_JOIN_REQUEST_REFUSED", false},
        {{"asked before", ""}, "Guild0", "Harbor", "ALREADY_REQUEST_GUILD", false},
        {{"lost", std::nullopt}, "Guild0", "Harbor", "NETWORK_ERROR", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.name);
        Open("");
        ClosePopup();
        ASSERT_TRUE(Active(kNon));
        TouchAt(Find((std::string(kNon) + "/Guild_Search_Button").c_str()));
        Step(2);
        TouchAt(Find(
            "UI Root/AnchorCenter/pf_Search_Menu_Guild(Clone)/Search_Guild_Back_Spr/Search_Guild_Button"));
        const std::string list = "UI Root/AnchorCenter/pf_Search_List_Guild(Clone)";
        ASSERT_TRUE(StepUntil([&] { return Find(list.c_str()) != nullptr; }));
        Step(2);
        auto* results = Find(list.c_str())->GetComponent<pf_Search_List_Guild_Ctr>();
        ASSERT_EQ(results->tmp_p_Guild_List.size(), 3u);
        EXPECT_EQ(results->tmp_p_Guild_List.front().guild_member_count, 1) << "fewest members first";
        ASSERT_TRUE(guild->data_p_guild_List);
        EXPECT_TRUE(guild->data_p_guild_List->empty()) << "the search's guilds are not the player's guild";
        TouchAt(Find((list + "/Search_List_Guild_Back_Spr/Search_List_Scroll_View/Table/" + c.row).c_str()));
        Step(2);
        engine::GameObject* info = Find("UI Root/AnchorCenter/pf_Guild_Info(Clone)");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(guild_ui::LabelText(info, "Guild_Info_Back_Spr/Guild_Name_Back_Panel/Guild_Name_Txt"),
                  c.name);
        Go(c.way);
        TouchAt(engine::kit::Child(info, "Guild_Info_Back_Spr/Guild_Info_Request_Button"));
        ASSERT_TRUE(StepUntil([&] { return !PopupTexts().empty(); }));
        Use(true);
        EXPECT_NE(PopupTexts().find(T(c.shown)), std::string::npos) << PopupTexts();
        Step(2);
        EXPECT_EQ(Find(list.c_str()) != nullptr, c.listStays);
        EXPECT_TRUE(Active(kNon));
        ClosePopup();
        const nlohmann::json founders =
            guild_test::PostAs(server_->port(), "api/Guild/GetGuildDataEX",
                               Form{{"player_uid", founder}, {"guild_uid", "801"}}, server_->cookie());
        // The founder's leaders see the one request the player sent, whatever was tried after it.
        ASSERT_TRUE(founders.contains("p_guild_request")) << founders.dump();
        ASSERT_EQ(founders["p_guild_request"].size(), 1u) << founders.dump();
        EXPECT_EQ(guild_test::FieldOf(founders, "p_guild_request", "request_player_uid"),
                  std::to_string(guild_test::kPlayer));
    }
}

// The notice editor of a founded guild's master. Saved while the player still leads, the page shows the
// new notice. Once the player has handed the master role on (from another device), the page still shows
// the editor's button; the notice is refused in words, the guild is read again and the page shows the
// player as its plain member, with the notice the server kept.
TEST_F(GuildScene, ANoticeOfAPlayerWhoLeadsNoMoreIsRefusedAndThePageReadsTheGuildAgain) {
    struct Case {
        const char* name;
        const char* guildName;
        bool handedOn;       // the master role went to the other member before the notice is saved
        const char* shown;   // text key of the popup; none when the notice is taken
        const char* notice;  // the notice the page and the server hold afterwards
        bool leads;          // the editor's button shows afterwards
    };
    const Case cases[] = {
        {"still the master", "Harbor", false, nullptr, "Meet at dusk", true},
        {"handed on meanwhile", "Lantern", true, "POPUP_HAVE_NO_AUTHORITY_USE_FUNTION", "", false}};
    const std::string self = std::to_string(guild_test::kPlayer);
    const std::string other = "10001";
    auto post = [&](const char* path, Form form) {
        return guild_test::PostAs(server_->port(), path, form, server_->cookie());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer();
        const nlohmann::json founded = post("api/Guild/Create_p_guild", Form{{"player_uid", self},
                                                                             {"guild_name", c.guildName},
                                                                             {"guild_concept", "1"},
                                                                             {"guild_join_style", "1"}});
        ASSERT_EQ(guild_test::FieldOf(founded, "data", "rt"), "1") << founded.dump();
        const nlohmann::json own = post("api/Guild/GetGuildDataEX", Form{{"player_uid", self}});
        const std::string guildUid = guild_test::FieldOf(own, "p_guild_list", "guild_uid");
        ASSERT_NE(guildUid, "none") << own.dump();
        ASSERT_EQ(guild_test::FieldOf(post("api/Guild/Request_p_guildEx",
                                           Form{{"player_uid", other}, {"guild_uid", guildUid}}),
                                      "data", "rt"),
                  "1");
        Open("");
        ClosePopup();
        const std::string button = std::string(kHave) + "/Guild_Notice_Button";
        ASSERT_TRUE(Active(button.c_str()));
        if (c.handedOn) {
            ASSERT_EQ(guild_test::FieldOf(post("api/Guild/Guild_Master_SuccessionEx",
                                               Form{{"player_uid", self}, {"guild_member_uid", other}}),
                                          "data", "rt"),
                      "1");
        }
        TouchAt(Find(button.c_str()));
        Step(2);
        engine::GameObject* editor = engine::GameObject::Find("pf_Guild_Modify_Notice(Clone)");
        ASSERT_NE(editor, nullptr);
        engine::kit::Widget<engine::UIInput>(editor,
                                             "Notice_Info_Back_Panel/Notice_Input_Back_Spr/Notice_Input")
            ->SetValue("Meet at dusk");
        sent.clear();
        TouchAt(engine::kit::Child(editor, "Notice_Info_Back_Panel/Notice_Btn_Spr"));
        ASSERT_TRUE(StepUntil([&] { return !engine::GameObject::Find("pf_Guild_Modify_Notice(Clone)"); }));
        Step(5);
        if (c.shown) {
            EXPECT_NE(PopupTexts().find(T(c.shown)), std::string::npos) << PopupTexts();
            ClosePopup();
            EXPECT_TRUE(StepUntil([&] {
                return std::any_of(sent.begin(), sent.end(),
                                   [](const Sent& x) { return x.path == "api/Guild/Get_p_guild_memberEx"; });
            })) << "the guild is read again";
            EXPECT_TRUE(StepUntil([&] { return !Active(button.c_str()); }))
                << "the role as the server holds it";
        } else {
            EXPECT_EQ(PopupTexts(), "");
        }
        EXPECT_EQ(Active(button.c_str()), c.leads);
        EXPECT_EQ(guild_ui::LabelText(Find(kHave), "Guild_Profile_Spr/Guild_Notice_Label"), c.notice);
        const nlohmann::json kept = post("api/Guild/GetGuildDataEX", Form{{"player_uid", other}});
        EXPECT_EQ(guild_test::FieldOf(kept, "p_guild_list", "guild_notice"), c.notice) << kept.dump();
        ClosePopup();
    }
}

}  // namespace

namespace {

// The requests page opened from the guild menu, on its search tab.
engine::GameObject* OpenRequestPage(GuildScene_Manager*,
                                    const std::function<void(engine::GameObject*)>& press,
                                    const std::function<void(int)>& step) {
    press(engine::GameObject::Find("UI Root/AnchorCenter/Guild_Page/Have_Guild_Page/Guild_Menu_Button"));
    step(2);
    press(engine::GameObject::Find(
        "UI Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Invitation_Button"));
    step(2);
    return engine::GameObject::Find("pf_Guild_Request_Invitation_List(Clone)");
}

std::vector<pf_Guild_Invitation_Candidate_Ctr*> Candidates(engine::GameObject* page) {
    std::vector<pf_Guild_Invitation_Candidate_Ctr*> out;
    for (auto* row : page->GetComponentsInChildren<pf_Guild_Invitation_Candidate_Ctr>(false))
        if (!row->gameObject()->destroyPending())
            out.push_back(row);
    return out;
}

TEST_F(GuildScene, ThePlayerSearchListsWhatTheServerFoundAndARefusedInputClearsIt) {
    const Way ways[] = {{"refused", "guild_m4,in_guild"},
                        {"lost", std::nullopt},
                        {"unreadable", "guild_unreadable,in_guild"},
                        {"accepted", "in_guild"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GuildScene_Manager* scene = Open();
        ClosePopup();
        engine::GameObject* page = OpenRequestPage(
            scene, [](engine::GameObject* go) { TouchAt(go); }, [this](int n) { Step(n); });
        ASSERT_NE(page, nullptr);
        TouchAt(engine::kit::Child(page, "SearchPage/Search_Nickname_Button"));
        auto* input = engine::kit::Widget<engine::UIInput>(page, "SearchPage/Search_Input");
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->characterLimit, 18);
        input->SetValue("Rin");
        Go(way);
        sent.clear();
        TouchAt(engine::kit::Child(page, "SearchPage/Search_Btn_Spr"));
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/InvitationSearch_p_guildEx";
            });
        }));
        Step(3);
        Use(true);
        const bool accepted = std::string(way.name) == "accepted";
        EXPECT_EQ(sent.back().form.value("guild_uid", std::string()), "0");
        EXPECT_EQ(sent.back().form.value("target_player_name", std::string()), "Rin");
        ASSERT_EQ(Candidates(page).size(), accepted ? 1u : 0u);
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("POPUP_ALREADY_GUILD_JOIN_PLAYER")), std::string::npos)
                << PopupTexts();
        }
        ClosePopup();
        if (accepted) {
            EXPECT_EQ(guild_ui::LabelText(Candidates(page)[0]->gameObject(),
                                          "Invitation_Candidate_Player_ID_Label"),
                      "ID:102201");
            // An input that fails its test sends nothing and still takes the earlier results away.
            sent.clear();
            input->SetValue("Rin!");
            TouchAt(engine::kit::Child(page, "SearchPage/Search_Btn_Spr"));
            Step(2);
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(Candidates(page).empty());
            EXPECT_NE(PopupTexts().find(T("POPUP_NOT_INPUT_SPECIAL")), std::string::npos) << PopupTexts();
            ClosePopup();
        }
    }
}

// The standalone search opened from the member list: only a master or a second master gets it; its
// search lists the players found in a result panel only when the server answered with them.
TEST_F(GuildScene, TheMemberListsPlayerSearchOpensItsResultsOnlyOnAnAnswer) {
    const Way ways[] = {{"refused", "guild_m4,in_guild"},
                        {"lost", std::nullopt},
                        {"unreadable", "guild_unreadable,in_guild"},
                        {"accepted", "in_guild"}};
    auto openSearch = [&]() -> engine::GameObject* {
        TouchAt(Find((std::string(kHave) + "/Guild_People_Button").c_str()));
        engine::GameObject* list = nullptr;
        StepUntil(
            [&] { return (list = engine::GameObject::Find("pf_Guild_Member_List(Clone)")) != nullptr; });
        if (!list)
            return nullptr;
        Step(2);
        engine::GameObject* button = engine::kit::Child(list, "Guild_Invitation_Search_Button");
        if (!button || !button->activeSelf())
            return nullptr;
        TouchAt(button);
        TouchAt(button);  // one panel at a time
        Step(2);
        return engine::GameObject::Find("pf_Guild_Invitation_Search(Clone)");
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        ClosePopup();
        engine::GameObject* panel = openSearch();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Find("UI Root/AnchorCenter")
                      ->GetComponentsInChildren<pf_Guild_Invitation_Search_Ctr>(true)
                      .size(),
                  1u);
        auto* input = engine::kit::Widget<engine::UIInput>(panel, "Search_Input");
        ASSERT_NE(input, nullptr);
        // The input tests of the search tab, nothing sent.
        struct Typed {
            const char* kind;
            const char* text;
            const char* shows;
        };
        const Typed refusedInputs[] = {{"Search_ID_Button", "", "POPUP_ONLY_INPUT_NUMBER"},
                                       {"Search_ID_Button", "-5", "POPUP_NOT_INPUT_SPECIAL"},
                                       {"Search_Nickname_Button", "ab c", "POPUP_NOT_INPUT_EMPTY"}};
        sent.clear();
        for (const Typed& t : refusedInputs) {
            TouchAt(engine::kit::Child(panel, t.kind));
            input->SetValue(t.text);
            TouchAt(engine::kit::Child(panel, "Search_Btn_Spr"));
            Step(2);
            EXPECT_NE(PopupTexts().find(T(t.shows)), std::string::npos) << t.text << " " << PopupTexts();
            ClosePopup();
        }
        EXPECT_TRUE(sent.empty());
        TouchAt(engine::kit::Child(panel, "Search_ID_Button"));
        EXPECT_EQ(input->characterLimit, 9);
        input->SetValue("102201");
        Go(way);
        TouchAt(engine::kit::Child(panel, "Search_Btn_Spr"));
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/InvitationSearch_p_guildEx";
            });
        }));
        StepUntil([&] { return !(sm->connectionWait && sm->connectionWait->activeSelf()); });
        Step(2);
        Use(true);
        EXPECT_EQ(sent.back().form.value("guild_uid", std::string()), "102201");
        EXPECT_EQ(sent.back().form.value("target_player_name", std::string()), "!");
        const bool accepted = std::string(way.name) == "accepted";
        engine::GameObject* results = engine::GameObject::Find("pf_Guild_Invitation_Search_List(Clone)");
        EXPECT_EQ(results != nullptr, accepted);
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("POPUP_ALREADY_GUILD_JOIN_PLAYER")), std::string::npos)
                << PopupTexts();
        }
        ClosePopup();
        if (accepted) {
            ASSERT_EQ(Candidates(results).size(), 1u);
            EXPECT_EQ(guild_ui::LabelText(Candidates(results)[0]->gameObject(),
                                          "Invitation_Candidate_Player_ID_Label"),
                      "ID:102201");
            Candidates(results)[0]->OnInviteConfirmYes(nullptr);
            ASSERT_TRUE(StepUntil([&] { return Candidates(results).empty(); }));
            EXPECT_NE(PopupTexts().find(T("GUILD_INVITATION_COMPLETE")), std::string::npos) << PopupTexts();
            ClosePopup();
            // The back key closes the results, then the search.
            sm->BackButtonList.back().run(nullptr);
            Step(2);
            EXPECT_EQ(engine::GameObject::Find("pf_Guild_Invitation_Search_List(Clone)"), nullptr);
            EXPECT_NE(engine::GameObject::Find("pf_Guild_Invitation_Search(Clone)"), nullptr);
        }
        sm->BackButtonList.back().run(nullptr);
        Step(2);
        EXPECT_EQ(engine::GameObject::Find("pf_Guild_Invitation_Search(Clone)"), nullptr);
        if (engine::GameObject* list = engine::GameObject::Find("pf_Guild_Member_List(Clone)"))
            list->GetComponent<pf_Guild_Member_List_Ctr>()->Click_Back_Button(nullptr);
        Step(2);
    }
    // An ordinary member is not offered the search, nor does its button open it.
    Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_People_Button").c_str()));
    engine::GameObject* list = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (list = engine::GameObject::Find("pf_Guild_Member_List(Clone)")) != nullptr; }));
    Step(2);
    for (p_guild_member& m : *guild->data_p_guild_member_List)
        if (m.guild_member_uid == guild_test::kPlayer)
            m.guild_classes = 3;
    auto* members = list->GetComponent<pf_Guild_Member_List_Ctr>();
    members->Init_PF_Guild_Member_List();
    EXPECT_FALSE(engine::kit::Child(list, "Guild_Invitation_Search_Button")->activeSelf());
    members->ClickInvitationSearch(nullptr);
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("pf_Guild_Invitation_Search(Clone)"), nullptr);
}

// The member list's rows: a touch on a row opens the member's profile window once, a touch on a
// row's unit card the player menu beside the list; one of them is open at a time.
TEST_F(GuildScene, MemberRowsOpenTheProfileWindowOnceAndOneMenuAtATime) {
    RegisterChatClasses();
    RegisterMailClasses();
    RegisterProfileClasses();
    GuildScene_Manager* scene = Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_People_Button").c_str()));
    engine::GameObject* list = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (list = engine::GameObject::Find("pf_Guild_Member_List(Clone)")) != nullptr; }));
    Step(2);
    std::map<std::string, pf_Guild_Member_Ctr*> rows;
    for (auto* row : list->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
        rows[row->member.player_name] = row;
    ASSERT_TRUE(rows.count("Tester") && rows.count("Mira") && rows.count("Bella"));
    auto card = [&](const char* name) {
        // The card's own click: the fixture's members carry no unit the card can show, so it stands
        // hidden and a touch on it would reach nothing.
        engine::GameObject* unitCard = engine::kit::Child(rows[name]->gameObject(), "PF_UnitCard_S");
        ASSERT_NE(unitCard, nullptr);
        engine::UIEventListener::Get(unitCard)->onClick(unitCard);
        Step(2);
    };
    auto menus = [] { return engine::GameObject::FindObjectsOfType<PF_ProfileCtr>(false); };
    auto windows = [] { return engine::GameObject::FindObjectsOfType<pf_OthersProfile_Ctr>(true); };
    auto closeAll = [&] {
        for (auto* m : menus())
            m->ProfileListClose();
        for (auto* w : windows())
            w->Close();
        Step(2);
    };

    struct Case {
        const char* name;
        std::vector<const char*> touches;
        const char* menuOf;  // whose menu is open at the end; none: no menu
    };
    const Case cases[] = {
        {"the player's own row", {"Tester"}, nullptr},
        {"another member's row", {"Mira"}, "Mira"},
        {"a second touch on the same card closes its menu", {"Mira", "Mira"}, nullptr},
        {"a touch on another card only closes the open menu", {"Mira", "Bella"}, nullptr},
        {"the next touch opens the other menu", {"Mira", "Bella", "Bella"}, "Bella"},
        {"the own row's card closes the open menu too", {"Mira", "Tester"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* who : c.touches)
            card(who);
        const auto open = menus();
        if (!c.menuOf) {
            EXPECT_TRUE(open.empty());
        } else {
            ASSERT_EQ(open.size(), 1u);
            PF_ProfileCtr* menu = open[0];
            EXPECT_EQ(menu->player.name, c.menuOf);
            EXPECT_EQ(menu->player.uid, rows[c.menuOf]->member.guild_member_uid);
            EXPECT_EQ(menu->player.guild_uid, guild->MyGuild()->guild_uid);
            EXPECT_EQ(menu->transform()->parent(), list->transform())
                << "beside the list, three levels above the row";
            EXPECT_EQ(menu->transform()->localPosition().x, 1500);
            auto* label = engine::kit::Widget<engine::UILabel>(menu->gameObject(), "labelName");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), c.menuOf);
            EXPECT_EQ(rows[c.menuOf]->profile_Object.get(), menu->gameObject());
        }
        closeAll();
    }

    // A touch on a row opens the member's profile window under the centre anchor, once.
    engine::GameObject* row = rows["Mira"]->gameObject();
    TouchAt(row);
    Step();
    ASSERT_EQ(windows().size(), 1u);
    pf_OthersProfile_Ctr* window = windows()[0];
    EXPECT_EQ(window->transform()->parent(), scene->anchorCenter->transform());
    EXPECT_EQ(window->playerUid, rows["Mira"]->member.guild_member_uid);
    TouchAt(row);
    Step(2);
    EXPECT_EQ(windows().size(), 1u) << "a second touch while it is open makes no second window";
    ASSERT_TRUE(StepUntil([window] { return window->shown; }));
    EXPECT_EQ(window->LabelText("Guild/Label"), guild->MyGuild()->guild_name);
    // A card touch closes the open window rather than opening a menu over it.
    card("Bella");
    EXPECT_TRUE(windows().empty());
    EXPECT_TRUE(menus().empty());
    TouchAt(row);
    Step();
    EXPECT_EQ(windows().size(), 1u) << "once closed, the row opens it again";
    closeAll();
    list->GetComponent<pf_Guild_Member_List_Ctr>()->Click_Back_Button(nullptr);
    Step(2);
}

TEST_F(GuildScene, AnInvitationLeavesTheResultsAndShowsItsCompletionOnlyWhenAccepted) {
    struct Road {
        Way way;
        const char* shows;  // text key, or a literal when it starts with '='
    };
    const Road roads[] = {{{"refused", "guild_m3,in_guild"}, "GUILD_INVITATION_ERROR_3"},
                          {{"refused 0", "guild_0,in_guild"}, "GUILD_INVITATION_REFUSED"},
                          {{"lost", std::nullopt}, "NETWORK_ERROR"},
                          {{"accepted", "in_guild"}, "GUILD_INVITATION_COMPLETE"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.way.name);
        GuildScene_Manager* scene = Open();
        ClosePopup();
        engine::GameObject* page = OpenRequestPage(
            scene, [](engine::GameObject* go) { TouchAt(go); }, [this](int n) { Step(n); });
        ASSERT_NE(page, nullptr);
        engine::kit::Widget<engine::UIInput>(page, "SearchPage/Search_Input")->SetValue("102201");
        TouchAt(engine::kit::Child(page, "SearchPage/Search_Btn_Spr"));
        ASSERT_TRUE(StepUntil([&] { return Candidates(page).size() == 1; }));
        EXPECT_EQ(sent.back().form.value("target_player_name", std::string()), "!");
        pf_Guild_Invitation_Candidate_Ctr* rin = Candidates(page)[0];
        // The question first; nothing goes out before the yes.
        sent.clear();
        TouchAt(engine::kit::Child(rin->gameObject(), "Invitation_Button_Spr"));
        Step(2);
        EXPECT_NE(PopupTexts().find("Rin"), std::string::npos) << PopupTexts();
        ClosePopup();
        EXPECT_TRUE(sent.empty());
        Go(road.way);
        rin->OnInviteConfirmYes(nullptr);
        rin->OnInviteConfirmYes(nullptr);  // a second yes while the first is on its way sends nothing more
        const bool lost = std::string(road.way.name) == "lost";
        if (lost) {
            // The road tells the player; the row leaves once that word has been touched away.
            ASSERT_TRUE(StepUntil([&] { return PopupTexts().find(T(road.shows)) != std::string::npos; }));
            ClosePopup();
        }
        ASSERT_TRUE(StepUntil([&] { return Candidates(page).empty(); }));
        Step(2);
        Use(true);
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [](const Sent& s) { return s.path == "api/Guild/Invitation_p_guildEx"; }),
                  1);
        const bool accepted = std::string(road.way.name) == "accepted";
        EXPECT_EQ(
            std::any_of(sent.begin(), sent.end(),
                        [](const Sent& s) { return s.path == "api/Guild/Get_my_p_guild_invitationEx"; }),
            accepted);
        const std::string shows = road.shows[0] == '=' ? std::string(road.shows + 1) : T(road.shows);
        if (!lost) {
            EXPECT_NE(PopupTexts().find(shows), std::string::npos) << PopupTexts();
        }
        if (!accepted) {
            EXPECT_EQ(PopupTexts().find(T("GUILD_INVITATION_COMPLETE")), std::string::npos) << PopupTexts();
        }
        ClosePopup();
    }
}

TEST_F(GuildScene, TheInvitationTabShowsEachInviteesUnitAndKeepsARowWhoseCancelFailed) {
    const Way ways[] = {{"lost", std::nullopt}, {"accepted", "in_guild"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GuildScene_Manager* scene = Open();
        ClosePopup();
        ASSERT_TRUE(Run(guild->Get_my_p_guild_invitation(guild->MyGuildUid())));
        ASSERT_TRUE(guild->data_my_p_guild_invitation_List &&
                    !guild->data_my_p_guild_invitation_List->empty());
        // A second invitee whose unit came first.
        my_p_guild_invitation second = guild->data_my_p_guild_invitation_List->front();
        second.target_player_uid = 2202;
        guild->data_my_p_guild_invitation_List->push_back(second);
        p_unit theirs;
        theirs.player_uid = 2202;
        auto& units = *guild->data_my_p_guild_invitation_Main_Unit_List;
        units.insert(units.begin(), theirs);
        engine::GameObject* page = OpenRequestPage(
            scene, [](engine::GameObject* go) { TouchAt(go); }, [this](int n) { Step(n); });
        ASSERT_NE(page, nullptr);
        TouchAt(engine::kit::Child(page, "Invitation_Management_Button"));
        Step(2);
        auto rows = [&] {
            std::vector<pf_Guild_Invitation_Player_Ctr*> out;
            for (auto* row : page->GetComponentsInChildren<pf_Guild_Invitation_Player_Ctr>(false))
                if (!row->gameObject()->destroyPending())
                    out.push_back(row);
            return out;
        };
        const auto before = rows();
        ASSERT_EQ(before.size(), guild->data_my_p_guild_invitation_List->size());
        for (auto* row : before) {
            ASSERT_TRUE(row->unit.has_value());
            EXPECT_EQ(row->unit->player_uid, row->invitation.target_player_uid);
        }
        Go(way);
        sent.clear();
        TouchAt(engine::kit::Child(before[0]->gameObject(), "Cancel_Button_Spr"));
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/InvitationCancel_p_guildEx";
            });
        }));
        // The tab is built again from the list the server holds after the cancel.
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/Get_my_p_guild_invitationEx";
            });
        }));
        Step(3);
        Use(true);
        EXPECT_EQ(rows().size(), guild->data_my_p_guild_invitation_List->size());
        EXPECT_EQ(rows().size(), way.scenario ? 1u : 2u);
        ClosePopup();
    }
}

}  // namespace

namespace {

// A received invitation answered in the messenger panel: only an accepted answer makes the player a
// member; any other leaves the panel and the no-guild page as they were.
TEST_F(GuildScene, AReceivedInvitationJoinsTheGuildOnlyWhenAccepted) {
    // The refused join's server also lists no members afterwards, so the page's refresh after it agrees.
    const Way ways[] = {{"refused", "invite_refused"},
                        {"lost", std::nullopt},
                        {"unreadable", "guild_unreadable"},
                        {"accepted", ""}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open("");
        ASSERT_TRUE(Active(kNon));
        TouchAt(Find((std::string(kNon) + "/Guild_Messenger_Button").c_str()));
        auto invitationRow = [] {
            engine::GameObject* panel = engine::GameObject::Find("pf_Guild_Messenger(Clone)");
            return panel ? engine::kit::Child(panel, "Guild_Messenger_Scroll_View/Table/Invitation0")
                         : nullptr;
        };
        ASSERT_TRUE(StepUntil([&] { return invitationRow() != nullptr; }));
        engine::GameObject* row = invitationRow();
        // Sent half an hour ago.
        EXPECT_EQ(guild_ui::LabelText(row, "Guild_Invitation_Refuse_Time_Spr/Label"), T("DELETE_AFTER_2DAY"));
        EXPECT_EQ(guild_ui::LabelText(row, "Guild_Name_Spr/Label"),
                  "\xED\x8C\x8C\xEB\x8F\x84\xEC\x86\x8C\xEB\xA6\xAC");
        chat.clear();
        Go(way);
        sent.clear();
        TouchAt(engine::kit::Child(row, "Accept_Button_Spr"));
        TouchAt(
            engine::kit::Child(row, "Accept_Button_Spr"));  // a second press while the first is on its way
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(),
                               [](const Sent& s) { return s.path == "api/Guild/Get_p_guild_memberEx"; });
        }));
        const bool accepted = std::string(way.name) == "accepted";
        if (accepted) {
            ASSERT_TRUE(
                StepUntil([] { return engine::GameObject::Find("pf_Guild_Messenger(Clone)") == nullptr; }));
            // The page switches once the refresh calls after the join have answered.
            StepUntil([&] { return Active(kHave); });
        }
        Step(20);
        // A join that did not happen reloads the invitations; the page is judged after that reload.
        if (!accepted) {
            StepUntil([&] {
                return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                    return s.path == "api/Guild/Get_p_guild_invitationEx";
                });
            });
            Step(20);
        }
        Use(true);
        EXPECT_EQ(
            std::count_if(sent.begin(), sent.end(),
                          [](const Sent& s) { return s.path == "api/Guild/InvitationAccept_p_guildEx"; }),
            1);
        EXPECT_EQ(engine::GameObject::Find("pf_Guild_Messenger(Clone)") == nullptr, accepted);
        EXPECT_EQ(Active(kHave), accepted);
        EXPECT_EQ(Active(kNon), !accepted);
        EXPECT_EQ(chat, accepted ? std::vector<std::string>{"join"} : std::vector<std::string>{});
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("POPUP_GUILD_CANCEL_INVITATION")), std::string::npos)
                << PopupTexts();
        }
        ClosePopup();
        if (engine::GameObject* panel = engine::GameObject::Find("pf_Guild_Messenger(Clone)"))
            panel->GetComponent<pf_Guild_Messenger_Ctr>()->Close();
        Step(2);
    }
}

}  // namespace

namespace {

// The ranking button opens the rankings over the boss page; its tabs show what the boss data load
// left, a member who has left is skipped while the places after keep counting them.
TEST_F(GuildScene, TheRankingPageShowsTheSeasonsPlacesAndSkipsMembersWhoLeft) {
    Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
    auto& totals = *guild->data_p_guild_boss_attack_all_List;
    p_guild_boss_attack_all gone = totals.front();
    gone.player_uid = 9999;  // no longer a member
    gone.attack_value_all = 50000;
    p_guild_boss_attack_all mine = totals.front();
    mine.player_uid = guild_test::kPlayer;
    mine.attack_value_all = 1234;
    totals.insert(totals.begin(), gone);
    totals.push_back(mine);
    const std::string page = "UI Root/AnchorCenter/Guild_Page/GuildBoss/GuildBossRanking";
    TouchAt(Find("UI Root/AnchorCenter/Guild_Page/GuildBoss/AnchorTopRight/buttonRankingShow"));
    Step(2);
    ASSERT_TRUE(Active(page.c_str()));
    engine::GameObject* root = Find(page.c_str());
    const char* now = "Ranking/MemberRanking/NowSeason/PF_GuildRanking";
    EXPECT_EQ(guild_ui::LabelText(root, std::string(now) + "/Ranking/Label"), "3");
    EXPECT_EQ(guild_ui::LabelText(root, std::string(now) + "/LabelDamage"), "1,234");
    const char* last = "Ranking/MemberRanking/LastSeason/PF_GuildRanking";
    EXPECT_EQ(guild_ui::LabelText(root, std::string(last) + "/Ranking/Label"), "-");
    EXPECT_EQ(guild_ui::LabelText(root, std::string(last) + "/LabelDamage"), "0");
    EXPECT_EQ(guild_ui::LabelText(root, "Ranking/GuildRanking/NowSeason/PF_GuildRanking/Ranking/Label"), "2");
    TouchAt(engine::kit::Child(root, "AnchorTop/Button/buttonMemberRanking"));
    Step(2);
    EXPECT_FALSE(Active((page + "/Ranking").c_str()));
    engine::GameObject* table = engine::kit::Child(root, "MemberRanking/ScrollView/Table");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < table->transform()->childCount(); ++i) {
        engine::GameObject* row = table->transform()->GetChild(i)->gameObject();
        if (row->activeSelf())
            shown.push_back(guild_ui::LabelText(row, "Ranking/Label") + " " +
                            guild_ui::LabelText(row, "Name/Label"));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].substr(0, 2), "2 ");
    EXPECT_EQ(shown[1].substr(0, 2), "3 ");
    TouchAt(engine::kit::Child(root, "AnchorTop/Button/buttonGuildRanking"));
    Step(2);
    EXPECT_EQ(guild_ui::LabelText(root, "GuildRanking/ScrollView/Table/PF_GuildRanking/Name/Label"), "별빛");
    EXPECT_EQ(guild_ui::LabelText(root, "GuildRanking/MyGuild/PF_GuildRanking/LabelDamage"), "37,500");
    ASSERT_EQ(sm->BackButtonList.back().name, "ClosePage");
    sm->BackButtonList.back().run(nullptr);
    Step(2);
    EXPECT_FALSE(Active(page.c_str()));
}

}  // namespace

namespace {

TEST_F(GuildScene, TheDetailsButtonShowsTheBossAndTheRuleButtonItsGuideInARing) {
    InitGameManager* master = InitGameManager::Ins();
    const auto bosses = master->data_r_guild_boss_list;
    const auto units = master->data_r_unit_list;
    r_guild_boss row;
    row.boss_id = 190004;
    row.boss_name = "Abyss King";
    row.boss_text_tk = "GUILD_BOSS_TEXT_1";
    master->data_r_guild_boss_list = {row};
    r_unit unit;
    unit.unit_id = 190004;
    unit.origin_id = 111010;
    unit.skill_1_id = 261001;
    unit.skill_2_id = 261002;
    unit.skill_3_id = 261003;
    master->data_r_unit_list.push_back(unit);
    PrefabManager::Ins()->PrologueLoad();  // the figure data of the stand-in units
    Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
    ASSERT_TRUE(StepUntil([&] { return Active("UI Root/AnchorCenter/Guild_Page/GuildBoss"); }));
    const std::string boss = "UI Root/AnchorCenter/Guild_Page/GuildBoss";
    const size_t entries = sm->BackButtonList.size();
    TouchAt(Find((boss + "/AnchorBottom/buttonDetails").c_str()));
    Step(2);
    ASSERT_TRUE(Active((boss + "/GuildBossInfo").c_str()));
    EXPECT_EQ(
        guild_ui::LabelText(Find((boss + "/GuildBossInfo").c_str()), "AnchorBottom/BossInfo/Name/Label"),
        "Abyss King");
    EXPECT_EQ(
        guild_ui::LabelText(Find((boss + "/GuildBossInfo").c_str()), "AnchorBottom/BossInfo/Text/Label"),
        T("GUILD_BOSS_TEXT_1"));
    // The boss's skills at level 1 and its full figure, idle, on the info page and on the boss page.
    for (int i = 1; i <= 3; ++i) {
        auto* icon = engine::kit::Widget<engine::UISprite>(
            Find((boss + "/GuildBossInfo").c_str()),
            "AnchorBottom/Skill/Skill" + std::to_string(i) + "/SpriteSkill");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->spriteName(), std::to_string(261000 + i));
        EXPECT_EQ(guild_ui::LabelText(Find((boss + "/GuildBossInfo").c_str()),
                                      "AnchorBottom/Skill/Skill" + std::to_string(i) + "/Label"),
                  "Lv.1");
    }
    for (const std::string& path :
         {boss + "/GuildBossInfo/SpineUnit/Spine", boss + "/SpriteUnit/SkeletonRenderer"}) {
        SCOPED_TRACE(path);
        auto* figure =
            Find(path.c_str()) ? Find(path.c_str())->GetComponent<engine::SkeletonAnimation>() : nullptr;
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->AnimationName(), "Idle");
        EXPECT_EQ(figure->sortingOrder, 1);
        EXPECT_TRUE(figure->loop);
    }
    sm->BackButtonList.back().run(nullptr);
    Step(2);
    EXPECT_FALSE(Active((boss + "/GuildBossInfo").c_str()));
    EXPECT_EQ(sm->BackButtonList.size(), entries);

    TouchAt(Find((boss + "/AnchorTopRight/buttonRule").c_str()));
    Step(2);
    engine::GameObject* guide = Find((boss + "/GVEGuide").c_str());
    ASSERT_TRUE(guide && guide->activeInHierarchy());
    auto counter = [&] { return guild_ui::LabelText(guide, "Page_Txt"); };
    EXPECT_EQ(counter(), "1/4");
    struct Turn {
        const char* arrow;
        const char* shows;
        const char* page;
    };
    const Turn turns[] = {{"Left_Arrow", "4/4", "Pages/Page4"},
                          {"Right_Arrow", "1/4", "Pages/Page1"},
                          {"Right_Arrow", "2/4", "Pages/Page2"}};
    for (const Turn& t : turns) {
        TouchAt(engine::kit::Child(guide, t.arrow));
        EXPECT_EQ(counter(), t.shows);
        EXPECT_TRUE(engine::kit::Child(guide, t.page)->activeSelf()) << t.page;
        int shown = 0;
        for (int i = 1; i <= 4; ++i)
            shown += engine::kit::Child(guide, "Pages/Page" + std::to_string(i))->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    sm->BackButtonList.back().run(nullptr);
    Step(2);
    EXPECT_FALSE(guide->activeInHierarchy());
    EXPECT_EQ(sm->BackButtonList.size(), entries);
    master->data_r_guild_boss_list = bosses;
    master->data_r_unit_list = units;
}

}  // namespace

namespace {

// The master changes the concept in the modify window's condition popup and sends it; a cancelled
// popup changes nothing.
TEST_F(GuildScene, TheModifyWindowSendsTheConditionChosenInItsPopup) {
    Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
    Step(2);
    TouchAt(Find("UI Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Modify_Button"));
    Step(2);
    engine::GameObject* window = engine::GameObject::Find("pf_Modify_Guild(Clone)");
    ASSERT_NE(window, nullptr);
    auto* modify = window->GetComponent<pf_Modify_Guild_Ctr>();
    const p_guild mine = *guild->MyGuild();  // a copy: the reload replaces the list
    EXPECT_EQ(modify->concept_Num, mine.guild_concept);
    EXPECT_EQ(
        guild_ui::LabelText(window, "Create_Guild_Back_Spr/Info_Name_Back_Panel/Guild_Name_Back_Spr/Label"),
        mine.guild_name);
    const int before = modify->concept_Num;
    const std::string box = "Create_Guild_Back_Spr/Info_Concept_Back_Panel/Guild_Concept_Back_Spr";
    engine::GameObject* popup = engine::kit::Child(window, "PF_Guild_condition");
    // Cancelled: the window keeps its value.
    TouchAt(engine::kit::Child(window, box));
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_FALSE(engine::kit::Child(popup, "BG/Grid/Item3")->activeSelf());  // three concepts
    TouchAt(engine::kit::Child(popup, "BG/Grid/Item2"));
    TouchAt(engine::kit::Child(popup, "BlackBG"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(modify->concept_Num, before);
    // Confirmed: the third concept, which the popup also marks next time.
    TouchAt(engine::kit::Child(window, box));
    EXPECT_EQ(popup->GetComponent<PF_Guild_condition_Ctr>()->selected_Index, 2);
    TouchAt(engine::kit::Child(popup, "BG/Btn"));
    EXPECT_EQ(modify->concept_Num, 3);
    EXPECT_EQ(guild_ui::LabelText(window, box + "/Label"), T("GUILD_CONCEPT3"));
    sent.clear();
    TouchAt(engine::kit::Child(window, "Create_Guild_Back_Spr/Create_Guild_Button"));
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find("pf_Modify_Guild(Clone)") == nullptr; }));
    auto it = std::find_if(sent.begin(), sent.end(),
                           [](const Sent& s) { return s.path == "api/Guild/Modify_p_guildEx"; });
    ASSERT_NE(it, sent.end());
    EXPECT_EQ(it->form.value("guild_concept", std::string()), "3");
    EXPECT_EQ(it->form.value("guild_comment", std::string()), mine.guild_comment);
}

}  // namespace

namespace {

TEST_F(GuildScene, TheSearchMenuSendsTheConditionsChosenInItsPopup) {
    Open("");
    TouchAt(Find((std::string(kNon) + "/Guild_Search_Button").c_str()));
    Step(2);
    engine::GameObject* menu = engine::GameObject::Find("pf_Search_Menu_Guild(Clone)");
    ASSERT_NE(menu, nullptr);
    engine::GameObject* popup = engine::kit::Child(menu, "PF_Guild_condition");
    TouchAt(engine::kit::Child(
        menu, "Search_Guild_Back_Spr/Info_Member_Back_Panel/Search_Guild_Member_Count_Back_Spr"));
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_TRUE(engine::kit::Child(popup, "BG/Grid/Item4")->activeSelf());  // five ranges
    TouchAt(engine::kit::Child(popup, "BG/Grid/Item2"));
    TouchAt(engine::kit::Child(popup, "BG/Btn"));
    TouchAt(engine::kit::Child(
        menu, "Search_Guild_Back_Spr/Info_Join_Style_Back_Panel/Search_Guild_Join_Style_Back_Spr"));
    EXPECT_FALSE(engine::kit::Child(popup, "BG/Grid/Item3")->activeSelf());  // three join styles
    TouchAt(engine::kit::Child(popup, "BG/Grid/Item1"));
    TouchAt(engine::kit::Child(popup, "BG/Btn"));
    EXPECT_EQ(
        guild_ui::LabelText(
            menu, "Search_Guild_Back_Spr/Info_Join_Style_Back_Panel/Search_Guild_Join_Style_Back_Spr/Label"),
        T("GUILD_JOIN_STYLE1"));
    sent.clear();
    TouchAt(engine::kit::Child(menu, "Search_Guild_Back_Spr/Search_Guild_Button"));
    ASSERT_TRUE(StepUntil([&] {
        return std::any_of(sent.begin(), sent.end(),
                           [](const Sent& s) { return s.path == "api/Guild/Search_p_guildEx"; });
    }));
    const Sent& search = *std::find_if(sent.begin(), sent.end(),
                                       [](const Sent& s) { return s.path == "api/Guild/Search_p_guildEx"; });
    EXPECT_EQ(search.form.value("guild_member_count_range", std::string()), "2");
    EXPECT_EQ(search.form.value("guild_join_style", std::string()), "1");
    EXPECT_EQ(search.form.value("guild_concept", std::string()), "4");
}

}  // namespace

namespace {

// The messenger's request tab lists the join requests guilds refused; a notice leaves it only when the
// server accepted its deletion, and a second press while the first is on its way sends nothing more.
// The request tab's load on its roads: the refusals show only from an answer that listed them; any
// other outcome keeps what was held (here none), says so where the server refused, and leaves no wait.
TEST_F(GuildScene, TheRequestTabShowsRefusalsOnlyFromAnAnswer) {
    const Way ways[] = {{"refused", "guild_0,request_refused"},
                        {"unreadable", "guild_unreadable,request_refused"},
                        {"lost", std::nullopt},
                        {"accepted", "request_refused"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open("");
        TouchAt(Find((std::string(kNon) + "/Guild_Messenger_Button").c_str()));
        engine::GameObject* panel = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] { return (panel = engine::GameObject::Find("pf_Guild_Messenger(Clone)")) != nullptr; }));
        ASSERT_TRUE(StepUntil([&] {
            return guild_ui::LabelText(panel, "Guild_Messenger_State_Info_Spr/Label") ==
                       T("GUILD_INVITATION_REPLY") &&
                   !(sm->connectionWait && sm->connectionWait->activeSelf());
        }));
        Go(way);
        sent.clear();
        engine::GameObject* tab = engine::kit::Child(panel, "Request_Management_Button_Spr");
        TouchAt(tab);
        TouchAt(tab);  // the tab is already on its way
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/Get_p_guild_request_refuseEx";
            });
        }));
        StepUntil([&] { return !(sm->connectionWait && sm->connectionWait->activeSelf()); });
        Step(2);
        Use(true);
        const bool accepted = std::string(way.name) == "accepted";
        EXPECT_EQ(
            std::count_if(sent.begin(), sent.end(),
                          [](const Sent& s) { return s.path == "api/Guild/Get_p_guild_request_refuseEx"; }),
            1);
        EXPECT_EQ(engine::kit::Child(panel, "Guild_Messenger_Scroll_View/Table/Refusal0") != nullptr,
                  accepted);
        EXPECT_EQ(engine::kit::Child(panel, "Empty_Label")->activeSelf(), !accepted);
        EXPECT_FALSE(sm->connectionWait && sm->connectionWait->activeSelf()) << "no screen left waiting";
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("GUILD_REFUSAL_NOTICE_REFUSED")), std::string::npos)
                << PopupTexts();
        }
        ClosePopup();
        panel->GetComponent<pf_Guild_Messenger_Ctr>()->Close();
        Step(2);
    }
}

TEST_F(GuildScene, ARefusedRequestNoticeLeavesOnlyOnAnAcceptedDelete) {
    const Way ways[] = {{"refused", "guild_0,request_refused"},
                        {"unreadable", "guild_unreadable,request_refused"},
                        {"lost", std::nullopt},
                        {"accepted", ""}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open("request_refused");
        ASSERT_TRUE(Active(kNon));
        TouchAt(Find((std::string(kNon) + "/Guild_Messenger_Button").c_str()));
        engine::GameObject* panel = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] { return (panel = engine::GameObject::Find("pf_Guild_Messenger(Clone)")) != nullptr; }));
        // The panel opens on the invitations; the request tab once they are shown.
        ASSERT_TRUE(StepUntil([&] {
            return guild_ui::LabelText(panel, "Guild_Messenger_State_Info_Spr/Label") ==
                       T("GUILD_INVITATION_REPLY") &&
                   !(sm->connectionWait && sm->connectionWait->activeSelf());
        }));
        sm->server_Time = engine::DateTime::UtcNow();
        TouchAt(engine::kit::Child(panel, "Request_Management_Button_Spr"));
        auto row = [&] { return engine::kit::Child(panel, "Guild_Messenger_Scroll_View/Table/Refusal0"); };
        ASSERT_TRUE(StepUntil([&] { return row() != nullptr; }));
        // Refused thirty hours ago, by the guild of the fixture.
        EXPECT_EQ(guild_ui::LabelText(row(), "Guild_Request_Refuse_Time_Spr/Label"), T("DELETE_AFTER_1DAY"));
        EXPECT_EQ(guild_ui::LabelText(row(), "Guild_Name_Spr/Label"),
                  "\xED\x8C\x8C\xEB\x8F\x84\xEC\x86\x8C\xEB\xA6\xAC");
        EXPECT_EQ(guild_ui::LabelText(panel, "Guild_Messenger_State_Info_Spr/Label"),
                  T("GUILD_REQUEST_REFUSE_LIST"));
        EXPECT_FALSE(engine::kit::Child(panel, "Empty_Label")->activeSelf());
        Go(way);
        sent.clear();
        engine::GameObject* button = engine::kit::Child(row(), "Delete_Button_Spr");
        TouchAt(button);
        TouchAt(button);
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
                return s.path == "api/Guild/Delete_p_guild_request_refuseEx";
            });
        }));
        StepUntil([&] { return !(sm->connectionWait && sm->connectionWait->activeSelf()); });
        Step(2);
        Use(true);
        const bool accepted = std::string(way.name) == "accepted";
        EXPECT_EQ(std::count_if(
                      sent.begin(), sent.end(),
                      [](const Sent& s) { return s.path == "api/Guild/Delete_p_guild_request_refuseEx"; }),
                  1);
        // The lost road's re-read of the account may still come in after the next road began.
        auto deleted = std::find_if(sent.begin(), sent.end(), [](const Sent& s) {
            return s.path == "api/Guild/Delete_p_guild_request_refuseEx";
        });
        ASSERT_NE(deleted, sent.end());
        EXPECT_EQ(deleted->form.value("request_refuse_id", ""), "41");
        EXPECT_EQ(row() == nullptr, accepted);
        EXPECT_EQ(engine::kit::Child(panel, "Empty_Label")->activeSelf(), accepted);
        if (std::string(way.name) == "refused") {
            EXPECT_NE(PopupTexts().find(T("GUILD_REFUSAL_NOTICE_REFUSED")), std::string::npos)
                << PopupTexts();
        }
        ClosePopup();
        EXPECT_FALSE(sm->connectionWait && sm->connectionWait->activeSelf()) << "no screen left waiting";
        panel->GetComponent<pf_Guild_Messenger_Ctr>()->Close();
        Step(2);
    }
}

}  // namespace

namespace {

// A player at the guild tutorial sees its three lines, one a tap (a tap while a line types completes
// it), and the last tap ends it, the tutorial moving on to the next one.
TEST_F(GuildScene, TheGuildTutorialStepsThroughItsLinesAndEnds) {
    InitGameManager* master = InitGameManager::Ins();
    const auto tutorials = master->RefTutorials;
    const auto lines = master->data_r_dialogue;
    r_tutorial row;
    row.tutorial_id = GuildTutorial::kTutorialId;
    master->RefTutorials.push_back(row);
    for (int order : {1, 2, 3}) {
        r_dialogue line;
        line.dialogue_id = GuildTutorial::kTutorialId;
        line.order_number = order;
        line.dialogue_content = "line " + std::to_string(order);
        master->data_r_dialogue.push_back(line);
    }
    users->userData->tutorial = GuildTutorial::kTutorialId;
    users->userData->tutorial2 = 0;  // never written: the tutorial starts at its beginning
    Open("");
    engine::GameObject* popup = engine::GameObject::Find("PF_Tutorial_Guild(Clone)");
    ASSERT_NE(popup, nullptr);
    auto* tutorial = popup->GetComponent<GuildTutorial>();
    ASSERT_NE(tutorial, nullptr);
    engine::GameObject* collider = engine::kit::Child(popup, "Collider");
    auto text = [&] { return tutorial->labelInfomation ? tutorial->labelInfomation->text() : std::string(); };
    auto settle = [&] { StepUntil([&] { return !tutorial->isTyping(); }); };
    EXPECT_EQ(tutorial->step, GuildTutorial::Step::EXPLAIN);
    EXPECT_TRUE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide1")->activeSelf());
    ASSERT_TRUE(tutorial->isTyping());
    TouchAt(collider);  // completes line 1
    EXPECT_EQ(text(), "line 1");
    EXPECT_EQ(tutorial->step, GuildTutorial::Step::EXPLAIN);
    settle();
    TouchAt(collider);
    settle();
    EXPECT_EQ(text(), "line 2");
    EXPECT_FALSE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide1")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide2")->activeSelf());
    TouchAt(collider);
    settle();
    EXPECT_EQ(text(), "line 3");
    EXPECT_TRUE(popup->activeSelf());
    TouchAt(collider);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(tutorial->isOpen());
    EXPECT_TRUE(StepUntil([&] { return users->userData->tutorial == GuildTutorial::kTutorialId + 1; }));
    master->RefTutorials = tutorials;
    master->data_r_dialogue = lines;
}

}  // namespace

namespace {

// The second picture's figures: the guild boss from the master data and the members the player owns,
// each drawn over the guide on "GUI" at 302; a member the player does not own keeps its template look.
TEST_F(GuildScene, TheGuildTutorialsSecondPictureShowsTheBossAndTheOwnedMembers) {
    InitGameManager* master = InitGameManager::Ins();
    const auto tutorials = master->RefTutorials;
    const auto lines = master->data_r_dialogue;
    const auto units = master->data_r_unit_list;
    r_tutorial row;
    row.tutorial_id = GuildTutorial::kTutorialId;
    master->RefTutorials.push_back(row);
    for (int order : {1, 2, 3}) {
        r_dialogue line;
        line.dialogue_id = GuildTutorial::kTutorialId;
        line.order_number = order;
        line.dialogue_content = "line " + std::to_string(order);
        master->data_r_dialogue.push_back(line);
    }
    r_unit boss;
    boss.unit_id = boss.origin_id = boss.spine_id = 180311;
    master->data_r_unit_list.push_back(boss);
    std::vector<int> asked;
    TutorialPopupCtr::ownedUnitByOrigin() =
        [&asked](int origin) -> std::optional<TutorialPopupCtr::OwnedUnitFigure> {
        asked.push_back(origin);
        if (origin == 111069)
            return std::nullopt;
        return TutorialPopupCtr::OwnedUnitFigure{origin, origin, origin == 111065 ? 1 : 0};
    };
    users->userData->tutorial = GuildTutorial::kTutorialId;
    users->userData->tutorial2 = 0;
    Open("");
    engine::GameObject* popup = engine::GameObject::Find("PF_Tutorial_Guild(Clone)");
    ASSERT_NE(popup, nullptr);
    auto* tutorial = popup->GetComponent<GuildTutorial>();
    engine::GameObject* collider = engine::kit::Child(popup, "Collider");
    StepUntil([&] { return !tutorial->isTyping(); });
    TouchAt(collider);
    const std::string guide = "Contents/Phase_1/GuildGuide2/";
    auto figure = [&](const char* path) {
        return engine::kit::Widget<engine::SkeletonAnimation>(popup, guide + path);
    };
    EXPECT_EQ(asked, (std::vector<int>{111065, 111010, 111069})) << "the members in the table's order";
    const struct {
        const char* path;
        bool drawn;
    } figures[] = {{"GvEUnit/Character/Spine", true},
                   {"GuildMember/Character1/Spine", true},
                   {"GuildMember/Character2/Spine", true},
                   {"GuildMember/Character3/Spine", false}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.path);
        engine::SkeletonAnimation* spine = figure(f.path);
        ASSERT_NE(spine, nullptr);
        EXPECT_EQ(spine->sortingOrder == 302 && spine->sortingLayerName == "GUI", f.drawn);
    }
    TutorialPopupCtr::ownedUnitByOrigin() = nullptr;
    master->RefTutorials = tutorials;
    master->data_r_dialogue = lines;
    master->data_r_unit_list = units;
}

}  // namespace

namespace {

// The guide shown again from the in-guild page runs the same three lines from the first, whatever the
// player's tutorial step, and goes away with its last tap without recording anything.
TEST_F(GuildScene, TheGuildGuideShownAgainRecordsNothing) {
    InitGameManager* master = InitGameManager::Ins();
    const auto tutorials = master->RefTutorials;
    const auto lines = master->data_r_dialogue;
    r_tutorial row;
    row.tutorial_id = GuildTutorial::kTutorialId;
    master->RefTutorials.push_back(row);
    for (int order : {1, 2, 3}) {
        r_dialogue line;
        line.dialogue_id = GuildTutorial::kTutorialId;
        line.order_number = order;
        line.dialogue_content = "line " + std::to_string(order);
        master->data_r_dialogue.push_back(line);
    }
    users->userData->tutorial = GuildTutorial::kTutorialId + 1;
    users->userData->tutorial2 = 3;
    Open();
    ClosePopup();
    ASSERT_EQ(engine::GameObject::Find("PF_Tutorial_Guild(Clone)"), nullptr) << "the tutorial itself is done";
    engine::GameObject* button = Find((std::string(kHave) + "/Guild_Guide_Button").c_str());
    TouchAt(button);
    TouchAt(button);  // one guide at a time
    Step(2);
    int shown = 0;
    for (auto* go : Find("UI Root/AnchorCenter")->GetComponentsInChildren<GuildTutorialCtr_Phase1>(true))
        shown += go != nullptr;
    EXPECT_EQ(shown, 1);
    engine::GameObject* popup = engine::GameObject::Find("PF_Tutorial_Guild(Clone)");
    ASSERT_NE(popup, nullptr);
    const engine::Ref<GuildTutorialCtr_Phase1> guide(popup->GetComponent<GuildTutorialCtr_Phase1>());
    ASSERT_TRUE(guide);
    EXPECT_EQ(popup->GetComponent<GuildTutorial>(), nullptr);
    engine::GameObject* collider = engine::kit::Child(popup, "Collider");
    auto text = [&] { return guide->labelInfomation ? guide->labelInfomation->text() : std::string(); };
    auto settle = [&] { StepUntil([&] { return !guide || !guide->isTyping(); }); };
    EXPECT_EQ(guide->step, GuildTutorialCtr_Phase1::Step::GUILD_GUIDE_1);
    EXPECT_TRUE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide1")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(popup, "AnchorBottom/Character")->activeSelf());
    ASSERT_TRUE(guide->isTyping());
    TouchAt(collider);  // completes line 1
    EXPECT_EQ(text(), "line 1");
    EXPECT_EQ(guide->step, GuildTutorialCtr_Phase1::Step::GUILD_GUIDE_1);
    settle();
    TouchAt(collider);
    settle();
    EXPECT_EQ(text(), "line 2");
    EXPECT_FALSE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide1")->activeSelf());
    EXPECT_TRUE(engine::kit::Child(popup, "Contents/Phase_1/GuildGuide2")->activeSelf());
    TouchAt(collider);
    settle();
    EXPECT_EQ(text(), "line 3");
    EXPECT_EQ(guide->step, GuildTutorialCtr_Phase1::Step::REWARD_INFO);
    sent.clear();
    TouchAt(collider);
    Step(3);
    EXPECT_FALSE(guide) << "the guide goes away with its last tap";
    EXPECT_EQ(engine::GameObject::Find("PF_Tutorial_Guild(Clone)"), nullptr);
    Step(20);
    EXPECT_EQ(users->userData->tutorial, GuildTutorial::kTutorialId + 1);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                             [](const Sent& s) { return s.path.find("Tutorial") != std::string::npos; }));
    // It can be shown again.
    TouchAt(button);
    Step(2);
    EXPECT_NE(engine::GameObject::Find("PF_Tutorial_Guild(Clone)"), nullptr);
    master->RefTutorials = tutorials;
    master->data_r_dialogue = lines;
}

}  // namespace

namespace {

// The in-guild page's activity log: a date header where the day changes, the time in brackets, rows
// past a shrunken log hidden, and the log laid out from its top.
TEST_F(GuildScene, TheActivityLogHeadsEachNewDayAndHidesTheRowsPastItsEnd) {
    Open();
    ClosePopup();
    const std::string log = std::string(kHave) + "/Activity";
    auto* activity = Find(log.c_str())->GetComponent<GuildActivityCtr>();
    ASSERT_NE(activity, nullptr);
    auto line = [](int idx, int day, int hour) {
        p_guild_activity a;
        a.idx = idx;
        a.activity_text = "line " + std::to_string(idx);
        a.activity_time = engine::DateTime(2026, 3, day, hour, 5, 0);
        return a;
    };
    std::vector<p_guild_activity> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(line(i + 1, 11 + i / 3, i % 3 == 0 ? 10 : (i % 3 == 1 ? 23 : 8)));
    guild->data_p_guild_activity_List = ten;
    activity->init();
    // The log was scrolled down meanwhile, and shrinks to four lines.
    engine::GameObject* view = Find((log + "/ScrollView").c_str());
    view->transform()->SetLocalPosition({0, 300, 0});
    guild->data_p_guild_activity_List =
        std::vector<p_guild_activity>{line(1, 11, 10), line(2, 11, 23), line(3, 12, 8), line(4, 12, 9)};
    activity->init();
    engine::Transform* table = Find((log + "/ScrollView/Table").c_str())->transform();
    ASSERT_EQ(table->childCount(), 10);
    struct Row {
        bool date;
        const char* dateText;
        const char* time;
    };
    const Row rows[] = {{false, "", "[10:05]"},
                        {false, "", "[23:05]"},
                        {true, "2026.03.12", "[08:05]"},
                        {false, "", "[09:05]"}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* row = table->GetChild(i)->gameObject();
        EXPECT_EQ(row->activeSelf(), i < 4);
        if (i >= 4)
            continue;
        EXPECT_EQ(guild_ui::Child(row, "Date")->activeSelf(), rows[i].date);
        if (rows[i].date) {
            EXPECT_EQ(guild_ui::LabelText(row, "Date/Label"), rows[i].dateText);
        }
        EXPECT_EQ(guild_ui::LabelText(row, "Activity/DateLabel"), rows[i].time);
        EXPECT_EQ(guild_ui::LabelText(row, "Activity/Label"), "line " + std::to_string(i + 1));
        if (i > 0) {
            EXPECT_LT(row->transform()->localPosition().y, table->GetChild(i - 1)->localPosition().y)
                << "each row laid out below the one before";
        }
    }
    EXPECT_EQ(view->transform()->localPosition(), engine::Vector3::zero) << "the log shows its top";
}

}  // namespace

namespace {

// The in-guild page's member figures are the members' units' small figures out of the unit bundle
// (the shipped one), sitting and mirrored; they fell back to a stand-in without their clips before.
TEST_F(GuildScene, TheMemberFiguresSitAsTheirUnitsFiguresFromTheUnitBundle) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Unit.bundle");
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes.str(), "Unit", &error);
    ASSERT_TRUE(bundle) << error;
    LoadAssetManager* assets = LoadAssetManager::Ins();
    const AssetBundleInfo entry(58, "Unit", 1, 1);
    assets->assetInfoList.push_back(entry);
    assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl("Unit")};

    const size_t logged = LogLines().size();
    GuildScene_Manager* scene = Open("in_guild");
    ASSERT_NE(scene, nullptr);
    int sitting = 0;
    for (const auto& held : scene->guild_Sd_List) {
        engine::SkeletonAnimation* figure = held.get();
        ASSERT_NE(figure, nullptr);
        if (!figure->gameObject()->activeSelf())
            continue;
        SCOPED_TRACE(figure->gameObject()->name());
        ++sitting;
        EXPECT_EQ(figure->state()->data().name(), "111001");
        EXPECT_EQ(figure->AnimationName(), "2_Sit");
        EXPECT_TRUE(figure->flipX());
        EXPECT_EQ(figure->sortingOrder, 4);
    }
    EXPECT_GT(sitting, 0) << "the page shows its members' figures";
    // No stand-in and no missing clip on the way.
    for (size_t i = logged; i < LogLines().size(); ++i) {
        const std::string& line = LogLines()[i].second;
        EXPECT_TRUE(line.find("Skeleton") == std::string::npos &&
                    line.find("AnimationState") == std::string::npos)
            << line;
    }
}

}  // namespace

namespace {

// Every list of the guild scene stands its rows one under another, each in the place the table gave
// it once the rows were made; they all lay on one line before, one beside the next.
TEST_F(GuildScene, EachListStandsItsRowsOneUnderAnother) {
    const std::string anchor = "UI Root/AnchorCenter/";
    const std::string boss = anchor + "Guild_Page/GuildBoss/";
    auto openBossPage = [&] {
        TouchAt(Find((std::string(kHave) + "/Guild_GVE_Button").c_str()));
        EXPECT_TRUE(StepUntil([&] { return Active((boss.substr(0, boss.size() - 1)).c_str()); }))
            << "the boss page";
    };
    auto openRequestPage = [&](const char* tab) {
        TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
        Step(2);
        TouchAt(Find(
            (anchor + "pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Invitation_Button").c_str()));
        Step(2);
        TouchAt(Find((anchor + "pf_Guild_Request_Invitation_List(Clone)/" + tab).c_str()));
        Step(2);
    };
    struct Case {
        const char* name;
        const char* scenario;
        std::function<std::string()> open;  // the table of the list it opened
    };
    const Case cases[] = {
        {"member list", "in_guild",
         [&] {
             TouchAt(Find((std::string(kHave) + "/Guild_People_Button").c_str()));
             StepUntil([] { return engine::GameObject::Find("pf_Guild_Member_List(Clone)") != nullptr; });
             return anchor + "pf_Guild_Member_List(Clone)/Guild_Member_List_Scroll_View/Table";
         }},
        {"management page", "in_guild",
         [&] {
             TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
             Step(2);
             TouchAt(
                 Find((anchor + "pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Multi_Function_Button")
                          .c_str()));
             Step(15);
             return std::string(kHave) + "/Guild_Multi_Function_Page/Guild_Member_List_Scroll_View/Table";
         }},
        {"requests", "in_guild",
         [&] {
             p_guild_request second = guild->data_p_guild_request_List->front();
             second.request_player_uid = 2102;
             guild->data_p_guild_request_List->push_back(second);
             // Built again once the table has laid itself out, as after an answer to a request.
             openRequestPage("Request_Management_Button");
             const std::string page = anchor + "pf_Guild_Request_Invitation_List(Clone)/";
             TouchAt(Find((page + "Invitation_Management_Button").c_str()));
             Step(2);
             TouchAt(Find((page + "Request_Management_Button").c_str()));
             Step(2);
             return anchor +
                    "pf_Guild_Request_Invitation_List(Clone)/Guild_Request_Invitation_List_Scroll_View/Table";
         }},
        {"sent invitations", "in_guild",
         [&] {
             Run(guild->Get_my_p_guild_invitation(guild->MyGuildUid()));
             my_p_guild_invitation second = guild->data_my_p_guild_invitation_List->front();
             second.target_player_uid = 2202;
             guild->data_my_p_guild_invitation_List->push_back(second);
             openRequestPage("Invitation_Management_Button");
             return anchor +
                    "pf_Guild_Request_Invitation_List(Clone)/Guild_Request_Invitation_List_Scroll_View/Table";
         }},
        {"member ranking", "in_guild",
         [&] {
             openBossPage();
             auto& totals = *guild->data_p_guild_boss_attack_all_List;
             p_guild_boss_attack_all mine = totals.front();
             mine.player_uid = guild_test::kPlayer;
             mine.attack_value_all = 1;
             totals.push_back(mine);
             TouchAt(Find((boss + "AnchorTopRight/buttonRankingShow").c_str()));
             Step(2);
             TouchAt(Find((boss + "GuildBossRanking/AnchorTop/Button/buttonMemberRanking").c_str()));
             Step(2);
             return boss + "GuildBossRanking/MemberRanking/ScrollView/Table";
         }},
        {"kill rewards", "in_guild",
         [&] {
             auto& rewards = InitGameManager::Ins()->data_r_guild_boss_reward_list;
             rewards.clear();
             for (int id : {7011, 7021}) {
                 r_guild_boss_reward r;
                 r.reward_id = id;
                 r.reward_type = "kill";
                 r.reward1_id = 10002;
                 r.reward1_count = 50;
                 rewards.push_back(r);
             }
             openBossPage();
             TouchAt(Find((boss + "AnchorTopRight/buttonRewardShow").c_str()));
             Step(2);
             return boss + "GuildBossReward/ScrollView/BossKillReward/Table";
         }},
        {"guild search", "",
         [&] {
             TouchAt(Find((std::string(kNon) + "/Guild_Search_Button").c_str()));
             Step(2);
             TouchAt(Find(
                 (anchor + "pf_Search_Menu_Guild(Clone)/Search_Guild_Back_Spr/Search_Guild_Button").c_str()));
             EXPECT_TRUE(StepUntil([] {
                 return engine::GameObject::Find("pf_Search_List_Guild(Clone)") != nullptr;
             })) << "the search's list";
             return anchor +
                    "pf_Search_List_Guild(Clone)/Search_List_Guild_Back_Spr/Search_List_Scroll_View/Table";
         }},
        {"received invitations", "",
         [&] {
             p_guild_invitation second = guild->data_p_guild_invitation_List->front();
             second.invitation_guild_uid += 1;
             guild->data_p_guild_invitation_List->push_back(second);
             TouchAt(Find((std::string(kNon) + "/Guild_Messenger_Button").c_str()));
             const std::string table = anchor + "pf_Guild_Messenger(Clone)/Guild_Messenger_Scroll_View/Table";
             // Both invitations' rows, "Invitation0" and "Invitation1".
             EXPECT_TRUE(StepUntil([&] { return Find((table + "/Invitation1").c_str()) != nullptr; }))
                 << "the second invitation's row";
             return table;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.scenario);
        ClosePopup();
        const std::string path = c.open();
        RunSeconds(2);
        engine::GameObject* table = Find(path.c_str());
        ASSERT_NE(table, nullptr) << path;
        std::vector<engine::Transform*> rows;
        for (engine::Transform* row : table->transform()->children())
            if (row->gameObject()->activeSelf() && !row->gameObject()->destroyPending())
                rows.push_back(row);
        EXPECT_GE(rows.size(), 2u);
        for (size_t i = 1; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i]->localPosition().x, rows[i - 1]->localPosition().x) << "in one column";
            EXPECT_LT(rows[i]->localPosition().y, rows[i - 1]->localPosition().y) << "below the row before";
        }
    }
}

}  // namespace

namespace {

// A member row names its member's role by its own icon: the master's crown, the second master's
// badge, none for an ordinary member (the two leaders shared one icon before). On the management
// page an expulsion asks under its own title in the guild's question, with the member's name over
// the day's wait; the other modes ask in the common question.
TEST_F(GuildScene, AMemberRowShowsItsRoleAndAnExpulsionAsksUnderItsTitle) {
    using Mode = Have_Guild_Page_Ctr::GuildMemberActionType;
    GuildScene_Manager* scene = Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_People_Button").c_str()));
    engine::GameObject* list = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (list = engine::GameObject::Find("pf_Guild_Member_List(Clone)")) != nullptr; }));
    Step(2);
    struct Role {
        const char* name;
        bool shown;
        const char* sprite;
    };
    const Role roles[] = {
        {"Tester", true, "guild_master_icon_2"}, {"Mira", true, "guild_master_s"}, {"Bella", false, ""}};
    for (const Role& r : roles) {
        SCOPED_TRACE(r.name);
        pf_Guild_Member_Ctr* row = nullptr;
        for (auto* each : list->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
            if (each->member.player_name == r.name)
                row = each;
        ASSERT_NE(row, nullptr);
        engine::GameObject* icon = engine::kit::Child(row->gameObject(), "GuildGradeIcon1");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->activeSelf(), r.shown);
        if (r.shown) {
            EXPECT_EQ(icon->GetComponent<engine::UISprite>()->spriteName(), r.sprite);
        }
    }
    engine::Object::Destroy(list);
    Step(2);

    Have_Guild_Page_Ctr* page = scene->Have_Guild_Page_Ctr.get();
    page->Init_tmp_Lists();
    page->Init_Guild_Multi_Function_Page();
    Step(2);
    pf_Guild_Member_Ctr* bella = nullptr;
    for (auto* row : page->gameObject()->GetComponentsInChildren<pf_Guild_Member_Ctr>(false))
        if (row->member.guild_member_uid == 2002)
            bella = row;
    ASSERT_NE(bella, nullptr);
    struct Ask {
        Mode mode;
        const char* popup;  // the question's object
        std::string title;
        std::string message;
    };
    const Ask asks[] = {
        {Mode::MEMBER_FIRE, "pf_Guild_YesNo_Pop(Clone)", T("COMMON_FIRE1"),
         "[923aff]Bella\n[2c3242]" + T("EXILEISM_24_HOUR")},
        {Mode::MASTER_SUCCESSION, "pfCommonPopup(Clone)", "", "Bella" + T("GUILD_MASTER_COMMISION_QUESTION")},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.popup);
        page->Set_M_Type(a.mode);
        sent.clear();
        bella->ClickRow(bella->gameObject());
        Step(2);
        engine::GameObject* question = engine::GameObject::Find(a.popup);
        ASSERT_NE(question, nullptr) << PopupTexts();
        if (!a.title.empty()) {
            EXPECT_EQ(guild_ui::LabelText(question, "Common/Title"), a.title);
            EXPECT_EQ(guild_ui::LabelText(question, "Common/lb_message"), a.message);
        } else {
            EXPECT_NE(PopupTexts().find(a.message), std::string::npos) << PopupTexts();
        }
        EXPECT_TRUE(sent.empty()) << "nothing is sent before the answer";
        ClosePopup();
    }
}

}  // namespace

namespace {

// The not-in-guild view's two buttons come in unseen, after 0.8 s fade in over 0.3 s while they
// slide into place, the create button from above, the search button from below (they only slid
// before, seen all along).
TEST_F(GuildScene, TheNotInGuildButtonsFadeInAsTheySlideIntoPlace) {
    GuildScene_Manager* scene = Open("");
    ClosePopup();
    ASSERT_TRUE(Active(kNon));
    RunSeconds(2);
    struct Button {
        const char* name;
        float from;  // the start, above (+) or below (-) its place
    };
    const Button buttons[] = {{"Guild_Create_Button", 100}, {"Guild_Search_Button", -100}};
    std::map<std::string, engine::Vector3> places;
    for (const Button& b : buttons)
        places[b.name] = Find((std::string(kNon) + "/" + b.name).c_str())->transform()->localPosition();
    scene->non_Guild_Page_Ctr->PlayEnterTween();
    struct Moment {
        double after;  // seconds since the start
        float alpha;
        float offsetShare;  // share of the start's offset still to go
    };
    const Moment moments[] = {{0.0, 0.0f, 1.0f}, {0.5, 0.0f, 1.0f}, {1.2, 1.0f, 0.0f}};
    double at = 0;
    for (const Moment& m : moments) {
        RunSeconds(m.after - at);
        at = m.after;
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(m.after));
            engine::GameObject* button = Find((std::string(kNon) + "/" + b.name).c_str());
            auto* widget = button->GetComponent<engine::UISprite>();
            ASSERT_NE(widget, nullptr);
            EXPECT_NEAR(widget->alpha(), m.alpha, 1e-4);
            EXPECT_NEAR(button->transform()->localPosition().y, places[b.name].y + b.from * m.offsetShare,
                        1e-3);
        }
    }
}

}  // namespace

namespace {

// A line break put into the create window's name or introduction leaves its field and its label, so
// what goes to the server is the one line the player sees (a break used to stay and fail the word
// check as a sign).
TEST_F(GuildScene, TheCreateWindowKeepsItsTextsOnOneLine) {
    Open("");
    ClosePopup();
    TouchAt(Find((std::string(kNon) + "/Guild_Create_Button").c_str()));
    engine::GameObject* window = Find("UI Root/AnchorCenter/pf_Create_Guild(Clone)");
    ASSERT_NE(window, nullptr);
    const std::string back = "Create_Guild_Back_Spr/";
    struct Field {
        std::string path;
        std::string typed;
        std::string kept;
    };
    const Field fields[] = {
        {back + "Info_Name_Back_Panel/Guild_Name_Back_Spr/Name_Input", "Light\nhouse", "Lighthouse"},
        {back + "Guild_Comment_Title_Back_Panel/Guild_Comment_Back_Spr/Comment_Input", "Hello\n all\n",
         "Hello all"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.path);
        auto* input = engine::kit::Widget<engine::UIInput>(window, f.path);
        ASSERT_NE(input, nullptr);
        input->SetValue(f.typed);
        Step(1);
        EXPECT_EQ(input->value(), f.kept);
        EXPECT_EQ(guild_ui::LabelText(window, f.path + "/Label"), f.kept);
    }
    sent.clear();
    TouchAt(engine::kit::Child(window, back + "Create_Guild_Button"));
    ASSERT_TRUE(StepUntil([&] { return !engine::GameObject::Find("pf_Create_Guild(Clone)"); }));
    ASSERT_FALSE(sent.empty()) << PopupTexts();
    EXPECT_EQ(sent.front().path, "api/Guild/Create_p_guild");
    EXPECT_EQ(sent.front().form["guild_name"], "Lighthouse");
    EXPECT_EQ(sent.front().form["guild_comment"], "Hello all");
    ClosePopup();
}

}  // namespace

namespace {

// The requests page draws the tab it shows active (its sprite, its label dark with an outline) and
// the other two inactive (their labels pale, plain), and puts its hint where the tab keeps it: below
// the search box on the search tab, in the middle of the list on the other two (only the sprites
// changed before, and the hint stayed where the template had it).
TEST_F(GuildScene, TheRequestsPageDrawsItsTabsAndPlacesItsHint) {
    Open();
    ClosePopup();
    TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
    Step(2);
    TouchAt(
        Find("UI Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Invitation_Button"));
    Step(2);
    engine::GameObject* page = engine::GameObject::Find("pf_Guild_Request_Invitation_List(Clone)");
    ASSERT_NE(page, nullptr);
    const char* tabs[] = {"Invitation_Search_Button", "Request_Management_Button",
                          "Invitation_Management_Button"};
    const engine::Color active{0.28f, 0.20f, 0.49f, 1}, inactive{0.56f, 0.55f, 0.69f, 1};
    struct Case {
        int pressed;  // -1: as the page opens
        int shown;
        float hintY;
    };
    const Case cases[] = {{-1, 0, -325}, {1, 1, 0}, {2, 2, 0}, {0, 0, -325}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        if (c.pressed >= 0) {
            TouchAt(engine::kit::Child(page, tabs[c.pressed]));
            Step(2);
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(tabs[i]);
            engine::GameObject* tab = engine::kit::Child(page, tabs[i]);
            EXPECT_EQ(tab->GetComponent<engine::UISprite>()->spriteName(),
                      i == c.shown ? "guild_tab" : "guild_tab_b");
            auto* label = engine::kit::Widget<engine::UILabel>(tab, "Label");
            ASSERT_NE(label, nullptr);
            const engine::Color want = i == c.shown ? active : inactive;
            EXPECT_NEAR(label->color().r, want.r, 1e-4);
            EXPECT_NEAR(label->color().g, want.g, 1e-4);
            EXPECT_NEAR(label->color().b, want.b, 1e-4);
            EXPECT_EQ(label->effectStyle,
                      i == c.shown ? engine::UILabel::Effect::Outline8 : engine::UILabel::Effect::None);
        }
        EXPECT_EQ(engine::kit::Child(page, "Non_List_Spr")->transform()->localPosition(),
                  (engine::Vector3{0, c.hintY, 0}));
    }
}

}  // namespace

namespace {

// The guild menu lays its buttons out for who opens it: the master's four in two rows, a second
// master's two side by side at mid height (they kept the template's places before, a gap where the
// master's two stand).
TEST_F(GuildScene, TheGuildMenuLaysOutTheButtonsItShows) {
    struct Place {
        const char* button;
        bool shown;
        engine::Vector3 at;
    };
    struct Case {
        const char* name;
        int masterUid;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"master",
         guild_test::kPlayer,
         {{"Guild_Multi_Function_Button", true, {-132, 130, 0}},
          {"Guild_Invitation_Button", true, {132, 130, 0}},
          {"Guild_Modify_Button", true, {-132, -161, 0}},
          {"Guild_Secession_Button", true, {132, -161, 0}}}},
        {"second master",
         2001,
         {{"Guild_Multi_Function_Button", true, {-132, 0, 0}},
          {"Guild_Invitation_Button", true, {132, 0, 0}},
          {"Guild_Modify_Button", false, {}},
          {"Guild_Secession_Button", false, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ClosePopup();
        guild->data_p_guild_List->front().guild_master_uid = c.masterUid;
        for (p_guild_member& m : *guild->data_p_guild_member_List)
            m.guild_classes = m.guild_member_uid == c.masterUid           ? guild_role::MASTER
                              : m.guild_member_uid == guild_test::kPlayer ? guild_role::SECOND_MASTER
                                                                          : m.guild_classes;
        TouchAt(Find((std::string(kHave) + "/Guild_Menu_Button").c_str()));
        Step(2);
        engine::GameObject* menu =
            Find("UI Root/AnchorCenter/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr");
        ASSERT_NE(menu, nullptr);
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.button);
            engine::GameObject* button = engine::kit::Child(menu, p.button);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->activeSelf(), p.shown);
            if (p.shown) {
                EXPECT_EQ(button->transform()->localPosition(), p.at);
            }
        }
    }
}

}  // namespace

namespace {

// The guild supply action, as the scene-loaded action of the guild scene runs it: a member's list is
// read again and the server time refreshed behind the wait indicator, and nothing opens; a player
// the guild no longer holds sees the scene start again, on its not-in-guild view.
TEST_F(GuildScene, TheGuildSupplyActionReadsTheMembersAndTheServerTime) {
    struct Case {
        const char* name;
        const char* after;  // the server's scenario once the scene is open
        bool member;
    };
    const Case cases[] = {{"member", "in_guild", true}, {"former member", "invite_refused", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuildScene_Manager* scene = Open();
        ClosePopup();
        Scenario(c.after);
        const engine::DateTime long_ago(2001, 1, 1, 0, 0, 0);
        sm->server_Time = long_ago;
        sm->s_currentScene = SceneManager::S_MAIN_SCENE;
        sent.clear();
        bool waited = false;
        scene->MoveGuildSupply();
        EXPECT_EQ(sm->s_currentScene, SceneManager::S_GUILD_SCENE);
        ASSERT_TRUE(StepUntil([&] {
            waited = waited || (sm->waitSpr && sm->waitSpr->activeInHierarchy());
            return c.member ? sm->server_Time != long_ago : Active(kNon);
        }));
        Step(3);
        EXPECT_EQ(sent.front().path, "api/Guild/Get_p_guild_memberEx");
        EXPECT_EQ(waited, c.member);
        EXPECT_EQ(Active(kHave), c.member);
        EXPECT_EQ(sm->server_Time != long_ago, c.member);
        EXPECT_FALSE(sm->waitSpr && sm->waitSpr->activeInHierarchy()) << "the indicator goes";
        EXPECT_TRUE(PopupTexts().empty()) << PopupTexts();
    }
}

}  // namespace
