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

// The back key (or the window's close) while the creation is on its way: the window stays until the
// answer, and the guild the server made is shown (the window used to close at once, its routine with
// it, and the page stayed on the player without a guild, who was then told "already in a guild").
TEST(GuildRoad, ABackKeyWhileTheCreationIsOnItsWayStillShowsTheGuild) {
    const std::string create = "api/Guild/Create_p_guild";
    std::vector<std::string> steps = GuildRoadUntil("object:" + kPage + "/Have_Guild_Page");
    ASSERT_FALSE(steps.empty());
    const std::string button =
        "UI Root/AnchorCenter/pf_Create_Guild(Clone)/Create_Guild_Back_Spr/Create_Guild_Button";
    const auto pressed = std::find(steps.begin(), steps.end(), button);
    ASSERT_NE(pressed, steps.end());
    steps.insert(pressed + 1, "--back");
    const client_test::Played run =
        client_test::PlaySteps("guild_create_back", {"--fault", "slow:" + create}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(create), 1u) << "one creation for one press";
    client_test::ExpectInOrder(run.transcript, {"press " + button, "back", "call " + create + ": result 1",
                                                "shown " + kPage + "/Have_Guild_Page"});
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

// The day's attendance taken: a second press after the answer, with its rewards still up, asks nothing
// more of the server and says it was taken today (it was sent again and refused after the rewards).
TEST(GuildRoad, ASecondPressAfterTheAttendanceIsTakenSendsNothing) {
    const std::string attendance = "api/Guild/GuildAttendanceEx";
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    std::vector<std::string> steps = GuildRoadUntil("object:" + kPage + "/Have_Guild_Page");
    ASSERT_FALSE(steps.empty());
    steps.pop_back();
    steps.pop_back();
    steps.insert(steps.end(),
                 {"--wait", "object:" + kPage + "/Have_Guild_Page", "--press",
                  kPage + "/Have_Guild_Page/Attendance_Button", "--wait",
                  "object:" + kPage + "/Have_Guild_Page/PF_RewardPopup(Clone)/SingleReward", "--press",
                  kPage + "/Have_Guild_Page/Attendance_Button", "--until",
                  "label:" + message + "/common_popup/lb_message=오늘은 이미 길드 출석을 했습니다."});
    const client_test::Played run = client_test::PlaySteps("guild_attendance_twice", {}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(attendance), 1u) << "one attendance for the day";
    client_test::ExpectInOrder(run.transcript, {"call " + attendance + ": result 1",
                                                "press " + kPage + "/Have_Guild_Page/Attendance_Button",
                                                "\"오늘은 이미 길드 출석을 했습니다.\""});
}

// A second search while the first one's result window is open replaces that window: the back key then
// closes the new window, then the search menu (it went to the window that had gone, and stopped).
TEST(GuildRoad, TheBackKeyClosesASecondSearchsWindowThenTheSearch) {
    const std::string center = "UI Root/AnchorCenter";
    const std::string menu = center + "/pf_Search_Menu_Guild(Clone)";
    const std::string list = center + "/pf_Search_List_Guild(Clone)";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--guild", "scene:GuildScene");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--press", kPage + "/Non_Guild_Page/Guild_Search_Button", "--press",
                  menu + "/Search_Guild_Back_Spr/Search_Guild_Button", "--wait", "object:" + list, "--press",
                  menu + "/Search_Guild_Back_Spr/Search_Guild_Button", "--wait", "object:" + list, "--back",
                  "--wait", "hidden:" + list, "--back", "--until", "hidden:" + menu});
    const client_test::Played run = client_test::PlaySteps("guild_search_twice", {}, steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Guild/Search_p_guildEx"), 2u);
    client_test::ExpectInOrder(run.transcript, {"back", "reached hidden:" + list, "back",
                                                "end reached hidden:" + menu + " (exit 0)"});
}

}  // namespace
