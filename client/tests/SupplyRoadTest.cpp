// The supply road whole, with the program's own wiring in this process: under the server's supply
// scenario the lobby's small button of the finished expedition collects it, a free area starts on
// the auto choice, the shelter's junk market sells its first goods, and the incubation page makes two
// pieces of equipment whose cards end the run; nothing is posted twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/Transcript.h"
#include "client/tests/RoadRun.h"
#include "client/tests/TestFiles.h"
#include "engine/platform/Http.h"

namespace {

namespace fs = std::filesystem;

TEST(SupplyRoad, CollectsStartsBuysAndIncubatesEachOnceAndEndsOnTheResultCards) {
    boot_test::DevServerProcess server({"--scenario", "supply"});
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun run = client_test::PrepareRoad("supply", server.base_url(), "--supply", 300);
    ASSERT_TRUE(run.settings) << run.message;
    client::RunSettings settings = std::move(*run.settings);
    const fs::path dir = run.dir;
    std::map<std::string, int> posted;
    engine::HttpClient::Observer previous = engine::HttpClient::Ins().SetObserver(
        {[&](const engine::HttpRequest& request) { ++posted[client::Transcript::UrlPath(request.Url())]; },
         {}});
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    engine::HttpClient::Ins().SetObserver(std::move(previous));
    server.Stop();
    fs::remove_all(dir);

    const std::string transcript = out.str();
    EXPECT_EQ(code, 0) << transcript;
    for (const char* path : {"api/Supply/CompleteSupplyEx", "api/Supply/StartSupplyEx",
                             "api/Junkmarket/Buy_junkmarketEx", "api/Unit/Create_IncubateEX"})
        EXPECT_EQ(posted[path], 1) << path;
    size_t at = 0;
    for (const std::string& mention :
         {std::string("call api/Supply/CompleteSupplyEx: result 1"),
          std::string("BottomRoot/Reward/Grid/Item_Box0/Count \"100\""),
          std::string("call api/Supply/StartSupplyEx: result 1"),
          std::string("call api/Junkmarket/Get_p_junkmarketEx: result 1"),
          std::string("call api/Junkmarket/Buy_junkmarketEx: result 1"),
          std::string("hidden UI Root/PF_RewardPopup(Clone)"), std::string("scene IncubateScene"),
          std::string(
              "label UI Root/AnchorCenter/Incubate_Page/UperUI/Bottom/Create_Button/Cost_Label \"4,000\""),
          std::string("call api/Unit/Create_IncubateEX: result 3"),
          std::string("end reached object:UI "
                      "Root/AnchorCenter/Incubate_Page/EquipCompletePanel/UIPanel/Reward/Card1 (exit 0)")}) {
        const size_t found = transcript.find(mention, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << mention << "\n" << transcript;
        if (found != std::string::npos)
            at = found;
    }
}

}  // namespace
