// The development server and its chat relay as one program: the sign-in's reply carries the chat
// token the relay then takes, the guild's channel opens to the player once the server has answered a
// member list that holds it, and the bans and leaves the server accepts reach the channel as lines of
// the server's own.
#include <string>

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "social/tests/chat/RelayFixture.h"

namespace {

using relay_test::Heard;

class ServerChatTest : public boot_test::ConfiguredTest {
  protected:
    // The reply of a call the server answers, opened.
    nlohmann::json Post(const std::string& path, const Form& form) {
        httplib::Client client("127.0.0.1", server_.port());
        const RequestTime time = RequestTime::UtcNow();
        const auto cookie = server_.headers();
        const auto reply = client.Post(("/" + path).c_str(), httplib::Headers(cookie.begin(), cookie.end()),
                                       Common::WriteEnvelope(form, time), "application/json");
        if (!reply || reply->status != 200)
            return nullptr;
        std::string body = reply->body;
        std::erase(body, '"');
        return nlohmann::json::parse(Common::DecryptPacket(body, time), nullptr, false);
    }
    std::string SignIn() {
        Form form;
        form["userId"] = "chat-test-device";
        form["userPw"] = "chat-test-device";
        form["storeType"] = "play";
        const nlohmann::json reply = Post("api/LoginPage/CheckPlayerLoginEX", form);
        if (!reply.is_object() || !reply.contains("data1") || reply["data1"].empty())
            return "";
        return reply["data1"].back().value("chat_token", "");
    }

    boot_test::DevServerProcess server_;
};

TEST_F(ServerChatTest, TheSignInsTokenOpensTheRelayAndTheServersGuildCallsSpeakOnTheChannel) {
    ASSERT_GT(server_.chat_port(), 0);
    const std::string earlier = SignIn();
    const std::string token = SignIn();
    ASSERT_EQ(token.size(), 32u) << "the sign-in hands out the player's chat token";
    EXPECT_NE(token, earlier);
    relay_test::Clients clients(server_.chat_port());

    Heard spent;
    auto stale = clients.SignOn(spent, "1042", earlier);
    ASSERT_TRUE(clients.Until([&] { return spent.disconnected; }));
    EXPECT_EQ(stale->DisconnectedCause(), engine::ChatDisconnectCause::InvalidAuthentication)
        << "a later sign-in spends the token before it";
    clients.Forget(stale.get());

    Heard heard;
    auto player = clients.SignOn(heard, "1042", token);
    ASSERT_TRUE(clients.Until([&] { return player->CanChat(); }));
    player->Subscribe({"Guild_700"});
    ASSERT_TRUE(clients.Until([&] { return heard.Has("refused:Guild_700"); })) << "no guild of its yet";

    // The player takes the fixtures' guild's invitation and is a member of it.
    Form join;
    join["player_uid"] = "1042";
    join["guild_uid"] = "701";
    ASSERT_EQ(Post("api/Guild/InvitationAccept_p_guildEx", join)["data"][0]["rt"], "1");
    Form members;
    members["player_uid"] = "1042";
    members["guild_uid"] = "700";
    ASSERT_TRUE(Post("api/Guild/Get_p_guild_memberEx", members).is_object());
    player->Subscribe({"Guild_700"});
    ASSERT_TRUE(clients.Until([&] { return heard.Has("sub:Guild_700"); }));

    Form ban;
    ban["player_uid"] = "1042";
    ban["guild_member_uid"] = "2001";
    ASSERT_TRUE(Post("api/Guild/Guild_Member_FireEx", ban).is_object());
    ASSERT_TRUE(clients.Until([&] { return heard.HasPrefix("pub:Guild_700::"); }));
    EXPECT_NE(heard.log.back().find("\"GUILD_BAN\""), std::string::npos) << heard.log.back();
    EXPECT_NE(heard.log.back().find("\"#1\":\"Mira\""), std::string::npos) << heard.log.back();
    EXPECT_TRUE(player->FindChannel("Guild_700")->systemLines.back());

    Form leave;
    leave["player_uid"] = "1042";
    ASSERT_TRUE(Post("api/Guild/Secession_p_guildEx", leave).is_object());
    ASSERT_TRUE(clients.Until([&] { return heard.Has("unsub:Guild_700"); }))
        << "the player is off the channel";
    bool announced = false;
    for (const std::string& line : heard.log)
        announced |= line.find("GUILD_SECESSION") != std::string::npos;
    EXPECT_TRUE(announced) << "the player hears its own leave before it goes";
}

}  // namespace
