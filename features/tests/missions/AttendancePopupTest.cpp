// The attendance popup: which days show attended, the counts' digit groups, and the claim's roads
// through the popup the lobby opens (granted: today's cell stamped, its reward shown, the second
// touch area gone; refused or lost: told, nothing stamped, and the next press may try again; a reply
// lost after the server stamped the day: told, read again, and stamped as the server holds it).
#include <gtest/gtest.h>

#include "app/popup/PopupClasses.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "data/master/TextDictionary.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "features/missions/AttendanceCheckPopupCtr.h"
#include "features/missions/MissionClasses.h"
#include "world/map/WorldUi.h"

namespace {

using engine::GameObject;

// Fixture that fills the master table and the player's record by hand and lets the popup build
// itself from its template. The server hooks are reached through a shared instance, so the fixture
// keeps the ones it found and puts them back afterwards.
class AttendancePopupTest : public engine::testing::EngineFixture {
  protected:
    // The classes are registered before a popup is made, since Popup() looks up a registered
    // component on the template's object. The loopback address on port 1 is used as one where no
    // server answers, until a test sets another.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPopupClasses();
        RegisterMissionClasses();
        Define::Configure(boot_test::DevConfigPath());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        // The HTTP client is polled in each frame's Services phase, so a test has to step the
        // engine for a claim to end.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        InitGameManager* master = InitGameManager::Ins();
        master->data_r_attendance_list.clear();
        // Day 2 gets 12500 where the other days get 1000, so that a count label has a digit group
        // to show: Day_02 must read "12,500".
        for (int day = 1; day <= 28; ++day) {
            r_attendance row;
            row.attendance_day = day;
            row.reward_id = 10001;
            row.reward_amount = day == 2 ? 12500 : 1000;
            master->data_r_attendance_list.push_back(row);
        }
        users = UserDataManager::Ins();
        users->player_uid = 55;
        users->handoff.clear();
        root = GameObject::Create("UI Root");
        centre = GameObject::Create("AnchorCenter", root->transform());
    }
    // Running requests are dropped first, so that none ends while the hooks, the configuration and
    // the engine beneath it are being taken down.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Replaces the player's whole record. A received of 0 means that the day itself is still to be
    // claimed, 1 that it has been taken; count is the total shown in the subtitle.
    void Attendance(int count, int day, int received) {
        p_attendance row;
        row.attendance_count = count;
        row.attendance_day = day;
        row.receiveGoods = received;
        users->p_attendance_data = row;
    }
    // Builds the popup but leaves init() to the test, which has to set the player's record first.
    // The result is null when the template or its component is missing, so callers assert on it.
    AttendanceCheckPopupCtr* Popup() {
        GameObject* made =
            engine::InstantiateResource(AttendanceCheckPopupCtr::kTemplatePath, centre->transform());
        return made ? made->GetComponent<AttendanceCheckPopupCtr>() : nullptr;
    }
    // Turns the cells' zero-based index into the day number, so cell 0 is reported as day 1. The
    // caller keeps upTo within the number of cells, as no bound is checked here.
    static std::vector<int> Attended(AttendanceCheckPopupCtr* popup, int upTo) {
        std::vector<int> days;
        for (int i = 0; i < upTo; ++i) {
            if (popup->dayCells[static_cast<size_t>(i)]->Attended())
                days.push_back(i + 1);
        }
        return days;
    }
    static bool Shown(AttendanceCheckPopupCtr* popup, const char* path) {
        return world::Shown(world::Child(popup->gameObject(), path));
    }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    GameObject* root = nullptr;
    GameObject* centre = nullptr;
};

