// The development server's players: an account for each device that signs in (the first the
// fixtures' player), a session for each sign-in carried by the cookie its reply sets, and every post
// served for the session's player alone: one without a session, or naming another player, is refused
// with the sign-in's failure code and changes nothing.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerPlayers.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using namespace players_test;

class DevServerSessionTest : public boot_test::ConfiguredTest {};

TEST_F(DevServerSessionTest, EachDeviceSignsInAsAnAccountOfItsOwnAndAThirdKeepsTheFirstTwoApart) {
    boot_test::DevServerProcess server({}, boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const int port = server.port();

    const Player a = SignIn(port, "device-aaaaaaaa");
    const Player b = SignIn(port, "device-bbbbbbbb");
    EXPECT_EQ(a.uid, kFixturesUid) << "the first device signs in as the fixtures' player";
    EXPECT_NE(b.uid, a.uid) << "a new device is a new account";
    EXPECT_EQ(a.code, "2");
    EXPECT_EQ(b.code, "2") << "both are new accounts";
    ASSERT_FALSE(a.cookie.empty()) << "a sign-in's reply sets the session's cookie";
    ASSERT_FALSE(b.cookie.empty());
    EXPECT_NE(a.cookie, b.cookie);
    EXPECT_NE(Nickname(port, a), Nickname(port, b)) << "a new player has a name of its own";

    // What one player does is that player's alone: B's name, A's purchase (8 gems for 80 capsules).
    const std::string gemsBefore = Gems(port, b);
    Post(port, "api/Start/SetNickNameEX", Form{{"player_uid", b.uid}, {"nickName", "Bea"}}, b.cookie);
    Post(port, "api/Shop/Buying_CapsuleEx", Form{{"player_uid", a.uid}}, a.cookie);
    EXPECT_EQ(Nickname(port, b), "Bea");
    EXPECT_NE(Nickname(port, a), "Bea");
    EXPECT_EQ(Gems(port, a), std::to_string(std::stoi(gemsBefore) - 8));
    EXPECT_EQ(Gems(port, b), gemsBefore);

    // A third device: a third account, and the first two stay as they were.
    const Player c = SignIn(port, "device-cccccccc");
    EXPECT_NE(c.uid, a.uid);
    EXPECT_NE(c.uid, b.uid);
    EXPECT_EQ(Nickname(port, b), "Bea");
    EXPECT_EQ(Gems(port, a), std::to_string(std::stoi(gemsBefore) - 8));
    EXPECT_EQ(Gems(port, c), gemsBefore);

    // A device that signs in again is its own account again, a returning player (1); the session its
    // earlier sign-in opened has ended.
    const Player again = SignIn(port, "device-bbbbbbbb");
    EXPECT_EQ(again.uid, b.uid);
    EXPECT_EQ(again.code, "1");
    EXPECT_EQ(Nickname(port, again), "Bea");
    EXPECT_EQ(Nickname(port, b), "none") << "the ended session reads nothing";
}

TEST_F(DevServerSessionTest, APostWithoutASessionOrNamingAnotherPlayerIsRefusedAndChangesNothing) {
    boot_test::DevServerProcess server({}, boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const int port = server.port();
    const Player a = SignIn(port, "device-aaaaaaaa");
    const Player b = SignIn(port, "device-bbbbbbbb");
    Player old = SignIn(port, "device-cccccccc");
    const Player c = SignIn(port, "device-cccccccc");
    ASSERT_NE(old.cookie, c.cookie);
    Post(port, "api/Guild/Create_p_guild", Form{{"player_uid", a.uid}, {"guild_name", "Lighthouse"}},
         a.cookie);

    auto inGuild = [&] {
        const json data = Post(port, "api/Guild/GetGuildDataEX", Form{{"player_uid", a.uid}}, a.cookie).body;
        return FieldOf(data, "p_guild_member", "guild_member_uid", "guild_member_uid", a.uid) == a.uid;
    };
    auto mailHeld = [&] {
        const json mail = Post(port, "api/Mail/GetMailEX", Form{{"player_uid", a.uid}}, a.cookie).body;
        return FieldOf(mail, "mail", "mail_uid", "mail_uid", "5001") == "5001";
    };
    auto guestbookLines = [&] {
        const json book =
            Post(port, "api/MyRoom/GetMyRoomChatEX", Form{{"player_uid", a.uid}}, a.cookie).body;
        return book.is_object() && book.contains("data1") ? book["data1"].size() : 0u;
    };
    ASSERT_TRUE(inGuild());
    ASSERT_TRUE(mailHeld());
    const size_t lines = guestbookLines();

    struct Case {
        const char* what;
        const char* path;
        Form form;
        std::string cookie;
        const char* codeList;  // where the call's code stands; none: a reply without one
    };
    const Case cases[] = {
        {"a leave naming A, sent without any sign-in", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", a.uid}}, "", "data"},
        {"A's mail received under B's session", "api/Mail/GetMailGiftEX",
         Form{{"player_uid", a.uid}, {"mail_uid", "5001"}}, b.cookie, nullptr},
        {"a guestbook line in A's room as written by A, under B's session", "api/MyRoom/SetMyRoomChatEX",
         Form{{"puid", a.uid}, {"muid", a.uid}, {"txt", "forged"}}, b.cookie, "data"},
        {"A's nickname under B's session", "api/Start/SetNickNameEX",
         Form{{"player_uid", a.uid}, {"nickName", "Forged"}}, b.cookie, "data1"},
        {"a leave under a session a newer sign-in ended", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", c.uid}}, old.cookie, "data"},
        {"a leave under a cookie no sign-in gave", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", a.uid}}, "sid=00000000000000000000000000000000", "data"},
        {"A's player data read without a session", "api/Common/getUserDataNeoEX", Form{{"pi", a.uid}}, "",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = Post(port, c.path, c.form, c.cookie);
        ASSERT_TRUE(reply.body.is_object());
        if (!c.codeList) {
            for (const auto& [list, rows] : reply.body.items())
                EXPECT_EQ(rows, json::array()) << list << ": nothing of the player is read or granted";
        } else {
            const char* key = std::string(c.codeList) == "data1" ? "rt_type" : "rt";
            EXPECT_EQ(FieldOf(reply.body, c.codeList, key), "-1") << reply.body.dump();
        }
        EXPECT_TRUE(reply.cookie.empty());
    }
    EXPECT_TRUE(inGuild()) << "A is still in the guild";
    EXPECT_TRUE(mailHeld()) << "A's mail is still in A's mailbox";
    EXPECT_EQ(guestbookLines(), lines) << "no line was written";
    EXPECT_NE(Nickname(port, a), "Forged");

    // What every player may do: a read that names the player it looks at, and the start-up's reads
    // that concern no player.
    const json profile = Post(port, "api/Common/getUserDataEX", Form{{"pi", a.uid}}, b.cookie).body;
    EXPECT_NE(FieldOf(profile, "UserData", "player_nickName"), "none");
    const json version = Post(port, "api/Start/GetClientVersionNewEX", Form::object(), "").body;
    EXPECT_TRUE(version.is_object() && !version.empty());
}

// Fifty players sign in and post at once: each is served for itself. Each stores a name of its own
// and writes a line in the fixtures' player's guestbook; every name reads back as its own, and every
// line stands under its writer's uid and name.
TEST_F(DevServerSessionTest, FiftyPlayersSigningInAndPostingAtOnceAreEachServedForThemselves) {
    boot_test::DevServerProcess server({"--max-connections", "128"},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const int port = server.port();
    const Player host = SignIn(port, "device-host0000");
    constexpr int kPlayers = 50;
    std::vector<Player> players(kPlayers);
    std::vector<std::string> names(kPlayers);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            ready++;
            while (ready < kPlayers)
                std::this_thread::yield();
            const std::string device = "device-" + std::to_string(100000 + i);
            players[i] = SignIn(port, device);
            const std::string name = "P" + std::to_string(i);
            Post(port, "api/Start/SetNickNameEX", Form{{"player_uid", players[i].uid}, {"nickName", name}},
                 players[i].cookie);
            Post(port, "api/MyRoom/SetMyRoomChatEX",
                 Form{{"puid", players[i].uid}, {"muid", host.uid}, {"txt", "from " + name}},
                 players[i].cookie);
            names[i] = Nickname(port, players[i]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> uids;
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        uids.insert(players[i].uid);
        EXPECT_EQ(names[i], "P" + std::to_string(i));
    }
    EXPECT_EQ(uids.size(), static_cast<size_t>(kPlayers)) << "fifty accounts";
    EXPECT_FALSE(uids.contains(host.uid));
    const json book =
        Post(port, "api/MyRoom/GetMyRoomChatEX", Form{{"player_uid", host.uid}}, host.cookie).body;
    int written = 0;
    for (const json& line : book["data1"]) {
        const std::string txt = line.value("txt", "");
        if (!txt.starts_with("from P"))
            continue;
        ++written;
        const int i = std::stoi(txt.substr(6));
        ASSERT_GE(i, 0);
        ASSERT_LT(i, kPlayers);
        EXPECT_EQ(line.value("puid", ""), players[i].uid) << txt;
        EXPECT_EQ(line.value("nick", ""), "P" + std::to_string(i)) << txt;
    }
    EXPECT_EQ(written, kPlayers) << "one line of each, none lost or taken twice";
}

}  // namespace
