// A guild's chat line across the development server's relay: the player's chat client and window
// on the network chat service, a guild mate and a player of another guild as plain relay clients.
// A line typed on the guild tab reaches the mate and not the outsider; the mate's line shows on the
// player's guild tab, and the outsider's own guild line does not. Only the server's own lines show as
// system rows: a mate's line that calls itself one shows as the mate's.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "devserver/ChatAccounts.h"
#include "engine/services/NetChat.h"
#include "engine/services/Services.h"
#include "engine/services/testing/ServicesFixture.h"
#include "social/chat/ChatManager.h"
#include "social/chat/ChatMessage.h"
#include "social/chat/P_Chat.h"
#include "social/tests/chat/RelayFixture.h"

namespace {

// Runs the player's real chat client and window against a live relay, with the other players as
// bare NetChatClients whose listener records public lines and notes when it was subscribed or
// taken off a channel. The fixture puts 101 and 202 in guild 77 and 303 in guild 88, and points
// the chat and window hooks at player 101. Until moves everything: each turn steps the player's
// engine and services the other clients, so a line typed in the window comes out in a mate's log
// and back in the window's rows. The tests read those rows split into players' lines and system
// rows.
struct Heard : engine::ChatListener {
    std::vector<std::string> log;  // "channel:sender:text"
    bool subscribed = false;
    void DebugReturn(engine::ChatDebugLevel, const std::string&) override {}
    void OnDisconnected() override {}
    void OnConnected() override {}
    void OnChatStateChange(engine::ChatState) override {}
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        // The two vectors run in parallel: senders[i] sent messages[i]. One call may bring several
        // lines, and each gets its own entry.
        for (std::size_t i = 0; i < messages.size(); ++i)
            log.push_back(channel + ":" + senders[i] + ":" + messages[i]);
    }
    void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
    void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) override {
        // Set whatever the results say, so it means that the relay has answered and not that the
        // channel was granted.
        subscribed = true;
    }
    // The channel is not recorded. Each of these clients joins a single one, so the flag is
    // enough.
    void OnUnsubscribed(const std::vector<std::string>&) override { left = true; }
    void OnStatusUpdate(const std::string&, int, bool, const std::string&) override {}
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
    bool left = false;
};

// A message as player `uid` would write it on the guild tab. isSystemMessage is left alone here,
// and the forging test sets it afterwards.
ChatMessage Line(int uid, const std::string& name, const std::string& text) {
    ChatMessage m;
    m.player_uid = uid;
    m.player_name = name;
    m.messageType = ChatTab::Guild;
    m.message = text;
    return m;
}

