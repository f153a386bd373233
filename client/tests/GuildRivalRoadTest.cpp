// Two players of one server, one of them the game client with the program's own wiring: the client's
// player founds a guild on the guild road; the other player, signed in from a device of its own, tries
// to expel the founder, to take the guild's lead and to write its notice, from outside the guild and
// then as its plain member, and is refused each time. The client's next start opens its guild as it
// left it: still its master, and no word of the other's in its notice. Then the same by taps, with two
// game clients: the guild rivals' road of scripts/run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerPlayers.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"
#include "client/tests/TestFiles.h"

namespace {

using namespace players_test;

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kHave = kCenter + "/Guild_Page/Have_Guild_Page";
constexpr const char* kForged = "The rival speaks for you";

TEST(GuildRivalRoad, AnotherPlayerNeitherExpelsNorLeadsNorSpeaksForTheClientsGuild) {
    // Only the sign-ins' own sessions: no test session stands for anyone.
    boot_test::DevServerProcess server({}, boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const std::filesystem::path dir = client_test::FreshRunFolder("guild_rival");
    std::vector<std::string> founding = client_test::RoadStepsUpTo("--guild", "object:" + kHave);
    ASSERT_FALSE(founding.empty());
    client_test::RoadRun first =
        client_test::PrepareSteps(dir, server.base_url(), founding, client_test::kRoadSeconds);
    const client_test::Played founded = client_test::Play(first);
    ASSERT_TRUE(founded.message.empty()) << founded.message;
    ASSERT_EQ(founded.code, 0) << founded.transcript;
    client_test::ExpectInOrder(founded.transcript, {"call api/Guild/Create_p_guild: result 1"});

    // The client's player is the server's first (the fixtures' player), its guild the first founded.
    const std::string founder = kFixturesUid;
    const std::string guild = "801";
    const Player rival = SignIn(server.port(), "rival-device-0001");
    ASSERT_FALSE(rival.cookie.empty());
    auto tries = [&](const char* as) {
        struct Try {
            const char* what;
            const char* path;
            Form form;
            const char* code;
        };
        const Try all[] = {
            {"expels the founder", "api/Guild/Guild_Member_FireEx",
             Form{{"player_uid", rival.uid}, {"guild_member_uid", founder}}, "-2"},
            {"takes the lead", "api/Guild/Guild_Master_SuccessionEx",
             Form{{"player_uid", rival.uid}, {"guild_member_uid", rival.uid}}, "-1"},
            {"writes the notice", "api/Guild/Modify_p_guild_notice",
             Form{{"player_uid", rival.uid}, {"guild_uid", guild}, {"guild_comment", kForged}}, "-1"},
        };
        for (const Try& t : all) {
            SCOPED_TRACE(std::string(as) + " " + t.what);
            EXPECT_EQ(FieldOf(Post(server.port(), t.path, t.form, rival.cookie).body, "data", "rt"), t.code);
        }
    };
    tries("from outside the guild");
    ASSERT_EQ(FieldOf(Post(server.port(), "api/Guild/Request_p_guildEx",
                           Form{{"player_uid", rival.uid}, {"guild_uid", guild}}, rival.cookie)
                          .body,
                      "data", "rt"),
              "1")
        << "the road's guild takes players at once";
    tries("as its plain member");

    // The client's next start: its guild, with it as its master and its notice its own.
    const std::vector<std::string> again = {"--press", kCenter + "/login/buttonGameStart",
                                            "--wait",  "object:" + kCenter + "/MainBtns",
                                            "--press", kQuick + "/Guild_Button_Obj/Guild_Button",
                                            "--wait",  "scene:GuildScene",
                                            "--until", "object:" + kHave};
    client_test::RoadRun second =
        client_test::PrepareSteps(dir, server.base_url(), again, client_test::kRoadSeconds);
    const client_test::Played reopened = client_test::Play(second);
    server.Stop();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(reopened.message.empty()) << reopened.message;
    EXPECT_EQ(reopened.code, 0) << reopened.transcript;
    client_test::ExpectInOrder(reopened.transcript,
                               {"call api/Guild/GetGuildDataEX: result 1", "end reached object:" + kHave});
    EXPECT_EQ(reopened.transcript.find(kForged), std::string::npos) << reopened.transcript;
    EXPECT_EQ(reopened.transcript.find("Non_Guild_Page"), std::string::npos) << "still in its guild";
}

// B, appointed second master of A's guild, keeps its page open while A dismisses the role; the notice
// editor's button its page still shows sends a notice the server refuses. B is told in the words of the
// text table, reads the guild again and loses the button; A's next start finds the notice it wrote.
TEST(GuildRivalRoad, ASecondMasterDismissedMeanwhileIsRefusedTheNoticeItsPageStillOffers) {
    const std::filesystem::path dir = client_test::FreshRunFolder("guild_rivals_road");
    const std::filesystem::path runDir = dir / "run";
    const std::string command = "cd '" + std::string(CLIENT_SOURCE_DIR) + "' && TWO_PLAYERS_BIN='" +
                                std::string(CLIENT_BINARY_DIR) + "/bin' TWO_PLAYERS_DIR='" + runDir.string() +
                                "' bash scripts/run --guild-rivals 2>&1";
    std::string said;
    FILE* road = ::popen(command.c_str(), "r");
    ASSERT_NE(road, nullptr);
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, road))
        said.append(buffer, n);
    const int status = ::pclose(road);
    EXPECT_EQ(status, 0) << said;
    const std::string top = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
    const std::string message = "label:" + top + "/pfPopUpMsg(Clone)/common_popup/lb_message=";
    const std::string notice = "label:" + kHave + "/Guild_Profile_Spr/Guild_Notice_Label=Welcome all";
    const std::string a1 = client_test::Slurp(runDir / "a1.txt");
    const std::string b1 = client_test::Slurp(runDir / "b1.txt");
    const std::string a2 = client_test::Slurp(runDir / "a2.txt");
    std::filesystem::remove_all(dir);
    client_test::ExpectInOrder(
        a1, {"call api/Guild/Create_p_guild: result 1", "call api/Guild/Modify_p_guild_notice: result 1",
             "call api/Guild/Guild_Second_AppointmentEx: result 1",
             "call api/Guild/Guild_Second_FireEx: result 1"});
    // Refused (-1, no authority): told, the guild read again, the button gone, the notice A's.
    client_test::ExpectInOrder(
        b1,
        {"call api/Guild/Request_p_guildEx: result 1", "reached object:" + kHave + "/Guild_Notice_Button",
         "call api/Guild/Modify_p_guild_notice: result -1", "call api/Guild/Get_p_guild_memberEx: result 1",
         "reached hidden:" + kHave + "/Guild_Notice_Button", "reached " + notice,
         "end reached " + message + "이 기능을 쓸 권한이 없습니다."});
    client_test::ExpectInOrder(a2, {"call api/Guild/GetGuildDataEX: result 1", "end reached " + notice});
    EXPECT_EQ(a2.find("B speaks for you"), std::string::npos) << a2;
}

}  // namespace
