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
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;

TEST(MissionsRoad, EachClaimOnceAndTheRunEndsOnTheRewardPopup) {
    const fs::path dir = fs::temp_directory_path() / ("client_missions_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [name, set] : config["serverSets"].items()) {
        set["web"] = server.base_url();
        set["content"] = server.base_url() + "content/";
    }
    const fs::path configFile = dir / "client.json";
    std::ofstream(configFile) << config.dump();

    const std::vector<std::string> road = client_test::ScriptSteps("--missions");
    ASSERT_FALSE(road.empty()) << "scripts/run --missions --print-steps";
    std::vector<std::string> args = {"--config", configFile.string(), "--data-dir", (dir / "data").string(),
                                     "--max-game-seconds", "600"};
    args.insert(args.end(), road.begin(), road.end());
    client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot("");

    std::map<std::string, std::vector<nlohmann::json>> claims;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) {
             const std::string path = client::Transcript::UrlPath(request.Url());
             for (const char* claim : {"api/Common/Get_Attendance_RewardEX", "api/Event/GetEventRewardEX",
                                       "api/DailyMission/GetMissionRewardEX"}) {
                 if (path == claim) claims[path].push_back(Common::OpenEnvelope(request.Body()).form);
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
