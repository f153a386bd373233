// Two players of one server, one of them the game client with the program's own wiring: the client's
// player founds a guild on the guild road; the other player, signed in from a device of its own, tries
// to expel the founder, to take the guild's lead and to write its notice, from outside the guild and
// then as its plain member, and is refused each time. The client's next start opens its guild as it
// left it: still its master, and no word of the other's in its notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerPlayers.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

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

}  // namespace
