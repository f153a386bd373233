// The top information bar: its values from the records, the plus buttons' tutorial block, the back
// step, and the capsule purchase against the development server.
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/MailData.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "boot/tests/DevServerProcess.h"

namespace {

class TopBarTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        auto level = [](int lv, int exp, int capsules) {
            ref_user_data row;
            row.user_level = lv;
            row.user_experience = exp;
            row.max_powerCapsule = capsules;
            return row;
        };
        master->data_ref_user_data_list = {level(1, 0, 60), level(2, 100, 70), level(3, 300, 80)};
        UserDataManager::USER_MAX_LEVEL = 3;
        lobby::Services().mainUnit1Uid = [] { return 0; };
        bar = Topinfo_Moonkindle_Ctr::Get();
        ASSERT_NE(bar, nullptr);
        // The scene switch shows the bar on the lobby.
        sm->topInfo_Moonkindle->SetActive(true);
    }
    std::string BarText(std::string_view path) {
        return TextAt(bar->gameObject(), std::string("InfoSet/") + std::string(path));
    }

    Topinfo_Moonkindle_Ctr* bar = nullptr;
};

TEST_F(TopBarTest, ShowsTheRecordsValues) {
    struct Case {
        int level, exp;
        std::string expLabel;
        float fill;
    };
    const Case cases[] = {
        {1, 0, "[F0C550]0[ffffff]/100", 0.0f},
        {2, 250, "[F0C550]150[ffffff]/200", 0.75f},
        {3, 900, "MAX", 1.0f},
    };
    UserData& user = *users->userData;
    user.player_nickName = "Rin";
    user.power_capsule = 1234;
    user.lon = 1000;
    user.cash_lon = 250;
    user.luna = 15000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        user.player_level = c.level;
        user.player_exp = c.exp;
        bar->Update_Topinfo();
        EXPECT_EQ(BarText("Title_Spr02/Level_Label"), "Rank." + std::to_string(c.level));
        EXPECT_EQ(BarText("Title_Spr02/Exp_Info_Back_Spr/EXP_Progress/Label"), c.expLabel);
        EXPECT_FLOAT_EQ(lobby::Experience(*users).fill, c.fill);
    }
    EXPECT_EQ(BarText("Title_Spr02/nickName"), "Rin");
    EXPECT_EQ(BarText("AP/AP_Label"), "1,234/80");
    EXPECT_EQ(BarText("Lon/Lon_Label"), "1,250");
    EXPECT_EQ(BarText("Gold/Gold_Label"), "15,000");
    // Without the main-unit record nothing changes.
    lobby::Services().mainUnit1Uid = [] { return -1; };
    user.player_nickName = "Other";
    bar->Update_Topinfo();
    EXPECT_EQ(BarText("Title_Spr02/nickName"), "Rin");
}

