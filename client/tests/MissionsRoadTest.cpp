// The missions road whole, with the program's own wiring in this process: scripts/run --missions
// from a new account's lobby: today's attendance reward, the mission event's first ready quest from
// the event panel's top banner, and the quest page's first ready daily mission; each claim is sent
// once, and the run ends on the daily mission's reward popup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/Transcript.h"
#include "client/tests/RoadRun.h"
#include "client/tests/TestFiles.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

TEST(MissionsRoad, EachClaimOnceAndTheRunEndsOnTheRewardPopup) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun run = client_test::PrepareRoad("missions", server.base_url(), "--missions", 600);
    ASSERT_TRUE(run.settings) << run.message;
    client::RunSettings settings = std::move(*run.settings);
    const fs::path dir = run.dir;

    std::map<std::string, std::vector<nlohmann::json>> claims;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) {
             const std::string path = client::Transcript::UrlPath(request.Url());
             for (const char* claim : {"api/Common/Get_Attendance_RewardEX", "api/Event/GetEventRewardEX",
                                       "api/DailyMission/GetMissionRewardEX"}) {
                 if (path == claim)
                     claims[path].push_back(Common::OpenEnvelope(request.Body()).form);
             }
         },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    server.Stop();
    fs::remove_all(dir);

    const std::string transcript = out.str();
    EXPECT_EQ(code, 0) << transcript;
    ASSERT_EQ(claims["api/Common/Get_Attendance_RewardEX"].size(), 1u) << transcript;
    ASSERT_EQ(claims["api/Event/GetEventRewardEX"].size(), 1u) << transcript;
    EXPECT_EQ(claims["api/Event/GetEventRewardEX"][0].value("event_quest_id", 0), 86000101);
    ASSERT_EQ(claims["api/DailyMission/GetMissionRewardEX"].size(), 1u) << transcript;
    EXPECT_EQ(claims["api/DailyMission/GetMissionRewardEX"][0].value("mission_id", 0), 810003)
        << "the first ready daily mission";
    // The event reward went to the mailbox, and its message was shown; the quest is marked done.
    for (const char* shown : {"shown UI Root/EVENT_860001(Clone)/Misson/Misson_86000101/ClearPanel",
                              "end reached object:UI Root/PF_RewardPopup(Clone)"}) {
        EXPECT_NE(transcript.find(shown), std::string::npos) << shown << "\n" << transcript;
    }
}

}  // namespace
