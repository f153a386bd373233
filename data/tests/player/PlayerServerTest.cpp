// The player calls against the development server process and its shipped fixtures, on the frame loop.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "boot/tests/DevServerProcess.h"
#include "data/InitGameManager.h"
#include "data/tests/player/PlayerTestSupport.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"

namespace {

using playertest::Json;
using rows::Row;

// Calls go out over HTTP to a server process that a test starts with Serve, and their replies are
// handled as frames are stepped. A test therefore starts a call, steps until a condition holds,
// and only then reads the manager.
class PlayerServerTest : public playertest::ManagerTest {
  public:
    void SetUp() override {
        // The base SetUp resets engine::Services, so the platform services are attached after it.
        ManagerTest::SetUp();
        engine::AttachPlatformServices(engine());
    }
    void TearDown() override {
        // Requests still in flight are aborted first; the base TearDown then shuts Define and the
        // engine down.
        engine::HttpClient::Ins().AbortAll();
        ManagerTest::TearDown();
    }

    // Starts a server on the shipped fixtures and points Define at it; Serve({"error"}) adds the
    // arguments --scenario error. Each call starts its own process, and later requests go to the
    // newest one. The caller owns the returned object and keeps it in a local for as long as its
    // requests need answers.
    std::unique_ptr<boot_test::DevServerProcess> Serve(std::vector<std::string> scenarios = {}) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : scenarios) {
            args.insert(args.end(), {"--scenario", s});
        }
        auto server = std::make_unique<boot_test::DevServerProcess>(args);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
        return server;
    }
    // For waits that must not end: steps until no request is with the server (answered or refused),
    // then a second of frames more, by which a call that was to report has reported.
    void StepAWhile() {
        // One frame first, so that a call just started can send its request. Otherwise the active
        // count could still be 0 and the wait would be over before it began.
        Step();
        StepUntil([] { return engine::HttpClient::Ins().ActiveCount() == 0; });
        Step(60);
    }
    bool Run(engine::Routine routine) {
        // The manager runs the routine while this function steps frames until the handle is done.
        // The result is that of StepUntil, so callers assert it before they look at what the
        // routine stored.
        auto handle = manager().StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }
};

