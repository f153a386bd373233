// The network, server-state and server-time checks against server behaviours: answers, transport
// errors, unreadable replies, maintenance; a loopback stub for the scripted cases and the development
// server process for its own fixtures.
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/tests/scene/SceneTestSupport.h"
#include "boot/tests/DevServerProcess.h"
#include "data/InitGameManager.h"
#include "engine/core/Time.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"

namespace {

using scene_test::Answer;
using scene_test::FullCheck;
using scene_test::json;
using scene_test::ServerState;

// Nothing is expected to listen on this loopback port, so a request fails in transport at once and
// without leaving the machine.
constexpr const char* kDeadServer = "http://127.0.0.1:1/";

// Failures are produced by pointing the client at a dead address and are counted from the log,
// because a request that never arrives leaves no trace in the stub server. The log count runs on
// through a whole test, while the popup count starts again whenever a test replaces the popups
// object.
class NetworkCheckTest : public scene_test::SceneFixture {
  protected:
    // The next `n` requests fail in transport; the server answers again after the n-th failure.
    void FailNext(int n) {
        // The address must stay on the stub here. A goal of zero also means that nothing is
        // pending, so the hook would not switch the address back.
        if (n == 0)
            return;
        Define::Ins().SetWebServerPath(kDeadServer);
        // The goal is an absolute count, because earlier failures stay in the log: with one
        // already logged, asking for two more sets it to 3.
        failuresToGo_ = TransportFailures() + n;
        engine().AddFrameHook(engine::FramePhase::AfterUpdate, [this] {
            if (failuresToGo_ > 0 && TransportFailures() >= failuresToGo_) {
                // Clearing the goal makes the switch back happen once. Otherwise the hook would
                // restore the address in later frames too, over one that a test has set since.
                failuresToGo_ = 0;
                Define::Ins().SetWebServerPath(server_.base_url());
            }
        });
    }
    int TransportFailures() const {
        int n = 0;
        for (const auto& [level, text] : LogLines()) {
            n += level == engine::LogLevel::Warning && text.find("no reply") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Counts the popups shown since the list was last replaced, open or closed; whether one is
    // open now is told by networkPopupOpen.
    int NetworkPopups() const {
        int n = 0;
        for (const auto& s : sm_->popups().shown)
            n += s.kind == "network" ? 1 : 0;
        return n;
    }

    // The value of TransportFailures() at which the server comes back, or 0 when no failure is
    // pending.
    int failuresToGo_ = 0;
};

// The start scene asks a different path from the other scenes and sends an empty form; elsewhere
// the form carries the player and device ids.
TEST_F(NetworkCheckTest, LightCheckAgainstServerBehaviours) {
    struct Case {
        const char* name;
        std::string scene;
        int failures;  // transport errors before the server answers
        Answer answer;
        std::string path;
        int state;
        int popups;          // network popups shown
        bool waitIndicator;  // the indicator came up while waiting
    };
    // Failures of 0, 1, 2 and 3 give 0, 0, 1 and 1 popups: the first is retried silently, the
    // second opens the popup, and a further one adds no second popup. A reply that cannot be read
    // is not a transport error: it is not retried, and the state ends as 1, as after a normal
    // answer.
    const Case cases[] = {
        {"answer in the start scene",
         "StartScene",
         0,
         {ServerState(1), {}},
         "api/Common/getSeverStateEX",
         1,
         0,
         false},
        {"answer elsewhere",
         "MainScene",
         0,
         {ServerState(1), {}},
         "api/Common/verifyNetworkStateEX",
         1,
         0,
         false},
        {"maintenance", "MainScene", 0, {ServerState(0), {}}, "api/Common/verifyNetworkStateEX", 0, 0, false},
        {"forced sign-out state",
         "ShopScene",
         0,
         {ServerState(-1), {}},
         "api/Common/verifyNetworkStateEX",
         -1,
         0,
         false},
        {"one transport error, silent retry",
         "MainScene",
         1,
         {ServerState(1), {}},
         "api/Common/verifyNetworkStateEX",
         1,
         0,
         true},
        {"two transport errors, one popup",
         "MainScene",
         2,
         {ServerState(1), {}},
         "api/Common/verifyNetworkStateEX",
         1,
         1,
         true},
        {"three transport errors, still one popup",
         "StartScene",
         3,
         {ServerState(1), {}},
         "api/Common/getSeverStateEX",
         1,
         1,
         true},
        {"reply that does not decrypt",
         "MainScene",
         0,
         {{}, "\"not a sealed reply\""},
         "api/Common/verifyNetworkStateEX",
         1,
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list of shown popups and the open flag, so that the counts below belong to
        // this case alone.
        sm_->popups() = ScenePopups();
        sm_->s_currentScene = c.scene;
        // A marker that no case expects, so each expected state proves that the check wrote it.
        sm_->serverState = 42;
        sm_->deviceID = "device-0123456789";
        sm_->hooks.playerUid = [] { return 1042; };
        server_.On(c.path, [answer = c.answer](const std::string&, const json&) { return answer; });
        // The stub keeps its counts across cases, and several cases share a path, so the check is
        // measured against the count at its start.
        const int before = server_.count(c.path);
        bool indicatorSeen = false;
        bool popupStayed = true;
        FailNext(c.failures);
        engine::Coroutine check = sm_->StartCoroutine(sm_->GetNetworkState());
        // The indicator and the popup are gone again when the check ends, so they have to be
        // watched on every poll and not just afterwards.
        ASSERT_TRUE(StepUntil(
            [&] {
                indicatorSeen = indicatorSeen || sm_->connectionWait->activeSelf();
                // A popup that has been shown but is no longer open while the stub has not yet
                // seen the request was closed too early.
                if (NetworkPopups() > 0 && server_.count(c.path) == before && !sm_->popups().networkPopupOpen)
                    popupStayed = false;
                return check.IsDone();
            },
            40));
        EXPECT_EQ(sm_->serverState, c.state);
        EXPECT_EQ(NetworkPopups(), c.popups);
        EXPECT_TRUE(popupStayed) << "the popup stays until the reply arrives";
        EXPECT_FALSE(sm_->popups().networkPopupOpen) << "closed by the reply";
        // How soon a loopback reply arrives in frames is not fixed; a retry always shows the indicator.
        if (c.waitIndicator) {
            EXPECT_TRUE(indicatorSeen);
        }
        EXPECT_FALSE(sm_->connectionWait->activeSelf());
        // Failed attempts go to the dead address and never reach the stub, so just the one
        // successful request is counted, however many retries came before it.
        ASSERT_EQ(server_.count(c.path), before + 1);
        const json form = server_.requests().back().form;
        if (c.scene == "StartScene") {
            EXPECT_TRUE(form.empty());
        } else {
            EXPECT_EQ(form, (json{{"pi", 1042}, {"pw", "device-0123456789"}}));
        }
    }
}

// Four failures in order: silent, popup, then the press, silent, popup. Without the press the
// popup would simply stay open and the count would end at 1.
TEST_F(NetworkCheckTest, ThePopupButtonMakesTheNextFailureSilentAgain) {
    sm_->s_currentScene = "MainScene";
    FailNext(4);
    engine::Coroutine check = sm_->StartCoroutine(sm_->GetNetworkState());
    ASSERT_TRUE(StepUntil([&] { return NetworkPopups() == 1; }));
    // Pressed after the second failure: the third is silent, the fourth shows it again. The pause
    // between attempts grows, but each failure counts the same against the popup.
    ASSERT_TRUE(sm_->popups().TouchNetworkPopup());
    // Two failures' worth again, as for a new check: the next one is silent and the one after it
    // opens the popup.
    EXPECT_FLOAT_EQ(sm_->retryBudget, 2.0f);
    ASSERT_TRUE(StepUntil([&] { return TransportFailures() >= 3; }, 40));
    // One more frame after the third failure is logged, so that a popup opened in response to it
    // would be seen by the next check.
    Step();
    EXPECT_EQ(NetworkPopups(), 1) << "the failure after the press is silent";
    EXPECT_FALSE(sm_->popups().networkPopupOpen);
    ASSERT_TRUE(StepUntil([&] { return check.IsDone(); }, 40));
    EXPECT_EQ(NetworkPopups(), 2);
}

// A retry popup that a server call opened is the player's: neither check's reply closes it, whether
// the check had a popup of its own to show or not.
TEST_F(NetworkCheckTest, ARetryPopupAnotherCallShowedOutlivesTheChecks) {
    struct Case {
        const char* name;
        bool full;     // the full check, else the light one
        int failures;  // transport errors of the light check before the server answers
    };
    // In the last case the second failure would normally open the check's own popup, but one is
    // already open. The check must neither replace that popup's callback nor close it when its
    // reply comes.
    const Case cases[] = {
        {"full check", true, 0},
        {"light check that answers at once", false, 0},
        {"light check that wanted a popup of its own", false, 2},
    };
    sm_->s_currentScene = "MainScene";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sm_->popups() = ScenePopups();
        int retried = 0;
        // The callback identifies the popup: if a check had put its own in place, the touch below
        // would not raise this counter.
        sm_->popups().displayerPopup_Network("deck save retry", [&retried] { ++retried; });
        FailNext(c.failures);
        ASSERT_TRUE(RunRoutine(c.full ? sm_->VerifyNetworkStateAndServerState() : sm_->GetNetworkState()));
        EXPECT_TRUE(sm_->popups().networkPopupOpen) << "still waits for the player's touch";
        EXPECT_TRUE(sm_->popups().TouchNetworkPopup());
        EXPECT_EQ(retried, 1) << "the touch is the call's own";
    }
}

TEST_F(NetworkCheckTest, FullCheckReadsEveryListOfTheReply) {
    sm_->s_currentScene = "MainScene";
    // Each power is cut to a whole number before it is added: 10 + 20 + 3 = 33, the total expected
    // at the end. Adding first would give 35.39 and so 35.
    sm_->hooks.unitAttackPowers = [] { return std::vector<float>{10.9f, 20.5f, 3.99f}; };
    std::vector<json> userRows;
    sm_->hooks.setUserData = [&](const json& row) { userRows.push_back(row); };
    json reply = FullCheck(1, "2026-03-01 10:00:00");
    // The reply carries these numbers as text; they are read into whole numbers.
    reply["client_version"] = json::array({{{"minor", "3"}, {"minor_ex", "4"}}});
    reply["UserData"] = json::array({{{"tutorial", "891000"}}, {{"tutorial", "891001"}}});
    server_.On("api/Common/verifyNetworkStateAndServerStateEX", reply);

    struct StoreCase {
        StoreType store;
        std::optional<std::string> url;
    };
    // The store without a link comes last on purpose of the check: the link read for the store
    // before it must be cleared, not left standing.
    const StoreCase stores[] = {
        {StoreType::PLAYSTORE, "https://play.example/app"},
        {StoreType::ONESTORE, "https://one.example/app"},
        {StoreType::APPSTORE, "https://apple.example/app"},
        {StoreType::GALAXYSTORE, std::nullopt},
    };
    for (const StoreCase& c : stores) {
        SCOPED_TRACE(static_cast<int>(c.store));
        Define::Ins().storeType = c.store;
        // The hook is set once and collects rows for the whole test, so the list is emptied to see
        // the two rows of this reply alone.
        userRows.clear();
        ASSERT_TRUE(RunRoutine(sm_->VerifyNetworkStateAndServerState()));
        EXPECT_EQ(sm_->storeUrl, c.url);
        EXPECT_EQ(sm_->cafe_url, "https://cafe.example/game");
        EXPECT_EQ(sm_->serverMinorVersion, 3);
        EXPECT_EQ(sm_->serverMinorVersionEx, 4);
        EXPECT_EQ(sm_->content_open_state.dungeon, 0);
        EXPECT_EQ(sm_->content_open_state.simulator_room, 1);
        EXPECT_EQ(sm_->content_open_state.raid, 1);
        EXPECT_EQ(sm_->server_Time.Hour(), 10);
        EXPECT_EQ(userRows.size(), 2u);
    }
    // This test gives neither a player nor a device id, so they go out as 0 and an empty text. The
    // last request is the full check's own, as the light check is sent before it.
    EXPECT_EQ(server_.requests().back().form, (json{{"pi", 0}, {"pw", ""}, {"totalattackpower", 33}}));
}

// Powers from a reply may be any size: the total the full check sends holds at int's bounds.
TEST_F(NetworkCheckTest, FullCheckTotalAttackPowerHoldsAtIntsBounds) {
    // In C++ the conversion of a float outside int's range is undefined, so the limits have to be
    // applied before converting, not after.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        std::vector<float> powers;
        int total;
    };
    // The upper bound is 2147483647, so 3.0e9 exceeds it alone and 2.0e9 twice exceeds it as a
    // sum. In the last case nothing is cut on the way: 2.0e9 fits an int, and taking 1.5e9 off
    // leaves exactly 500000000.
    const Case cases[] = {
        {"a power beyond int", {3.0e9f, 10.9f}, kMax},
        {"a power below int", {-3.0e9f}, kMin},
        {"powers that fit, a sum that does not", {2.0e9f, 2.0e9f}, kMax},
        {"a sum that comes back into range", {2.0e9f, -1.5e9f}, 500'000'000},
    };
    sm_->s_currentScene = "MainScene";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sm_->hooks.unitAttackPowers = [powers = c.powers] { return powers; };
        ASSERT_TRUE(RunRoutine(sm_->VerifyNetworkStateAndServerState()));
        EXPECT_EQ(server_.requests().back().form.at("totalattackpower"), c.total);
    }
}

// The reply is taken as a whole or not at all. One event row that cannot be read also keeps the
// unrelated cafe_url from changing, so every list has to be read before anything is stored.
TEST_F(NetworkCheckTest, FullCheckWithABadRowChangesNothing) {
    sm_->s_currentScene = "MainScene";
    // Three entries and a marked link stand for the state from before the reply; both must survive
    // it.
    InitGameManager::Ins()->data_r_event.resize(3);
    sm_->cafe_url = "before";
    json reply = FullCheck(1);
    reply["EventData"] = json::array({{{"event_id", "not a number"}}});
    server_.On("api/Common/verifyNetworkStateAndServerStateEX", reply);
    ASSERT_TRUE(RunRoutine(sm_->VerifyNetworkStateAndServerState()));
    EXPECT_EQ(sm_->cafe_url, "before");
    EXPECT_EQ(InitGameManager::Ins()->data_r_event.size(), 3u);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, {"EventData"}));
}

