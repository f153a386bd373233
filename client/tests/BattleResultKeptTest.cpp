// A story battle's victory whose reply is lost before the client stops, with the program's own wiring
// in this process: the result stays in the data folder and goes once, with its first form, at the next
// start of the same install.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/NextStart.h"
#include "client/tests/RoadRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kVictory = "api/Battle/Arrange_BattleResultEX";

// The play road up to its battle on auto; the run then ends on the network popup of the lost result.
std::vector<std::string> PlayUntilTheResultIsLost() {
    std::vector<std::string> steps = client_test::ScriptSteps("");
    const auto onAuto = std::find(steps.begin(), steps.end(),
                                  "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark");
    if (onAuto == steps.end())
        return {};
    steps.erase(onAuto + 1, steps.end());
    steps.insert(steps.end(), {"--until", "object:" + kTop + "/pfPopUpMsg(Clone)"});
    return steps;
}

TEST(BattleResultKept, AVictoryLostBeforeTheClientStopsIsSentOnceAtTheNextStart) {
    // The server records the victory and its reply is lost; the client stops at the retry popup.
    boot_test::DevServerProcess server({"--fault", "lose:" + kVictory + ":1"});
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder("battle_kept");
    const std::vector<std::string> first = PlayUntilTheResultIsLost();
    ASSERT_FALSE(first.empty());
    client_test::RoadRun firstRun = client_test::PrepareSteps(dir, server.base_url(), first, 600);
    const client_test::Played lost = client_test::Play(firstRun);
    EXPECT_EQ(lost.code, 0) << lost.transcript;
    ASSERT_EQ(lost.Posts(kVictory), 1u) << lost.transcript;
    EXPECT_FALSE(lost.posted.at(kVictory)[0].value("battle_time", "").empty()) << "the result's key";
    EXPECT_EQ(client_test::KeptIn(dir / "data"), 1u) << "kept in the data folder until it is answered";

    // The next start of the same install signs in and reaches the lobby.
    const client_test::NextStart next = client_test::StartAgain(server, dir);
    const client_test::Played& again = next.run;
    const size_t keptAfter = next.keptAfter;

    EXPECT_EQ(again.code, 0) << again.transcript;
    ASSERT_EQ(again.Posts(kVictory), 1u) << "sent once at the next start\n" << again.transcript;
    EXPECT_EQ(again.posted.at(kVictory)[0], lost.posted.at(kVictory)[0]) << "with the first send's form";
    EXPECT_EQ(keptAfter, 0u) << "answered: nothing is kept";
}

}  // namespace