// The cases share one manager and run in order: the first expects no account record yet, the full
// refresh then stores one, and later checks read it. Moving or removing a case can break those
// after it.
TEST_F(PlayerServerTest, TheShippedFixturesRefreshThePlayer) {
    auto server = Serve();
    // The recorders go in before the first call, since a list handed over earlier would not be
    // recorded.
    RecordHandoffs({"p_unit", "p_deck.main", "p_equip", "main_unit", "p_event"});
    auto& m = manager();
    struct Case {
        const char* name;
        // start receives the counting action and passes it on where the call takes one; the other
        // cases ignore it.
        std::function<engine::Routine(std::function<void()>)> start;
        bool completes;  // the call has a completion action
        std::function<void()> check;
    };
    const Case cases[] = {
        {"leaving the start scene", [&](auto done) { return m.StartSceneData(done); }, true,
         [&] {
             EXPECT_FALSE(m.userData.has_value());
             ASSERT_TRUE(m.ContentOpen().has_value());
             EXPECT_EQ(m.ContentOpen()->player_uid, 1042);
             EXPECT_EQ(handed["p_unit"].size(), 1u);
             EXPECT_EQ(handed["main_unit"].size(), 1u);
             EXPECT_EQ(InitGameManager::Ins()->refContentOpen.size(), 16u) << "the whole content-open table";
         }},
        {"the full refresh", [&](auto done) { return m.UpdateData(done); }, true,
         [&] {
             ASSERT_TRUE(m.userData.has_value());
             EXPECT_EQ(m.userData->player_id, 1042) << "the server filled in the sent \"pi\"";
             // An earlier case may have handed over p_equip as well, so back() picks the latest
             // list.
             EXPECT_EQ(Row(handed["p_equip"].back()[0], "p_equip").Int("equip_uid"), 7001);
             EXPECT_EQ(handed["p_equip"].back().size(), 5u) << "the five pieces of tag 1";
             EXPECT_EQ(handed["p_deck.main"].back().size(), 1u);
             EXPECT_EQ(m.p_event_attendance_data->attendance_day, 2);
             EXPECT_EQ(m.data_p_Supplyinfo_List.size(), 1u);
         }},
        {"after a battle", [&](auto done) { return m.UpdateDataEndBattle(done); }, true,
         [&] { EXPECT_EQ(m.p_search_mode_list.at(32310101).count, 3); }},
        {"the account record only", [&](auto) { return m.UpdateData2({}); }, false,
         [&] { EXPECT_EQ(m.userData->luna, 15000); }},
        {"another player's record", [&](auto done) { return m.GetOtherProfileData(2042, done); }, true,
         [&] {
             // The other player's record has a member of its own. The nickname check on userData
             // shows that the player's own record was not overwritten.
             EXPECT_EQ(m.userData_OtherProfile->player_id, 2042);
             EXPECT_EQ(m.userData_OtherProfile->player_nickName, "Visitor");
             EXPECT_EQ(m.userData->player_nickName, "Guest");
         }},
        {"attendance rows", [&](auto) { return m.Get_p_attendance_list(); }, false,
         [&] { EXPECT_EQ(m.p_attendance_data->attendance_day, 3); }},
        {"event attendance rows", [&](auto) { return m.Get_P_Event_Attendance(); }, false,
         [&] { EXPECT_EQ(m.p_event_attendance_data->player_uid, 1042); }},
        {"options", [&](auto) { return m.CoGetOption(); }, false,
         [&] { EXPECT_EQ(m.p_option_data->invite_raid, 0); }},
        {"achievements", [&](auto) { return m.CoGetAchieveData(); }, false,
         [&] { EXPECT_EQ(m.achieveData->count_login, 3); }},
        {"search counts", [&](auto) { return m.CoGetSearchModeCount(); }, false,
         [&] { EXPECT_EQ(m.p_search_mode_list.at(32310101).count, 3) << "the area's three entries"; }},
        {"MyRoom products", [&](auto) { return m.GetMyRoomData(); }, false,
         [&] { EXPECT_EQ(Row(m.p_myRoom_Product_list.at(0), "data").Int("player_uid"), 1042); }},
        {"player events", [&](auto done) { return m.Get_p_event(done); }, true,
         [&] { EXPECT_EQ(handed["p_event"].back().size(), 1u); }},
        {"costume click", [&](auto done) { return m.ClickCostume(31, done); }, true, [] {}},
        {"withdrawal cancelled", [&](auto done) { return m.Cancel_Account_Secession(done); }, true, [] {}},
    };
    for (const auto& c : cases) {
        int completions = 0;
        // Run comes back once the routine is done, so completions outlives the action that refers
        // to it, and a second call made before the end would be counted too.
        ASSERT_TRUE(Run(c.start([&] { ++completions; }))) << c.name;
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.name;
        // An ASSERT that fails inside a check leaves only that lambda, so the loop goes on with
        // the next case.
        c.check();
    }
    int tutorial = 0;
    // This call is made directly and not through Run, so its done action is the sign of completion
    // that the test waits for.
    m.TutorialProgress({.done = [&] { ++tutorial; }});
    EXPECT_TRUE(StepUntil([&] { return tutorial == 1; }));
    // shown collects network and failure popups alike, so one raised by a call above would still
    // be in it here.
    EXPECT_TRUE(shown.empty());
}

TEST_F(PlayerServerTest, AnOptionWriteIsFollowedByTheServersValues) {
    auto server = Serve();
    // The server held (1, 1) before: the read after the write shows what it now holds.
    ASSERT_TRUE(Run(manager().CoSetOption(0, 1)));
    // Guards the two reads below: the record exists only if the options were read back after the
    // write. The values 0 and 1 differ, so swapped arguments would show.
    ASSERT_TRUE(manager().p_option_data.has_value());
    EXPECT_EQ(manager().p_option_data->invite_guild, 0);
    EXPECT_EQ(manager().p_option_data->invite_raid, 1);
}