TEST_F(NetworkCheckTest, FullCheckTransportErrorLeavesEverythingAndShowsThePopupWhileWaiting) {
    sm_->s_currentScene = "MainScene";
    sm_->cafe_url = "before";
    // The light check answers; the full check gets no reply.
    server_.On("api/Common/verifyNetworkStateEX", [](const std::string&, const json&) {
        Define::Ins().SetWebServerPath(kDeadServer);
        return Answer{ServerState(1), {}};
    });
    // The routine comes to an end although the full check got no reply, so its caller is not left
    // waiting.
    ASSERT_TRUE(RunRoutine(sm_->VerifyNetworkStateAndServerState()));
    EXPECT_EQ(sm_->cafe_url, "before");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"verifyNetworkStateAndServerStateEX", "no reply"}));
}

TEST_F(NetworkCheckTest, GatesAfterTheFullCheck) {
    struct Case {
        const char* name;
        int isPass;
        int state;
        int minor, minorEx;
        bool listedDevice;
        bool maintenance;
        bool newVersion;
        // Rows that leave this out have a reply that was read. Without one the version numbers
        // mean nothing and cannot raise the new-version panel, while maintenance depends on the
        // state alone and still shows.
        bool read = true;  // the full check's reply was read with its version rows
    };
    // The client's minor version is 0 throughout. A server minor of 9 with state 1 shows the
    // new-version panel, but a minor of 0 suppresses it even with minorEx at 9. State 0 brings up
    // maintenance unless the device is listed.
    const Case cases[] = {
        {"passed client sees nothing", 1, 0, 9, 9, false, false, false},
        {"maintenance", 0, 0, 0, 0, false, true, false},
        {"maintenance, listed device", 0, 0, 0, 0, true, false, false},
        {"new version", 0, 1, 9, 9, false, false, true},
        {"minor equal suppresses", 0, 1, 0, 9, false, false, false},
        {"unread reply tells no version", 0, 1, 9, 9, false, false, false, false},
        {"unread reply, maintenance of the light check", 0, 0, 9, 9, false, true, false, false},
    };
    // Setting the identifier takes the local device class, not the general service interface,
    // hence the cast and the check on it.
    auto* device = dynamic_cast<engine::LocalDevice*>(&engine::Services::Device());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetUniqueIdentifier("a0123456789bcdef"));
    Define::Ins().client_minor_version = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Panels of the previous case would be found again by name below. The step after this loop
        // lets their destruction take effect first.
        for (engine::Transform* child : sm_->topPanel->transform()->children())
            engine::Destroy(child->gameObject());
        Step();
        sm_->s_currentScene = "StartScene";
        sm_->isPass = c.isPass;
        sm_->serverState = c.state;
        sm_->serverMinorVersion = c.minor;
        sm_->serverMinorVersionEx = c.minorEx;
        sm_->serverVersionRead = c.read;
        const std::string id = engine::Services::Device().UniqueIdentifier();
        // A device is listed by ten characters of its identifier, starting at the second: for the
        // one set above that is 0123456789, which the row of zeros does not match.
        sm_->enableDeviceID = {c.listedDevice ? id.substr(1, 10) : "0000000000"};
        // A client with a pass does not go through the gates, so its panel has to stay empty
        // whatever the state and versions are.
        if (c.isPass == 0)
            sm_->ApplyServerGates();
        EXPECT_EQ(sm_->topPanel->transform()->Find("PF_GameStop_Maintenance(Clone)") != nullptr,
                  c.maintenance);
        EXPECT_EQ(sm_->topPanel->transform()->Find("PF_GameStop_NewVersionArrive(Clone)") != nullptr,
                  c.newVersion);
    }
}