// Today counts as attended only once received: day 4 received marks 1 to 4, while day 7 not yet
// received marks 1 to 6. Each case builds a new popup, so no mark carries over.
TEST_F(AttendancePopupTest, LaysOutTheDaysAttended) {
    struct Case {
        const char* name;
        int day, received;
        std::vector<int> attended;
        bool clickArea;
    };
    const Case cases[] = {
        {"day 1 before the claim: nothing marked", 1, 0, {}, true},
        {"day 4 received: days 1 to 4 marked, the second touch area gone", 4, 1, {1, 2, 3, 4}, false},
        {"day 7 before the claim: the six days before", 7, 0, {1, 2, 3, 4, 5, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDictionary texts;
        texts["ATTENDANCECHECK_COUNT"].kr = "total #value1 days";
        TextTranslator::ThreadDictionary dictionary(texts);
        Attendance(1234, c.day, c.received);
        // Set back to 0 before each popup, so that the 1 read below must have been written by this
        // popup and not by the case before.
        engine::PlayerPrefs::SetInt("AttendanceAppearance", 0);
        AttendanceCheckPopupCtr* popup = Popup();
        ASSERT_NE(popup, nullptr);
        popup->init();
        Step();
        // Eight cells are read though the furthest case ends at day 7, so a mark set one day too
        // far would show.
        EXPECT_EQ(Attended(popup, 8), c.attended);
        EXPECT_EQ(Shown(popup, "ClickBG"), c.clickArea);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AttendanceAppearance", 0), 1);
        auto* sub = world::Widget<engine::UILabel>(popup->gameObject(), "SpriteSubTitle/Label");
        EXPECT_EQ(sub->text(), "total 1,234 days");
        auto* count = world::Widget<engine::UILabel>(popup->gameObject(), "Table/Day_02/LabelCount");
        EXPECT_EQ(count->text(), "12,500");
        engine::Object::Destroy(popup->gameObject());
        Step();
    }
}

// Cases without arguments share one server, while a scenario or a fault gets a process of its own.
// The granted column tells whether the day ends up stamped, so it is true for the reply lost after
// the stamp, although that case also tells a network error.
TEST_F(AttendancePopupTest, ClaimRoads) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    struct Case {
        const char* name;
        bool lost;
        std::vector<std::string> args;
        bool granted;
        const char* told;  // the failure popup's text; the network error's is followed by a re-read
    };
    const Case cases[] = {
        {"granted", false, {}, true, nullptr},
        {"refused", false, {"--scenario", "error"}, false, "POPUP_NOT_GET_REWARD"},
        {"lost", true, {}, false, "NETWORK_ERROR"},
        {"unreadable", false, {"--scenario", "attendance_unreadable"}, false, "NETWORK_ERROR"},
        {"lost after the server stamped the day",
         false,
         {"--fault", "lose:api/Common/Get_Attendance_RewardEX"},
         true,
         "NETWORK_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<boot_test::DevServerProcess> scenario;
        if (!c.args.empty())
            scenario = std::make_unique<boot_test::DevServerProcess>(c.args);
        Define::Ins().SetWebServerPath(c.lost ? "http://127.0.0.1:1/"
                                              : (scenario ? scenario->base_url() : server.base_url()));
        Attendance(3, 3, 0);
        AttendanceCheckPopupCtr* popup = Popup();
        ASSERT_NE(popup, nullptr);
        popup->init();
        // The reward popup brings the scene manager, whose network check would ask the server first.
        ServerCallHooks::Ins().network_check = {};
        // These counters and the list of texts are captured by reference, which is why the hooks
        // are emptied at the end of the pass, before the locals go.
        int sent = 0;
        int reread = 0;
        ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Common/Get_Attendance_RewardEX")
                ++sent;
            if (call.path == "api/Common/Get_p_attendanceEX")
                ++reread;
        };
        std::vector<std::string> told;
        ServerCallHooks::Ins().failure_popup = [&told](const PopupText& text) { told.push_back(text.text); };
        popup->GetAttendanceReward();
        popup->GetAttendanceReward();  // a second press while the first is on its way
        ASSERT_TRUE(StepUntil([&] { return !popup->Claiming(); }));
        // The end of the claim isn't yet the settled popup; two seconds of frames pass before its
        // cells and layers are checked.
        RunSeconds(2.0);
        // One call for two presses, in the lost case too: the hook also hears of a call that
        // reached no server.
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        // The null check comes first because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(reread, c.told && std::string(c.told) == "NETWORK_ERROR" ? 1 : 0);
        EXPECT_EQ(users->p_attendance_data->receiveGoods, c.granted ? 1 : 0);
        const std::vector<int> expected = c.granted ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2};
        EXPECT_EQ(Attended(popup, 4), expected);
        // However the claim ended, the popup settles: nothing covers its days, its close works.
        EXPECT_FALSE(Shown(popup, "ClickBG"));
        GameObject* rewards = popup->RewardPopupObject();
        EXPECT_EQ(world::Shown(rewards), c.granted);
        if (!c.granted) {
            // The press may try again once the claim has ended.
            popup->GetAttendanceReward();
            EXPECT_TRUE(popup->Claiming());
            // The repeated claim is waited out, so that it doesn't end after the hooks are emptied
            // and the popup destroyed.
            StepUntil([&] { return !popup->Claiming(); });
        }
        ServerCallHooks::Ins().ended = {};
        ServerCallHooks::Ins().failure_popup = {};
        engine::Object::Destroy(popup->gameObject());
        if (rewards)
            engine::Object::Destroy(rewards);
        Step();
    }
}

}  // namespace