TEST_F(PlayerServerTest, TheDailyClaimIsShownOnlyWhenTheServerGrantedIt) {
    struct Case {
        const char* name;
        std::vector<std::string> scenarios;
        bool serve;
        // Used twice: as the expected receiveGoods and as the expected number of calls to the
        // action.
        int received;
    } cases[] = {
        {"granted", {}, true, 1},
        {"refused", {"error"}, true, 0},
        {"no server", {}, false, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (c.serve) {
            server = Serve(c.scenarios);
        } else {
            // An address where no server is expected to listen, so the request fails without a
            // reply.
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        // A new unclaimed record in each pass, because the granted case leaves receiveGoods at 1.
        manager().p_attendance_data = p_attendance{Row(playertest::AttendanceRow(3, 0), "p_attendance")};
        int stamps = 0;
        manager().RequestAttendanceReward([&] { ++stamps; });
        if (c.received) {
            EXPECT_TRUE(StepUntil([&] { return stamps == 1; })) << c.name;
        } else {
            // Without a grant there is no event to wait for, so the request must be over before
            // the zeros are checked; checking at once would pass without proof.
            StepAWhile();
        }
        EXPECT_EQ(manager().p_attendance_data->receiveGoods, c.received) << c.name;
        EXPECT_EQ(stamps, c.received) << c.name;
    }
}

TEST_F(PlayerServerTest, TheSlotExpansionWaitsForTheRefreshThenRedrawsAndReports) {
    auto server = Serve();
    std::vector<std::string> order;
    // The p_unit hand-off marks the moment when the refresh delivers its lists. It writes into the
    // same vector as the top bar hook and the report, which makes their order visible.
    manager().handoff["p_unit"] = [&](const rows::RowList&) { order.push_back("refresh"); };
    manager().environment.updateTopInfo = [&] { order.push_back("top bar"); };
    ASSERT_TRUE(Run(manager().CoExpansionEquipmentSlot(
        0, [&](int code) { order.push_back("code " + std::to_string(code)); })));
    // Comparing the whole vector fixes the order and also that each step happened exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"refresh", "top bar", "code 1"}));
    EXPECT_EQ(manager().userData->equipment_slot, 105) << "the refresh's record: five slots more";

    order.clear();
    // The first server is still running, but Define now points to this one, so the same call is
    // refused. The vector was cleared just before, so its last entry can only come from this call.
    auto refused = Serve({"error"});
    ASSERT_TRUE(Run(manager().CoExpansionEquipmentSlot(
        0, [&](int code) { order.push_back("code " + std::to_string(code)); })));
    EXPECT_EQ(order.back(), "code -1");
}

TEST_F(PlayerServerTest, AccountCallsReportEachRowsCodeAndTheWithdrawalWaitsForOpenPopups) {
    auto server = Serve();
    manager().environment.deviceID = [] { return "ABCDEFGHIJ"; };
    std::vector<int> linked;
    ASSERT_TRUE(Run(manager().Account_Link("g-77", [&](int code) { linked.push_back(code); })));
    // Comparing with a one-element vector checks the code and also that it was reported once.
    EXPECT_EQ(linked, std::vector<int>{0});

    bool popupOpen = true;
    // The hook reads popupOpen by reference, so changing the local further down changes what the
    // manager sees.
    manager().environment.popupOpen = [&] { return popupOpen; };
    std::vector<int> withdrawn;
    // Started by hand because Run would step until the routine is done, which cannot happen while
    // the popup is open.
    auto handle = manager().StartCoroutine(
        manager().Account_Secession("g-77", [&](int code) { withdrawn.push_back(code); }));
    StepAWhile();
    EXPECT_TRUE(withdrawn.empty()) << "held while a popup is open";
    popupOpen = false;
    ASSERT_TRUE(StepUntil([&] { return handle.IsDone(); }));
    EXPECT_EQ(withdrawn, std::vector<int>{1});
}

TEST_F(PlayerServerTest, NewlyOpenedContinentsAreAnnouncedOneTouchAtATime) {
    auto server = Serve({"announce"});
    // The reference data is filled by hand with one open and one closed continent, so that both
    // outcomes can occur.
    auto& continents = InitGameManager::Ins()->data_r_continent_list;
    continents.resize(2);
    continents[0].continent_id = 310101;
    continents[0].continent_name = "Ardor";
    continents[0].is_open = 1;
    continents[1].continent_id = 310102;
    continents[1].continent_name = "Closed";
    continents[1].is_open = 0;
    // Every marker of a text takes the continent's name.
    r_translation hard;
    // Only the hard text gets a translation. The very-hard popup has none here and must show its
    // keyword instead, as the check on texts[1] expects.
    hard.keyword = "CONTENS_OPEN_CONDITION_HARD";
    hard.kr = "#V1: hard stages (#V1)";
    InitGameManager::Ins()->RefTranslationDic[hard.keyword] = hard;
    std::vector<std::string> texts;
    std::function<void()> touch;
    // Records the text and keeps the touch action instead of running it, so the test decides when
    // a popup is answered. Each new popup replaces the stored action.
    manager().environment.touchPopup = [&](const std::string& text, std::function<void()> on_touch) {
        texts.push_back(text);
        touch = std::move(on_touch);
        return true;
    };
    manager().GetContentOpen(ContentOpenCheckPlace::MAIN_STORY);
    ASSERT_TRUE(StepUntil([&] { return texts.size() == 1; }));
    RunSeconds(2);
    EXPECT_EQ(texts.size(), 1u) << "the next waits for a touch";
    touch();
    ASSERT_TRUE(StepUntil([&] { return texts.size() == 2; }));
    touch();
    // If a third popup were due, this touch would bring it up; the two seconds give it time to
    // appear.
    RunSeconds(2);
    ASSERT_EQ(texts.size(), 2u) << "continent 12 is not open: no popup";
    EXPECT_EQ(texts[0], "Ardor: hard stages (Ardor)");
    EXPECT_EQ(texts[1], "CONTENS_OPEN_CONDITION_VERYHARD");
    // Announcing does not empty the list: all three entries remain, including the one that was not
    // shown.
    ASSERT_EQ(manager().ContentOpen()->newly_opened.size(), 3u);
}

}  // namespace