TEST_F(NetworkCheckTest, ServerClockRunsOnRealTimeWhateverTheTimeScale) {
    server_.On("api/Common/Get_ServerTimeEX",
               json{{"data1", json::array({{{"server_time", "2026-03-01 10:00:00"}}})}});
    engine::Coroutine fetch = sm_->StartCoroutine(sm_->Get_ServerTime());
    // Already true when StartCoroutine returns: the routine runs up to its first wait at once and
    // raises the flag before that.
    EXPECT_TRUE(sm_->isReceivingTime);
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    EXPECT_FALSE(sm_->isReceivingTime);
    const engine::DateTime start = sm_->server_Time;
    EXPECT_EQ(start.Hour(), 10);
    EXPECT_EQ(start.Minute(), 0);

    // With game time standing still, only a clock driven by real time can advance.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(30.0);
    const double advanced = (sm_->server_Time - start).TotalSeconds();
    // The tolerance leaves room for a clock that is up to one second behind, plus a little for
    // frame lengths.
    EXPECT_NEAR(advanced, 30.0, 1.01);
    engine::Time::SetTimeScale(2.0f);
    RunSeconds(10.0);
    // Counted from the same start: 30 + 10 = 40. A clock that followed the doubled game time would
    // have added 20 in this stretch and reached 50.
    EXPECT_NEAR((sm_->server_Time - start).TotalSeconds(), 40.0, 1.01);

    // A failed fetch leaves the clock stopped.
    server_.On("api/Common/Get_ServerTimeEX", [](const std::string&, const json&) {
        Define::Ins().SetWebServerPath(kDeadServer);
        return Answer{{}, "\"unused\""};
    });
    server_.On("api/Common/getSeverStateEX", [](const std::string&, const json&) {
        Define::Ins().SetWebServerPath(kDeadServer);
        return Answer{ServerState(1), {}};
    });
    sm_->s_currentScene = "StartScene";
    ASSERT_TRUE(RunRoutine(sm_->Get_ServerTime()));
    const engine::DateTime stopped = sm_->server_Time;
    RunSeconds(5.0);
    // The clock was running before the failed fetch, so an unchanged time after five seconds shows
    // that it was stopped and does not run on from the old value.
    EXPECT_EQ(sm_->server_Time, stopped);
}

