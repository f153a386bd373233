// The prologue road past its opening battle, with the program's own wiring in this process: a new
// account under the server's prologue scenario plays scripts/run's prologue steps into the battle;
// the battle is then decided as won (the prologue team's skills have no logic classes yet, so it
// would never end by itself), and the rest of the script's steps take the account through the
// nickname screen into the lobby.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/scene/BattleSceneManager.h"
#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/tests/RoadSteps.h"
#include "boot/Common.h"
#include "client/Transcript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PrologueRoad, TheOpeningBattlesEndLeadsThroughTheNicknameScreenIntoTheLobby) {
    const fs::path dir = fs::temp_directory_path() / ("client_prologue_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    boot_test::DevServerProcess server({"--scenario", "prologue"});
    ASSERT_GT(server.port(), 0);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    for (auto& [name, set] : config["serverSets"].items()) {
        set["web"] = server.base_url();
        set["content"] = server.base_url() + "content/";
    }
    const fs::path configFile = dir / "client.json";
    std::ofstream(configFile) << config.dump();

    // The script's road, cut where the battle runs on auto; the rest comes after the battle's end.
    const std::vector<std::string> road = client_test::ScriptSteps("--prologue");
    const std::string autoOn = "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark";
    const auto cut = std::find(road.begin(), road.end(), autoOn);
    ASSERT_NE(cut, road.end()) << "the prologue road turns auto on";
    std::vector<std::string> before = {"--config", configFile.string(), "--data-dir", (dir / "data").string()};
    before.insert(before.end(), road.begin(), cut + 1);
    before.insert(before.end(), {"--until", autoOn});
    std::vector<std::string> after = {"--config", "c", "--data-dir", "d"};
    after.insert(after.end(), cut + 1, road.end());
    client::ParsedCommandLine first = client::ParseCommandLine(before);
    client::ParsedCommandLine rest = client::ParseCommandLine(after);
    ASSERT_TRUE(first.options) << first.message;
    ASSERT_TRUE(rest.options) << rest.message;
    ASSERT_TRUE(rest.options->until);
    ASSERT_FALSE(rest.options->steps.empty());

    client::RunSettings settings;
    settings.options = std::move(*first.options);
    settings.assetsRoot = client::FindAssetsRoot("");
    bool reached = false;
    std::vector<std::string> pressed;
    std::string nickname;
    std::string pendingAtEnd;
    settings.atEnd = [&](engine::Engine& engine) {
        BattleSceneManager* battle = BattleSceneManager::Existing();
        ASSERT_NE(battle, nullptr) << "the run stands in the opening battle";
        // The name the store call carries, read from its envelope as the server reads it.
        engine::HttpClient::Observer previous;
        previous = engine::HttpClient::Ins().SetObserver(
            {[&](const engine::HttpRequest& request) {
                 if (previous.sent) previous.sent(request);
                 if (client::Transcript::UrlPath(request.Url()) == "api/Start/SetNickNameEX")
                     nickname = Common::OpenEnvelope(request.Body()).form.value("nickName", "");
             },
             [&](const engine::HttpRequest& request) {
                 if (previous.done) previous.done(request);
             }});
        battle->StartVictory();
        client::PressQueue steps(rest.options->steps);
        double seconds = 0;
        // Frames on the virtual clock; while a request is with the server a frame waits on it.
        while (seconds < 600 && !reached) {
            engine::HttpClient::Ins().Wait(std::chrono::milliseconds(16));
            engine.Step(1.0 / 60.0);
            seconds += 1.0 / 60.0;
            if (std::optional<std::string> path = steps.Poll(seconds)) pressed.push_back(*path);
            reached = steps.pending().empty() && client::UntilReached(*rest.options->until);
        }
        pendingAtEnd = steps.pending();
        engine::HttpClient::Ins().SetObserver(std::move(previous));
    };
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    server.Stop();
    fs::remove_all(dir);

    EXPECT_EQ(code, 0) << out.str();
    EXPECT_TRUE(reached) << "the lobby's buttons never showed; waiting for " << pendingAtEnd << "\n" << out.str();
    EXPECT_EQ(pressed.size(), static_cast<size_t>(std::count(after.begin(), after.end(), "--press")))
        << "every press of the road was made";
    EXPECT_EQ(nickname, "Tester") << "the typed name is the one stored";
    const std::string transcript = out.str();
    size_t at = 0;
    for (const std::string& mention :
         {std::string("] battle start area "), std::string("] battle end win stars 3"),
          std::string("template PF_NickName(Clone) under "), std::string("call api/Start/CheckNickNameEX: result 1"),
          std::string("call api/Start/SetNickNameEX: result 1"), std::string("] scene MainScene")}) {
        const size_t found = transcript.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << transcript;
        if (found != std::string::npos) at = found;
    }
}

}  // namespace
