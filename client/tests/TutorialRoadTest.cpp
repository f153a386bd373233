// The tutorial road whole, with the program's own wiring in this process: under the server's
// tutorial scenario the lobby starts the gacha tutorial, whose highlights lead through the gacha
// screen to the tutorial draw; the run ends with the popup gone and the step reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Transcript.h"
#include "client/tests/RoadRun.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

TEST(TutorialRoad, TheGachaTutorialDrawsOnceAndReportsItsStepOnce) {
    boot_test::DevServerProcess server({"--scenario", "tutorial"});
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun run = client_test::PrepareRoad("tutorial", server.base_url(), "--tutorial", 300);
    ASSERT_TRUE(run.settings) << run.message;
    client::RunSettings settings = std::move(*run.settings);
    std::map<std::string, int> posted;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) { ++posted[client::Transcript::UrlPath(request.Url())]; },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    server.Stop();
    fs::remove_all(run.dir);

    const std::string transcript = out.str();
    EXPECT_EQ(code, 0) << transcript;
    EXPECT_EQ(posted["api/Gacha/CGachaEX"], 1) << "one tutorial draw";
    EXPECT_EQ(posted["api/Tutorial/TutorialProgressEX"], 1) << "the step is reported once";
    size_t at = 0;
    for (const std::string& mention :
         {std::string(
              "press UI Root/AnchorCenter/PF_Tutorial_Gacha(Clone)/Contents/Phase_1/GachaButtonHighlight"),
          std::string(
              "press UI "
              "Root/AnchorCenter/PF_Tutorial_Gacha(Clone)/Contents/Phase_1/GachaConfirmButtonHighlight"),
          std::string("call api/Gacha/CGachaEX: result 0"),
          std::string("end reached hidden:UI Root/AnchorCenter/PF_Tutorial_Gacha(Clone) (exit 0)")}) {
        const size_t found = transcript.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << transcript;
        if (found != std::string::npos)
            at = found;
    }
}

}  // namespace
