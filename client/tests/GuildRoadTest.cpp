// The guild road's calls whose replies are lost, with the program's own wiring in this process: the
// player is told, each call is sent once, and after the guild is read again the page shows what the
// server holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kPage = "UI Root/AnchorCenter/Guild_Page";
const std::string kNetworkError = "\"네트워크 오류가 발생했습니다.\"";

// The guild road's steps up to `until` (one of its waits), which ends the run.
std::vector<std::string> GuildRoadUntil(const std::string& until) {
    std::vector<std::string> steps = client_test::ScriptSteps("--guild");
    const auto at = std::find(steps.begin(), steps.end(), until);
    if (at == steps.end() || at == steps.begin())
        return {};
    steps.erase(at - 1, steps.end());
    steps.insert(steps.end(), {"--until", until});
    return steps;
}

// The server makes the guild and loses its reply: the create window used to close without a word,
// leaving the player before the page of a player without a guild.
TEST(GuildRoad, ALostCreationIsToldAndShowsTheGuildTheServerMade) {
    const std::string create = "api/Guild/Create_p_guild";
    const std::vector<std::string> steps = GuildRoadUntil("object:" + kPage + "/Have_Guild_Page");
    ASSERT_FALSE(steps.empty());
    const client_test::Played run =
        client_test::PlaySteps("guild_create_lost", {"--fault", "lose:" + create}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(create), 1u) << "one creation for one press";
    client_test::ExpectInOrder(run.transcript,
                               {"call " + create + ": transport error", kNetworkError,
                                "call api/Guild/GetGuildDataEX", "shown " + kPage + "/Have_Guild_Page"});
}

// The day's attendance taken by the server with its reply lost: told, sent once, the page read again.
TEST(GuildRoad, ALostAttendanceIsToldAndReadAgain) {
    const std::string attendance = "api/Guild/GuildAttendanceEx";
    std::vector<std::string> steps = GuildRoadUntil("object:" + kPage + "/Have_Guild_Page");
    ASSERT_FALSE(steps.empty());
    steps.pop_back();
    steps.pop_back();
    // No end of its own: the run goes on until nothing has happened for a while, the re-read included.
    steps.insert(steps.end(), {"--wait", "object:" + kPage + "/Have_Guild_Page", "--press",
                               kPage + "/Have_Guild_Page/Attendance_Button", "--wait",
                               "object:_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/"
                               "pfPopUpMsg(Clone)"});
    const client_test::Played run =
        client_test::PlaySteps("guild_attendance_lost", {"--fault", "lose:" + attendance}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(attendance), 1u);
    client_test::ExpectInOrder(run.transcript,
                               {"call " + attendance + ": transport error", kNetworkError,
                                "call api/Guild/GetGuildDataEX", "call api/Common/getUserDataNeoEX"});
    EXPECT_EQ(run.transcript.find("Have_Guild_Page/PF_RewardPopup(Clone)"), std::string::npos)
        << "no rewards shown unheard";
}

}  // namespace