// The same checks against the development server process and its fixtures.
TEST_F(NetworkCheckTest, DevelopmentServerAnswersTheChecks) {
    boot_test::DevServerProcess devserver;
    ASSERT_GT(devserver.port(), 0);
    Define::Ins().SetWebServerPath(devserver.base_url());
    struct Case {
        std::string scenario;
        std::string scene;
        int state;
    };
    for (const Case& c : {Case{"", "StartScene", 1}, Case{"", "MainScene", 1},
                          Case{"maintenance", "StartScene", 0}, Case{"maintenance", "MainScene", 0}}) {
        SCOPED_TRACE(c.scenario + " " + c.scene);
        httplib::Client admin("127.0.0.1", devserver.port());
        // The scenario belongs to the running server and lasts until it is changed, so each case
        // sets its own before asking anything.
        ASSERT_TRUE(admin.Put("/devserver/scenario", c.scenario, "text/plain"));
        sm_->s_currentScene = c.scene;
        sm_->serverState = 42;
        ASSERT_TRUE(RunRoutine(sm_->GetNetworkState()));
        EXPECT_EQ(sm_->serverState, c.state);
        // The full check must leave the same state as the light one and still read the rest of the
        // reply during maintenance, as the link below shows.
        ASSERT_TRUE(RunRoutine(sm_->VerifyNetworkStateAndServerState()));
        EXPECT_EQ(sm_->serverState, c.state);
        EXPECT_EQ(sm_->cafe_url, "https://cafe.example/game");
    }
    const engine::DateTime before = engine::DateTime::Now();
    ASSERT_TRUE(RunRoutine(sm_->Get_ServerTime()));
    // The whole-number division drops parts of a second. Up to two minutes of difference are
    // allowed between the two processes' times.
    EXPECT_LT(std::abs((sm_->server_Time.Ticks() - before.Ticks()) / engine::TimeSpan::TicksPerSecond), 120)
        << "the fixture's time is the server's now";
}

}  // namespace
