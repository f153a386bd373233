// The start scene from its creation to the login panel (or to where start-up stops) against a
// development server process: version check and server-state gates, local database states and the
// master-data source, as one table of scenarios.
#include <cctype>
#include <fstream>

#include <httplib.h>

#include "app/popup/PopUpManager.h"
#include "app/startup/Notices.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "boot/GameTimeManager.h"
#include "boot/LocalDatabaseFile.h"
#include "data/InitGameManager.h"
#include "data/LocalDatabaseAccess.h"
#include "data/TextTranslator.h"
#include "data/tests/MasterDataTestSupport.h"
#include "engine/services/LocalPushService.h"
#include "engine/ui/UICamera.h"

namespace {

using namespace startup_test;
using State = csStartSceneManager::StartupState;

// What lies in a data folder or a content folder before start-up.
enum class DbFile { None, V1, V2, TooShort, Unreadable };

void WriteDb(const fs::path& file, DbFile kind) {
    std::string error;
    switch (kind) {
        case DbFile::None:
            return;
        case DbFile::V1:
        case DbFile::V2:
            ASSERT_TRUE(
                localdb::MakeFile(file, datatest::SampleText(), kind == DbFile::V1 ? 1 : 2, 9, 30, 15, error))
                << error;
            return;
        case DbFile::TooShort:
        case DbFile::Unreadable: {
            const size_t size =
                kind == DbFile::TooShort ? localdb::kMinimumSize - 1 : localdb::kMinimumSize + 10;
            std::ofstream(file, std::ios::binary) << std::string(size, 'x');
            return;
        }
    }
}

struct Scenario {
    const char* name;
    const char* scenarios;             // the development server's active scenarios
    LoginServerType server;            // DEV loads master data from the game server
    DbFile stored;                     // the client's file before start-up
    DbFile served;                     // the content server's file
    bool deviceListed = false;         // the device is on the maintenance list
    bool abortVersionRequest = false;  // the version request fails at the transport level
    // Outcome.
    State state;
    bool loginPanel;
    bool maintenanceNotice;
    bool newVersionNotice;
    int downloads;         // -1: at least two (the download keeps failing)
    int installedVersion;  // version of the client's file afterwards; -1: no readable file
    bool masterData;       // the master tables were loaded
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

using L = LoginServerType;
const Scenario kScenarios[] = {
    {"normal start", "", L::DEV, DbFile::None, DbFile::V1, false, false, State::WaitingForPlayer, true, false,
     false, 1, 1, true},
    {"maintenance, device not listed", "maintenance", L::DEV, DbFile::V1, DbFile::V1, false, false,
     State::EndedByMaintenance, false, true, false, 0, 1, false},
    {"maintenance, device listed", "maintenance", L::DEV, DbFile::V1, DbFile::V1, true, false,
     State::EndedByMaintenance, false, false, false, 0, 1, false},
    {"pass flag over maintenance and an old client", "pass", L::DEV, DbFile::V1, DbFile::V1, false, false,
     State::WaitingForPlayer, true, false, false, 0, 1, true},
    {"new version", "new_version", L::DEV, DbFile::V1, DbFile::V1, false, false, State::EndedByNewVersion,
     false, false, true, 0, 1, false},
    {"client minor equals minor_ex", "minor_ex_current", L::DEV, DbFile::V1, DbFile::V1, false, false,
     State::WaitingForPlayer, true, false, false, 0, 1, true},
    {"emergency master-data load", "emergency_load", L::LIVE, DbFile::V1, DbFile::V1, false, false,
     State::WaitingForPlayer, true, false, false, 0, 1, true},
    {"local database current", "", L::LIVE, DbFile::V1, DbFile::V1, false, false, State::WaitingForPlayer,
     true, false, false, 0, 1, true},
    {"local database missing", "", L::LIVE, DbFile::None, DbFile::V1, false, false, State::WaitingForPlayer,
     true, false, false, 1, 1, true},
    {"local database of another version", "localdb_v2", L::LIVE, DbFile::V1, DbFile::V2, false, false,
     State::WaitingForPlayer, true, false, false, 1, 2, true},
    {"local database too short", "", L::LIVE, DbFile::TooShort, DbFile::V1, false, false,
     State::WaitingForPlayer, true, false, false, 1, 1, true},
    {"local database unreadable", "", L::LIVE, DbFile::Unreadable, DbFile::V1, false, false,
     State::WaitingForPlayer, true, false, false, 1, 1, true},
    // A refused database holds start-up at the failure popup, asked for once until it is touched.
    {"local database served with an error status", "", L::LIVE, DbFile::None, DbFile::None, false, false,
     State::Database, false, false, false, 1, -1, false},
    {"error status keeps the old file", "localdb_v2", L::LIVE, DbFile::V1, DbFile::None, false, false,
     State::Database, false, false, false, 1, 1, false},
    {"version request fails at the transport level", "", L::DEV, DbFile::V1, DbFile::V1, false, true,
     State::VersionRequestFailed, false, false, false, 0, 1, false},
    {"version reply lacks a list", "version_malformed", L::DEV, DbFile::V1, DbFile::V1, false, false,
     State::VersionRequestFailed, false, false, false, 0, 1, false},
    // A server document that cannot be read holds start-up at the failure popup.
    {"master data from the server unreadable", "masterdata_broken", L::DEV, DbFile::V1, DbFile::V1, false,
     false, State::MasterData, false, false, false, 0, 1, false},
};

// The failure popups that refused master data (a database, a server document) brought up.
int FailurePopups() {
    int n = 0;
    for (const auto& s : SceneManager::Ins()->popups().shown) {
        n += s.kind == "bundle_failure" && s.text == TextTranslator::GetInstance().BundleFailureText ? 1 : 0;
    }
    return n;
}

// Touches the open failure popup, the scene manager's or the popup manager's.
void TouchFailurePopup() {
    if (SceneManager::Ins()->popups().TouchBundleFailure())
        return;
    PopUpManager* pm = PopUpManager::Instance();
    ASSERT_TRUE(pm && pm->popupObject);
    engine::UICamera::Tap(pm->popupObject.get());
}

class StartupScenarioTest : public StartupFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(StartupScenarioTest, FromCreationToTheLoginPanelOrWhereStartUpStops) {
    const Scenario& c = GetParam();
    {
        WriteDb(LocalDatabaseAccess::FilePath(), c.stored);
        WriteDb(ServedDatabase(), c.served);
        StartServer(c.scenarios);
        Define::Ins().loginServerIP = c.server;
        Define::Ins().enableDeviceID = {c.deviceListed ? kDeviceId : std::string("9999999999")};

        csStartSceneManager* start = LoadStartScene();
        ASSERT_NE(start, nullptr);
        if (c.abortVersionRequest) {
            // The version request is sent in the frame the network check ends and completes no
            // earlier than the next frame's poll: aborting it in between fails it at the transport.
            ASSERT_TRUE(StepUntil([&] { return start->startupState == State::VersionCheck; }));
            engine::HttpClient::Ins().AbortAll();
        }
        const auto ended = [&] {
            switch (start->startupState) {
                case State::WaitingForPlayer:
                case State::EndedByMaintenance:
                case State::EndedByNewVersion:
                case State::VersionRequestFailed:
                case State::MasterDataFailed:
                    return true;
                case State::Database:
                case State::MasterData:
                    return FailurePopups() > 0;
                default:
                    return false;
            }
        };
        ASSERT_TRUE(StepUntil(ended));
        Step(5);

        EXPECT_EQ(start->startupState, c.state);
        EXPECT_EQ(start->loginPanel->activeSelf(), c.loginPanel);
        EXPECT_TRUE(start->loadingDisplay && start->loadingDisplay->activeInHierarchy());
        SceneManager* sm = SceneManager::Ins();
        engine::Transform* maintenance = sm->topPanel->transform()->Find("PF_GameStop_Maintenance(Clone)");
        engine::Transform* newVersion =
            start->anchorCenter->transform()->Find("PF_GameStop_NewVersionArrive(Clone)");
        EXPECT_EQ(maintenance != nullptr, c.maintenanceNotice);
        EXPECT_EQ(newVersion != nullptr, c.newVersionNotice);
        if (c.downloads >= 0) {
            EXPECT_EQ(LocalDatabaseAccess::Ins()->downloadCount, c.downloads);
        }
        std::string error;
        const auto installed = localdb::ReadVersion(LocalDatabaseAccess::FilePath(), error);
        EXPECT_EQ(installed.value_or(-1), c.installedVersion) << error;
        EXPECT_EQ(InitGameManager::Ins()->isDataLoad, c.masterData);
        if (c.masterData) {
            EXPECT_FALSE(InitGameManager::Ins()->data_r_unit_list.empty());
            // A development-server build and an emergency load read the game server, others the file.
            const bool fromServer = c.server == L::DEV || std::string(c.scenarios) == "emergency_load";
            EXPECT_EQ(Logged(engine::LogLevel::Debug, {"master data from the game server"}), fromServer);
            EXPECT_EQ(Logged(engine::LogLevel::Debug, {"master data from the local database"}), !fromServer);
        }

        // The status line: hidden with the login panel, else what the step last wrote.
        engine::GameObject* status = start->statusLabel->gameObject();
        EXPECT_EQ(status->activeSelf(), !c.loginPanel);
        if (c.state == State::Database) {
            EXPECT_EQ(start->statusLabel->text(), "데이터 다운로드 중...");
            EXPECT_EQ(FailurePopups(), 1);
        } else if (c.state == State::MasterData) {
            EXPECT_EQ(FailurePopups(), 1);
        } else if (c.state == State::VersionRequestFailed) {
            EXPECT_EQ(start->statusLabel->text(), "");
        }
        if (c.state == State::WaitingForPlayer) {
            EXPECT_EQ(LabelText(start->clientVersionLabel), "v1.05");
            EXPECT_EQ(LabelText(start->serverVersionLabel), "v1.3");
        }
        if (c.maintenanceNotice) {
            EXPECT_EQ(LabelText(maintenance->gameObject()->GetComponent<NoticeMaintenance>()->messageLabel),
                      "서버 점검 중입니다.\n잠시 후 다시 접속해 주세요.");
        }
        if (c.newVersionNotice) {
            auto* notice = newVersion->gameObject()->GetComponent<NoticeNewVersionArrive>();
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(LabelText(notice->messageLabel),
                      "새 버전이 나왔습니다.\n스토어에서 업데이트해 주세요.");
            EXPECT_EQ(notice->appstore_url, "http://127.0.0.1/store/play");
            EXPECT_EQ(notice->cafe_url, "http://127.0.0.1/cafe");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StartupScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

class StartupValuesTest : public StartupFixture {};

// The version request carries the device id from the identifier's second character, and the reply's
// values land on the start screen and the scene manager.
TEST_F(StartupValuesTest, VersionReplyValuesReachTheStartScreenAndTheSceneManager) {
    WriteDb(LocalDatabaseAccess::FilePath(), DbFile::V1);
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer();
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_EQ(start->accountId, kDeviceId);
    EXPECT_EQ(start->major, 1);
    EXPECT_EQ(start->major_ex, 3);
    EXPECT_EQ(start->minor, 5);
    EXPECT_EQ(start->sqliteVersion, 1);
    EXPECT_EQ(start->prologue_version, 1);
    EXPECT_EQ(start->privacy_and_term, 1);
    EXPECT_FALSE(start->emergencyRefDataLoad);
    SceneManager* sm = SceneManager::Ins();
    EXPECT_EQ(sm->isPass, 0);
    EXPECT_EQ(sm->cafe_url, "http://127.0.0.1/cafe");
    EXPECT_EQ(sm->s_currentScene, "StartScene");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NoticePopup", -1), 0);
    // Start-up started the server clock and the notification channels.
    EXPECT_TRUE(GameTimeManager::Ins()->IsSet());
    EXPECT_FALSE(engine::Services::Locals().notifications->Channels().empty());
}

// A served database whose master data is above the size bound is refused like any broken one: the
// player sees the failure popup, nothing is asked for again unseen, and the touch asks again.
TEST_F(StartupValuesTest, ADatabaseAboveTheSizeBoundWaitsAtTheFailurePopup) {
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer();
    Define::Ins().loginServerIP = LoginServerType::LIVE;
    const int64_t bound = Define::Ins().replyBodyLimitBytes;
    ASSERT_GT(datatest::SampleText().size(), 1'000'000u);
    Define::Ins().replyBodyLimitBytes = 1'000'000;
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(StepUntil([&] { return FailurePopups() > 0; }));
    RunSeconds(10);
    EXPECT_EQ(FailurePopups(), 1);
    EXPECT_EQ(LocalDatabaseAccess::Ins()->downloadCount, 1) << "not asked for again before the touch";
    EXPECT_EQ(start->startupState, State::Database);
    EXPECT_FALSE(start->loginPanel->activeSelf());

    Define::Ins().replyBodyLimitBytes = bound;
    TouchFailurePopup();
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_EQ(LocalDatabaseAccess::Ins()->downloadCount, 2);
    EXPECT_TRUE(InitGameManager::Ins()->isDataLoad);
}

// A master-data document from the game server that cannot be read holds start-up at the failure
// popup, with the tables as they were; each touch fetches it once more, and a good document then carries
// start-up on to the login panel.
struct UnreadableDocumentCase {
    const char* name;
    const char* scenario;  // the development server's scenario for the first fetches
    int64_t bound;         // the size bound of a reply's text for the first fetches; 0: the configured one
};
void PrintTo(const UnreadableDocumentCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupUnreadableDocumentTest : public StartupFixture,
                                      public ::testing::WithParamInterface<UnreadableDocumentCase> {};

TEST_P(StartupUnreadableDocumentTest, WaitsAtTheFailurePopupAndEachTouchFetchesOnce) {
    const UnreadableDocumentCase& c = GetParam();
    WriteDb(LocalDatabaseAccess::FilePath(), DbFile::V1);
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer(c.scenario);
    Define::Ins().loginServerIP = LoginServerType::DEV;
    const int64_t bound = Define::Ins().replyBodyLimitBytes;
    if (c.bound > 0) {
        ASSERT_GT(datatest::SampleText().size(), static_cast<size_t>(c.bound));
        Define::Ins().replyBodyLimitBytes = c.bound;
    }
    int fetches = 0;
    ServerCallHooks::Ins().ended = [&fetches](const ServerCall& call, const ServerCallResult&) {
        fetches += call.path == "api/Init/UpdateInitDataEX" ? 1 : 0;
    };
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    InitGameManager* holder = InitGameManager::Ins();

    // Each touch fetches once and, the document still unreadable, comes back to the popup.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(StepUntil([&] { return FailurePopups() == shown; }));
        RunSeconds(10);
        EXPECT_EQ(FailurePopups(), shown);
        EXPECT_EQ(fetches, shown) << "not fetched again before the touch";
        EXPECT_EQ(start->startupState, State::MasterData);
        EXPECT_FALSE(start->loginPanel->activeSelf());
        EXPECT_FALSE(holder->isDataLoad);
        EXPECT_TRUE(holder->data_r_unit_list.empty()) << "nothing of the document is applied";
        if (shown == 1)
            TouchFailurePopup();
    }

    httplib::Client admin("127.0.0.1", server_->port());
    ASSERT_TRUE(admin.Put("/devserver/scenario", "", "text/plain"));
    Define::Ins().replyBodyLimitBytes = bound;
    TouchFailurePopup();
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(FailurePopups(), 2);
    EXPECT_TRUE(start->loginPanel->activeSelf());
    EXPECT_TRUE(holder->isDataLoad);
    EXPECT_FALSE(holder->data_r_unit_list.empty());
}

INSTANTIATE_TEST_SUITE_P(Documents, StartupUnreadableDocumentTest,
                         ::testing::Values(UnreadableDocumentCase{"does_not_load", "masterdata_broken", 0},
                                           UnreadableDocumentCase{"text_above_the_size_bound", "",
                                                                  1'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A server document that did not come waits at the same popup, never at a screen that says nothing;
// the touch fetches once more and a document that comes carries start-up on to the login panel.
TEST_F(StartupValuesTest, ALostServerDocumentWaitsAtTheFailurePopup) {
    WriteDb(LocalDatabaseAccess::FilePath(), DbFile::V1);
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer();
    Define::Ins().loginServerIP = LoginServerType::DEV;
    int fetches = 0;
    ServerCallHooks::Ins().ended = [&fetches](const ServerCall& call, const ServerCallResult&) {
        fetches += call.path == "api/Init/UpdateInitDataEX" ? 1 : 0;
    };
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    // The first fetch completes no earlier than the next frame's poll after the frame that sent it:
    // aborting it in between loses it at the transport.
    bool sent = false;
    const auto previous = engine::HttpClient::Ins().SetObserver(
        {[&sent](const engine::HttpRequest& r) {
             sent = sent || r.Url().find("api/Init/UpdateInitDataEX") != std::string::npos;
         },
         {}});
    ASSERT_TRUE(StepUntil([&] { return sent; }));
    engine::HttpClient::Ins().SetObserver(previous);
    engine::HttpClient::Ins().AbortAll();
    ASSERT_TRUE(StepUntil([&] { return FailurePopups() == 1; }));
    RunSeconds(10);
    EXPECT_EQ(fetches, 1) << "not fetched again before the touch";
    EXPECT_EQ(start->startupState, State::MasterData);
    EXPECT_FALSE(InitGameManager::Ins()->isDataLoad);
    TouchFailurePopup();
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(FailurePopups(), 1);
    EXPECT_TRUE(InitGameManager::Ins()->isDataLoad);
}

// Back at the start scene in the same run (a rebuilt connection): the master data loaded before
// lets start-up go on at once, and the old scene's controller and database access are gone.
TEST_F(StartupValuesTest, TheStartSceneRunsAgainInTheSameRun) {
    std::string error;
    ASSERT_TRUE(localdb::MakeFile(ServedDatabase(), datatest::SampleText(), 1, 9, 30, 15, error)) << error;
    StartServer();
    engine::Ref<csStartSceneManager> first = LoadStartScene();
    ASSERT_TRUE(first);
    ASSERT_TRUE(StepUntil([&] { return first->startupState == State::WaitingForPlayer; }));
    EXPECT_EQ(LocalDatabaseAccess::Ins()->downloadCount, 1);

    csStartSceneManager* second = LoadStartScene();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(StepUntil([&] { return second->startupState == State::WaitingForPlayer; }));
    EXPECT_FALSE(first);
    EXPECT_TRUE(InitGameManager::Ins()->isDataLoad);
    EXPECT_TRUE(second->loginPanel->activeSelf());
    // The file is current now: no second download.
    EXPECT_EQ(LocalDatabaseAccess::Ins()->downloadCount, 0);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<csStartSceneManager>(true).size(), 1u);
}

// A version check or a server time without a usable reply stops start-up at the network popup; once
// the popup has been touched the call is sent again, and a good reply carries start-up on to the login
// panel.
struct RetryCase {
    const char* scenario;  // makes one start-up reply unreadable
    State stopsAt;
};
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.scenario;
}

class StartupRetryTest : public StartupFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(StartupRetryTest, AnUnreadableReplyShowsTheNetworkPopupAndAsksAgain) {
    const RetryCase& c = GetParam();
    WriteDb(LocalDatabaseAccess::FilePath(), DbFile::V1);
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer(c.scenario);
    // The program's popups, as the client makes them before the start scene.
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    SceneManager* sm = SceneManager::Ins();
    ASSERT_TRUE(StepUntil([&] { return sm->popups().NetworkPopupShown(); }));
    EXPECT_EQ(sm->popups().shown.back().kind, "network");
    EXPECT_EQ(sm->popups().shown.back().text, TextTranslator::GetInstance().NetworkRetryText);
    // No text table yet: the popup's touch hint is the built-in text, not its bare key.
    PopUpManager* pm = PopUpManager::Instance();
    ASSERT_TRUE(pm && pm->popupObject2);
    engine::Transform* hint = pm->popupObject2->transform()->Find("touchScreen/lb_touchScreen");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->gameObject()->GetComponent<engine::UILabel>()->text(), "화면을 터치하세요");
    // Nothing goes on while the popup waits.
    RunSeconds(10.0);
    EXPECT_EQ(start->startupState, c.stopsAt);
    EXPECT_FALSE(start->loginPanel->activeSelf());

    httplib::Client client("127.0.0.1", server_->port());
    ASSERT_TRUE(client.Put("/devserver/scenario", "", "text/plain"));
    ASSERT_TRUE(sm->popups().TouchNetworkPopup());
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_TRUE(start->loginPanel->activeSelf());
    EXPECT_TRUE(InitGameManager::Ins()->isDataLoad);
    EXPECT_TRUE(GameTimeManager::Ins()->IsSet());
}

INSTANTIATE_TEST_SUITE_P(Replies, StartupRetryTest,
                         ::testing::Values(RetryCase{"version_malformed", State::VersionRequestFailed},
                                           RetryCase{"time_malformed", State::Starting}),
                         [](const auto& info) { return std::string(info.param.scenario); });

// The start screen's server time on each of its roads: accepted goes on to the login panel; refused
// says so in words and lost or unreadable shows the network popup, and either popup's touch asks again,
// so the start screen always carries on to the login panel.
struct TimeRoad {
    const char* road;
    const char* fault;  // armed for the first request of the path; none for accepted
    const char* kind;   // the popup that tells it
    const std::string TextTranslator::*text;
};
void PrintTo(const TimeRoad& c, std::ostream* os) {
    *os << c.road;
}

class StartupTimeRoadTest : public StartupFixture, public ::testing::WithParamInterface<TimeRoad> {};

TEST_P(StartupTimeRoadTest, TheServerTimeEndsAtTheLoginPanel) {
    const TimeRoad& c = GetParam();
    WriteDb(LocalDatabaseAccess::FilePath(), DbFile::V1);
    WriteDb(ServedDatabase(), DbFile::V1);
    StartServer();
    if (c.fault) {
        httplib::Client client("127.0.0.1", server_->port());
        ASSERT_TRUE(
            client.Put("/devserver/fault", std::string(c.fault) + GameTimeManager::kPath, "text/plain"));
    }
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    csStartSceneManager* start = LoadStartScene();
    ASSERT_NE(start, nullptr);
    SceneManager* sm = SceneManager::Ins();
    if (c.kind) {
        const auto told = [&] {
            for (const auto& shown : sm->popups().shown)
                if (shown.kind == c.kind)
                    return true;
            return false;
        };
        ASSERT_TRUE(StepUntil(told));
        EXPECT_EQ(sm->popups().shown.back().text, TextTranslator::GetInstance().*c.text);
        RunSeconds(10.0);
        EXPECT_EQ(start->startupState, State::Starting) << "nothing goes on until the touch";
        EXPECT_FALSE(start->loginPanel->activeSelf());
        EXPECT_FALSE(GameTimeManager::Ins()->IsSet());
        if (std::string(c.kind) == "network") {
            ASSERT_TRUE(sm->popups().TouchNetworkPopup());
        } else {
            TouchFailurePopup();
        }
    }
    ASSERT_TRUE(StepUntil([&] { return start->startupState == State::WaitingForPlayer; }));
    EXPECT_TRUE(start->loginPanel->activeSelf());
    EXPECT_TRUE(GameTimeManager::Ins()->IsSet());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, StartupTimeRoadTest,
    ::testing::Values(TimeRoad{"accepted", nullptr, nullptr, nullptr},
                      TimeRoad{"refused", "refuse:", "bundle_failure",
                               &TextTranslator::ServerTimeRefusedText},
                      TimeRoad{"lost", "lose:", "network", &TextTranslator::NetworkRetryText},
                      TimeRoad{"unreadable", "garble:", "network", &TextTranslator::NetworkRetryText}),
    [](const auto& info) { return std::string(info.param.road); });

}  // namespace
