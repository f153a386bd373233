// The development server's players: an account for each device that signs in (the first the
// fixtures' player), a session for each sign-in carried by the cookie its reply sets, and every post
// served for the session's player alone: one without a session, or naming another player, is refused
// the same way on every path (status 401 with the server state the client's network check reads: -1
// signed in elsewhere, 5 otherwise) and changes nothing.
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
        const char* state;  // the server state the refusal names
    };
    const Case cases[] = {
        {"a leave naming A, sent without any sign-in", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", a.uid}}, "", "5"},
        {"A's mail received under B's session", "api/Mail/GetMailGiftEX",
         Form{{"player_uid", a.uid}, {"mail_uid", "5001"}}, b.cookie, "5"},
        {"a guestbook line in A's room as written by A, under B's session", "api/MyRoom/SetMyRoomChatEX",
         Form{{"puid", a.uid}, {"muid", a.uid}, {"txt", "forged"}}, b.cookie, "5"},
        {"A's nickname under B's session", "api/Start/SetNickNameEX",
         Form{{"player_uid", a.uid}, {"nickName", "Forged"}}, b.cookie, "5"},
        {"a leave under a session a newer sign-in ended", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", c.uid}}, old.cookie, "-1"},
        {"the guild read under a session a newer sign-in ended", "api/Guild/GetGuildDataEX",
         Form{{"player_uid", c.uid}}, old.cookie, "-1"},
        {"every mail received under a session a newer sign-in ended", "api/Mail/GetMailGiftALLEX",
         Form{{"player_uid", c.uid}}, old.cookie, "-1"},
        {"a leave under a cookie no sign-in gave", "api/Guild/Secession_p_guildEx",
         Form{{"player_uid", a.uid}}, "sid=00000000000000000000000000000000", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = Post(port, c.path, c.form, c.cookie);
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(reply.text, c.state);
        EXPECT_TRUE(reply.cookie.empty());
    }
    // Without a session only the start-up's reads are answered: the player's data, the mailbox, the
    // start's data and a profile are refused like any other post.
    for (const auto& [path, form] :
         std::vector<std::pair<const char*, Form>>{{"api/Common/getUserDataNeoEX", Form{{"pi", a.uid}}},
                                                   {"api/Mail/GetMailEX", Form{{"player_uid", a.uid}}},
                                                   {"api/Common/StartSceneDataEX", Form{{"pi", a.uid}}},
                                                   {"api/Common/getUserDataEX", Form{{"pi", a.uid}}},
                                                   {"api/Common/getUserDataEX", Form::object()}}) {
        SCOPED_TRACE(path);
        const Reply reply = Post(port, path, form, "");
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(reply.text, "5");
    }
    // The network checks tell the same in the row the client reads: -1 after a newer sign-in, 5
    // without a session.
    for (const char* check :
         {"api/Common/verifyNetworkStateEX", "api/Common/verifyNetworkStateAndServerStateEX"}) {
        SCOPED_TRACE(check);
        EXPECT_EQ(FieldOf(Post(port, check, Form{{"pi", c.uid}, {"pw", "device"}}, old.cookie).body,
                          "server_state", "rt"),
                  "-1");
        EXPECT_EQ(
            FieldOf(Post(port, check, Form{{"pi", c.uid}, {"pw", "device"}}, "").body, "server_state", "rt"),
            "5");
        EXPECT_EQ(FieldOf(Post(port, check, Form{{"pi", c.uid}, {"pw", "device"}}, c.cookie).body,
                          "server_state", "rt"),
                  "1");
    }
    EXPECT_TRUE(inGuild()) << "A is still in the guild";
    EXPECT_TRUE(mailHeld()) << "A's mail is still in A's mailbox";
    EXPECT_EQ(guestbookLines(), lines) << "no line was written";
    EXPECT_NE(Nickname(port, a), "Forged");

    // What every player may do: a read that names the player it looks at, and the start-up's reads
    // that concern no player.
    const json profile = Post(port, "api/Common/getUserDataEX", Form{{"pi", a.uid}}, b.cookie).body;
    EXPECT_NE(FieldOf(profile, "UserData", "player_nickName"), "none");
    for (const char* open : {"api/Start/GetClientVersionNewEX", "api/Common/getSeverStateEX",
                             "api/Common/Get_ServerTimeEX", "api/LoadAssetBundle/LoadAssetBundleEX"}) {
        SCOPED_TRACE(open);
        const Reply reply = Post(port, open, Form::object(), "");
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.body.is_object() && !reply.body.empty());
    }
}

// An account whose withdrawal is pending signs in to the question alone: its session serves the
// cancel and the start-up's reads, nothing it could play with, and a cancel accepted ends the pending
// withdrawal, so the next sign-in goes on. Under the withdrawal scenario the same holds from the
// account's first sign-in.
TEST_F(DevServerSessionTest, AWithdrawalPendingServesOnlyItsCancelAndACancelHolds) {
    for (const char* scenario : {"", "withdrawal"}) {
        SCOPED_TRACE(*scenario ? scenario : "asked from the options");
        boot_test::DevServerProcess server(
            *scenario ? std::vector<std::string>{"--scenario", scenario} : std::vector<std::string>{},
            boot_test::DevServerProcess::Session::None);
        ASSERT_GT(server.port(), 0);
        const int port = server.port();
        const std::string device = "device-wwwwwwww";
        if (!*scenario) {
            const Player first = SignIn(port, device);
            ASSERT_EQ(first.code, "2");
            ASSERT_EQ(FieldOf(Post(port, "api/LoginPage/Account_SecessionEX", Form{{"userId", device}},
                                   first.cookie)
                                  .body,
                              "data1", "rt_type"),
                      "1");
        }
        const Player pending = SignIn(port, device);
        ASSERT_EQ(pending.code, "-3");
        ASSERT_FALSE(pending.cookie.empty()) << "the question opens a session, so the cancel can be sent";
        const std::string gems =
            FieldOf(Post(port, "api/Common/getUserDataNeoEX", Form{{"pi", pending.uid}}, pending.cookie).body,
                    "UserData", "lon");
        EXPECT_EQ(gems, "none") << "the pending session reads no account";
        struct Sent {
            const char* path;
            Form form;
        };
        for (const Sent& p :
             {Sent{"api/Shop/Buying_ShoppingEx",
                   Form{{"player_uid", pending.uid}, {"shop_id", "775001"}, {"store", 0}, {"order_id", ""}}},
              Sent{"api/Common/Get_Attendance_RewardEX", Form{{"player_uid", pending.uid}}},
              Sent{"api/Common/change_wordEX",
                   Form{{"word", {{"player_uid", pending.uid}, {"word", "hi"}, {"type_num", 2}}}}}}) {
            SCOPED_TRACE(p.path);
            const Reply reply = Post(port, p.path, p.form, pending.cookie);
            EXPECT_EQ(reply.status, 401);
            EXPECT_EQ(reply.text, "5");
        }
        EXPECT_EQ(Post(port, "api/Start/GetClientVersionNewEX", Form::object(), pending.cookie).status, 200);
        EXPECT_EQ(FieldOf(Post(port, "api/LoginPage/Cancel_Account_SecessionEX",
                               Form{{"player_uid", pending.uid}}, pending.cookie)
                              .body,
                          "data1", "rt_type"),
                  "1");
        const Player back = SignIn(port, device);
        EXPECT_EQ(back.code, "1") << "the cancel holds: the next sign-in goes on";
        EXPECT_EQ(back.uid, pending.uid);
        EXPECT_EQ(Gems(port, back), "300") << "the purchases refused meanwhile spent nothing";
    }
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