class GuildChatRelayTest : public engine::testing::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_GT(server_.port, 0);
        relay_.port = server_.port;
        server_.Members(77, {{101, "Alice"}, {202, "Bob"}});
        server_.Members(88, {{303, "Cy"}});
        // Has to be in place before a test calls P_Chat's Connect, or the player's client would
        // not go to this relay.
        engine::Services::Set(std::make_shared<engine::NetChatService>(relay_));
        ChatHooks& hooks = P_Chat::Hooks();
        hooks.playerUid = [] { return 101; };
        // Draws a fresh token whenever the chat asks for one. It captures the fixture, so the hook
        // must not outlive the test.
        hooks.chatToken = [this] { return server_.SignIn(101); };
        hooks.nickname = [] { return std::string("Alice"); };
        // Guild 77 is what makes the client join "Guild_77", the name the tests wait for in
        // channelList.
        hooks.guildUid = [] { return std::optional<int>(77); };
        hooks.window = [] { return ChatManager::Ins(); };
        ChatWindowHooks& window = ChatManager::Hooks();
        window.playerUid = [] { return 101; };
        window.nickname = [] { return std::string("Alice"); };
        window.hasGuild = [] { return true; };
        window.guildName = [] { return std::optional<std::string>("Moonlit"); };
        window.sendChatLog = [](const ChatMessage&) { return engine::Routine(); };
    }
    void TearDown() override {
        // Logs out while the hooks and the service are still set. The hooks are cleared next,
        // because they are reached through static functions and would otherwise carry a pointer to
        // this fixture into the next test.
        P_Chat::Ins()->LogOut();
        P_Chat::Hooks() = {};
        ChatManager::Hooks() = {};
        ServicesFixture::TearDown();
    }
    std::unique_ptr<engine::NetChatClient> Other(Heard& heard, const std::string& user,
                                                 const std::string& channel) {
        auto client = std::make_unique<engine::NetChatClient>(relay_, heard);
        engine::ChatAuthValues auth;
        auth.userId = user;
        auth.token = server_.SignIn(std::stoi(user));
        EXPECT_TRUE(client->Connect("dev", "1.0", auth));
        // Registered before the first wait, since Until services only the clients listed here;
        // otherwise the sign-on would never finish. The list does not own them, so the caller
        // keeps the returned client alive for as long as it calls Until.
        others_.push_back(client.get());
        EXPECT_TRUE(Until([&] { return client->CanChat(); }));
        client->Subscribe({channel});
        EXPECT_TRUE(Until([&heard] { return heard.subscribed; }));
        return client;
    }
    // Frames for the player's client, turns for the others; real sockets, so a little wait each turn.
    bool Until(const std::function<bool()>& done, int turns = 2000) {
        // The condition is tested after each turn, so at least one turn always runs. The default
        // of 2000 turns with 2 ms of sleep gives up after no less than 4 seconds.
        for (int turn = 0; turn < turns; ++turn) {
            Step();
            for (auto* client : others_)
                client->Service();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static std::vector<std::string> GuildLines() {
        std::vector<std::string> lines;
        // Reads the rows the guild tab really shows. System rows are left out here and gathered by
        // GuildSystemRows, so a line marked wrongly is missing from one list and extra in the
        // other.
        for (const ChatRow* row : ChatManager::Ins()->guildRows.Shown())
            if (!row->system)
                lines.push_back(row->message.player_name + ":" + row->message.message);
        return lines;
    }
    static std::vector<std::string> GuildSystemRows() {
        std::vector<std::string> lines;
        for (const ChatRow* row : ChatManager::Ins()->guildRows.Shown())
            if (row->system)
                lines.push_back(row->text);
        return lines;
    }

    relay_test::Relay server_;
    engine::ChatRelayAddress relay_;
    // Borrowed pointers; the tests hold the clients themselves.
    std::vector<engine::NetChatClient*> others_;
};

TEST_F(GuildChatRelayTest, AGuildLineReachesTheGuildAndNoOneElse) {
    P_Chat* chat = P_Chat::Ins();
    chat->Connect();
    // Publishing waits until the guild channel stands in its slot of the list, index 2.
    ASSERT_TRUE(Until([chat] { return chat->channelList[2] == std::string("Guild_77"); }));
    Heard mateHeard, outsiderHeard;
    auto mate = Other(mateHeard, "202", "Guild_77");
    auto outsider = Other(outsiderHeard, "303", "Guild_88");

    ChatManager* window = ChatManager::Ins();
    window->ChannelTabClick(ChatTab::Guild);
    window->input = "rally at nine";
    window->Send();
    ASSERT_TRUE(Until([&mateHeard] { return !mateHeard.log.empty(); }));
    // rfind with position 0 tests for a prefix. The text after it is the message as JSON, so the
    // typed words are looked for as its "message" field.
    EXPECT_EQ(mateHeard.log.front().rfind("Guild_77:101:", 0), 0u) << mateHeard.log.front();
    EXPECT_NE(mateHeard.log.front().find("\"message\":\"rally at nine\""), std::string::npos);
    // The row is awaited on its own, as the line's arrival at the mate says nothing about when the
    // window shows it.
    ASSERT_TRUE(Until([] { return GuildLines().size() == 1; })) << "the sender sees its own line";

    // The outsider publishes before the mate does, so a line leaking from guild 88 has its chance
    // to show before the mate's is waited for.
    outsider->PublishMessage("Guild_88", chat::BuildMessageText(Line(303, "Cy", "other guild")));
    mate->PublishMessage("Guild_77", chat::BuildMessageText(Line(202, "Bob", "on my way")));
    ASSERT_TRUE(Until([] { return GuildLines().size() == 2; }));
    // The result is ignored on purpose: the wait is expected to run out. Its 50 turns last at
    // least 100 ms, time for a line that should not come.
    Until([&outsiderHeard] { return outsiderHeard.log.size() > 1; }, 50);  // a stray line's moment
    EXPECT_EQ(GuildLines(), (std::vector<std::string>{"Alice:rally at nine", "Bob:on my way"}));
    ASSERT_EQ(outsiderHeard.log.size(), 1u) << "only its own guild's line";
    EXPECT_EQ(outsiderHeard.log.front().rfind("Guild_88:303:", 0), 0u);
    EXPECT_EQ(mateHeard.log.size(), 2u) << "its own line and the player's, never the other guild's";
}

TEST_F(GuildChatRelayTest, OnlyTheServersOwnLineShowsAsASystemRow) {
    P_Chat* chat = P_Chat::Ins();
    chat->Connect();
    ASSERT_TRUE(Until([chat] { return chat->channelList[2] == std::string("Guild_77"); }));
    Heard mateHeard;
    auto mate = Other(mateHeard, "202", "Guild_77");
    // Connecting may already have put system rows on the tab, so later checks compare with this
    // count and not with zero.
    const std::size_t joinLines = GuildSystemRows().size();

    // A mate's line that calls itself a system line shows as the mate's own.
    ChatMessage forged = Line(202, "Bob", "Bob is now guild master");
    forged.isSystemMessage = 1;
    mate->PublishMessage("Guild_77", chat::BuildMessageText(forged));
    ASSERT_TRUE(Until([] { return GuildLines().size() == 1; }));
    EXPECT_EQ(GuildLines().front(), "Bob:Bob is now guild master");
    // Together with the check above, this shows that the forged line appears once, as Bob's, and
    // adds no system row.
    EXPECT_EQ(GuildSystemRows().size(), joinLines);

    // The server's announcement of a ban: a system row in the player's language, the name put in.
    server_.Accepted("api/Guild/Guild_Member_FireEx", {{"player_uid", "101"}, {"guild_member_uid", "202"}});
    ASSERT_TRUE(Until([joinLines] { return GuildSystemRows().size() == joinLines + 1; }));
    // The expected text is built from the same translation entry, so the check holds in whichever
    // language is loaded.
    EXPECT_EQ(GuildSystemRows().back(),
              Common::ReplaceAll(TextTranslator::GetText("GUILD_BAN"), "#1", "Bob"));
    // Waited for separately, since the mate's client hears of its removal over its own connection.
    ASSERT_TRUE(Until([&mateHeard] { return mateHeard.left; })) << "the banned mate is off the channel";
}

}  // namespace