TEST_F(TopBarTest, PlusButtonsWaitForTheEarlyTutorialsAndTheBackStepRunsTheLastEntry) {
    for (const auto& [tutorial, opens] :
         std::vector<std::pair<int, bool>>{{891009, false}, {1, false}, {891010, true}, {0, true}}) {
        SCOPED_TRACE(tutorial);
        users->userData->tutorial = tutorial;
        bar->Click_GoldPlus(nullptr);
        EXPECT_EQ(static_cast<bool>(pm->popupObject), opens);
        if (pm->popupObject)
            engine::Object::Destroy(pm->popupObject.get());
        Step();
    }
    std::vector<std::string> ran;
    sm->AddBackAction({this, "first", [&](engine::GameObject*) { ran.push_back("first"); }});
    sm->AddBackAction({this, "second", [&](engine::GameObject*) { ran.push_back("second"); }});
    bar->SetBackButtonAction([&] { ran.push_back("dropped"); });
    bar->Click_BackButton(bar->goBackButton);
    // The button is off for 0.2 s: a second touch in that time is not received.
    EXPECT_FALSE(bar->goBackButton->GetComponent<engine::BoxCollider>()->enabled());
    RunSeconds(0.3);
    EXPECT_TRUE(bar->goBackButton->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

// The bar stays up over a page that loads (its busy flag set): a back step pressed then is kept and
// runs once the page has loaded, once for the presses made meanwhile; it is never dropped.
TEST_F(TopBarTest, ABackStepPressedWhileAPageLoadsRunsOnceItHasLoaded) {
    for (int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        std::vector<std::string> ran;
        sm->AddBackAction({this, "page", [&](engine::GameObject*) { ran.push_back("page"); }});
        sm->loadingCheck = true;
        for (int i = 0; i < presses; ++i)
            bar->Click_BackButton(bar->goBackButton);
        RunSeconds(1.0);
        EXPECT_TRUE(ran.empty()) << "nothing runs while the page loads";
        sm->loadingCheck = false;
        RunSeconds(0.3);
        EXPECT_EQ(ran, (std::vector<std::string>{"page"}));
        sm->RemoveBackAction(this, "page");
    }
}

// The chat opened over MyRoom left the room taking the touches meant for the chat, opened while a
// structure was being placed and left the guestbook open under it.
TEST_F(TopBarTest, TheChatOverTheRoomHoldsTheRoomsTouchesUntilItCloses) {
    ASSERT_TRUE(sm->goChat);
    sm->goChat->transform()->SetLocalPosition({3000, 0, 0});
    const OptionPageHooks keptRoom = OptionPageHooks::Ins();
    bool paused = false, chosen = false;
    int boardCloses = 0;
    OptionPageHooks::Ins().myRoomPauseInput = [&] { return paused; };
    OptionPageHooks::Ins().setMyRoomPauseInput = [&](bool p) { paused = p; };
    lobby::Services().roomStructureChosen = [&] { return chosen; };
    lobby::Services().closeRoomBoard = [&] { ++boardCloses; };
    struct Case {
        const char* name;
        const char* scene;
        bool pausedBefore, structureChosen;
        bool opens, pausedWhileOpen;
        int boardCloses;
    } const cases[] = {
        {"in the room", "MyRoom", false, false, true, true, 1},
        {"in the room under a window that holds it", "MyRoom", true, false, true, true, 1},
        {"a structure being placed", "MyRoom", false, true, false, false, 0},
        {"in the lobby", "MainScene", false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sm->s_currentScene = c.scene;
        paused = c.pausedBefore;
        chosen = c.structureChosen;
        boardCloses = 0;
        bar->AppearChatting(nullptr);
        EXPECT_EQ(sm->goChat->transform()->localPosition().x == 0, c.opens);
        EXPECT_EQ(paused, c.pausedWhileOpen);
        EXPECT_EQ(boardCloses, c.boardCloses);
        bar->CloseChatting(nullptr);
        EXPECT_EQ(paused, c.pausedBefore) << "the room's touches come back as they were";
        sm->goChat->transform()->SetLocalPosition({3000, 0, 0});
    }
    OptionPageHooks::Ins() = keptRoom;
}

TEST_F(TopBarTest, CapsulePurchaseShowsWhatItsCodeMeans) {
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    struct Case {
        const char* name;
        const char* scenario;
        int gems;
        bool requested;
        std::string popup;  // the popup left open
    };
    const Case cases[] = {
        {"seven gems: the gem shop question without a request", "", 7, false, "question"},
        {"bought", "", 8, true, "PF_Buy_AP_Result_Popup"},
        {"no more today", "error", 8, true, "NOT_MORE_BUY_FOOD"},
        // The server may have sold them: told, and the account read again.
        {"lost after the server took it", "fault:lose", 8, true, "NETWORK_ERROR"},
        {"unreadable", "fault:garble", 8, true, "NETWORK_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        const std::string scenario = c.scenario;
        if (scenario.starts_with("fault:"))
            args.insert(args.end(), {"--fault", scenario.substr(6) + ":" + lobby::kBuyCapsulePath});
        else if (!scenario.empty())
            args.insert(args.end(), {"--scenario", scenario});
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        int requests = 0;
        ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult&) {
            if (call.path == lobby::kBuyCapsulePath)
                ++requests;
        };
        users->userData->lon = c.gems;
        users->userData->cash_lon = 0;
        bar->BuyAp(nullptr);
        bar->BuyAp(nullptr);  // a second press while it is out buys nothing more
        // The reply comes on the wall clock: step until the popup it leads to is up.
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(pm->popupObject); }));
        RunSeconds(0.5);
        EXPECT_EQ(requests, c.requested ? 1 : 0);
        ASSERT_TRUE(pm->popupObject);
        const std::string name = pm->popupObject->name();
        if (c.popup == "PF_Buy_AP_Result_Popup") {
            EXPECT_NE(name.find("PF_Buy_AP_Result_Popup"), std::string::npos) << name;
        } else if (c.popup == "question") {
            EXPECT_EQ(name.find("PF_Buy_AP_Result_Popup"), std::string::npos) << name;
        } else {
            EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), c.popup);
        }
        engine::Object::Destroy(pm->popupObject.get());
        Step();
    }
    // Every other failure code has its own text rather than the gem shop.
    EXPECT_EQ(lobby::CapsuleOutcomeOf(-1), lobby::CapsuleOutcome::NOT_ENOUGH_GEMS);
    EXPECT_EQ(lobby::CapsuleOutcomeOf(-2), lobby::CapsuleOutcome::NO_MORE_TODAY);
    EXPECT_EQ(lobby::CapsuleOutcomeOf(-9), lobby::CapsuleOutcome::OTHER_FAILURE);
}

// The lobby's mail request: the mailbox gets the reply's rows in order; a reply that cannot be read
// leaves the mail held.
TEST_F(TopBarTest, MailRequestReplacesTheMailbox) {
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    boot_test::DevServerProcess server(
        {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    std::optional<std::vector<MailData>> mailbox;
    std::optional<ServerCallResult> ended;
    ServerCall call = lobby::GetMailCall(7, [&](std::vector<MailData> mail) { mailbox = std::move(mail); });
    call.done = [&](const ServerCallResult& r) { ended = r; };
    users->StartCoroutine(RunServerCall(std::move(call)));
    ASSERT_TRUE(StepUntil([&] { return ended.has_value(); }));
    ASSERT_TRUE(mailbox.has_value());
    ASSERT_EQ(mailbox->size(), 4u);
    EXPECT_EQ(mailbox->at(0).mail_uid, 5001);
    EXPECT_EQ(mailbox->at(1).is_opened, 1);

    nlohmann::json bad = {{"mail", {{{"mail_uid", "x"}}}}};
    std::optional<std::vector<MailData>> untouched;
    ServerCall broken =
        lobby::GetMailCall(7, [&](std::vector<MailData> mail) { untouched = std::move(mail); });
    EXPECT_THROW(broken.copy(bad), rows::RowError);
    EXPECT_FALSE(untouched.has_value());
}

}  // namespace
