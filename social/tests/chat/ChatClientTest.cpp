// The chat client and window on the in-process chat service: the message format, the channel
// slots and their lines, what a delivery shows, private conversations, and signing out.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/TextTranslator.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/ChatFrame.h"
#include "engine/services/testing/ServicesFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "social/chat/ChatManager.h"
#include "social/chat/ChatMessage.h"
#include "social/chat/P_Chat.h"
#include "social/chat/PrivateChatListCtr.h"

namespace {

// Another player on the same chat service, driven by the test.
struct Other : engine::ChatListener {
    // Filled in after the listener exists, because CreateClient takes the listener by reference.
    // The callbacks stay empty: the tests look at what reaches the signed-in player, not at what
    // this one receives.
    std::unique_ptr<engine::ChatClient> client;
    void DebugReturn(engine::ChatDebugLevel, const std::string&) override {}
    void OnDisconnected() override {}
    void OnConnected() override {}
    void OnChatStateChange(engine::ChatState) override {}
    void OnGetMessages(const std::string&, const std::vector<std::string>&,
                       const std::vector<std::string>&) override {}
    void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
    void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) override {}
    void OnUnsubscribed(const std::vector<std::string>&) override {}
    void OnStatusUpdate(const std::string&, int, bool, const std::string&) override {}
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
};

// Builds a message with a fixed send time, so that texts made from it can be compared whole.
// Fields not set here, such as unit_id, keep their defaults, and a receive uid of 0 names no
// receiver.
ChatMessage Message(int uid, const std::string& name, int type, const std::string& text, int receive = 0) {
    ChatMessage m;
    m.player_uid = uid;
    m.player_name = name;
    m.messageType = type;
    m.message = text;
    m.receive_uid = receive;
    m.chat_time = engine::DateTime(2027, 1, 2, 9, 30, 5);
    return m;
}

// Each test plays one signed-in player through the hooks of P_Chat and ChatManager, and adds
// further players as separate clients of the same service. Changing uid_, nickname_, guild_ or
// blocked_ in the middle of a test acts like an account change, a guild join or a new black-list
// entry.
class ChatClientTest : public engine::testing::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The hooks capture this and read the members at the time of the call, not now. That is
        // why a test may set guild_ or uid_ after SetUp and still be seen.
        ChatHooks& hooks = P_Chat::Hooks();
        hooks.playerUid = [this] { return uid_; };
        hooks.nickname = [this] { return nickname_; };
        hooks.guildUid = [this] { return guild_; };
        hooks.window = [] { return ChatManager::Ins(); };
        ChatWindowHooks& window = ChatManager::Hooks();
        window.playerUid = [this] { return uid_; };
        window.nickname = [this] { return nickname_; };
        window.mainUnit = [] { return std::pair<int, int>(105, 0); };
        window.hasGuild = [this] { return guild_.has_value(); };
        window.blackListed = [this](int uid) { return uid == blocked_; };
    }
    // The hooks point into this fixture, so they are emptied before it goes; otherwise the next
    // test could call into a destroyed object.
    void TearDown() override {
        P_Chat::Hooks() = {};
        ChatManager::Hooks() = {};
        ServicesFixture::TearDown();
    }
    // Connects and waits up to two seconds for slot 1, the world channel. Slot 2 may still be
    // empty on return, so a test that needs the guild channel waits for it itself. EXPECT is used
    // because an ASSERT cannot stand in a function that returns a value.
    P_Chat* Connected() {
        P_Chat* chat = P_Chat::Ins();
        chat->Connect();
        EXPECT_TRUE(RunUntil([chat] { return chat->channelList[1].has_value(); }, 2.0));
        return chat;
    }
    // Signs another user on and subscribes it to the given channels. The returned reference stays
    // good when more players are added, because the vector holds pointers and the objects
    // themselves do not move.
    Other& OtherPlayer(const std::string& user, const std::vector<std::string>& channels) {
        auto& other = others_.emplace_back(std::make_unique<Other>());
        other->client = engine::Services::Chat().CreateClient(*other);
        engine::ChatAuthValues auth;
        auth.userId = user;
        other->client->Connect("dev", "1.0", auth);
        // Subscribing waits until the client can chat; the two steps after it give the service
        // time to take the subscription in before the test publishes.
        EXPECT_TRUE(RunUntil([&other] { return other->client->CanChat(); }, 2.0));
        other->client->Subscribe(channels);
        Step(2);
        return *other;
    }

    int uid_ = 101;
    std::string nickname_ = "Alice";
    // None means the player is in no guild; the window's hasGuild hook is derived from it.
    std::optional<int> guild_;
    int blocked_ = 0;
    std::vector<std::unique_ptr<Other>> others_;
};

TEST(ChatMessageFormat, TheSenderWritesOneObjectInKeyOrderWithoutBlanks) {
    ChatMessage m = Message(101, "Alice", 1, "hi there");
    m.unit_id = 105;
    // The text is compared whole, so a changed key order or an added blank fails here. The two raw
    // literals join into one string. The blank inside "hi there" belongs to the message and stays;
    // the date is written month first, so 2 January reads 01/02/2027.
    EXPECT_EQ(
        chat::BuildMessageText(m),
        R"({"chatSend":[{"player_name":"Alice","player_uid":101,"receive_uid":0,"unit_id":105,"unit_link":0,)"
        R"("message":"hi there","messageType":1,"isSystemMessage":0,"chat_time":"01/02/2027 09:30:05"}]})");
    // The zero date of an announcement made before any typed message.
    ChatMessage announcement;
    // A default record has no time set, and its date must still be written in the same format,
    // with the year padded to four digits.
    EXPECT_NE(chat::BuildMessageText(announcement).find(R"("chat_time":"01/01/0001 00:00:00")"),
              std::string::npos);
}

TEST(ChatMessageFormat, AReceiverReadsTheLastObjectAndDropsWhatItCannotRead) {
    // Holds every field but player_uid, so that each case can put its own uid, a wrong one or none
    // in front of it.
    const std::string whole =
        R"("player_name":"Bob","receive_uid":0,"unit_id":7,"unit_link":1,"message":"yo","messageType":2,"isSystemMessage":0,"chat_time":"01/02/2027 10:00:00")";
    struct Case {
        std::string text;
        std::optional<int> uid;  // none: dropped
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"chatSend":[{"player_uid":202,)" + whole + "}]}", 202, "yo"},
        {R"({"chatSend":[{"player_uid":"202",)" + whole + "}]}", 202, "yo"},  // a number as text
        {R"({"chatSend":[{"player_uid":1,)" + whole + R"(},{"player_uid":2,)" + whole + "}]}", 2, "yo"},
        {R"({"chatSend":[{"player_uid":3,"player_name":"B","receive_uid":0,"unit_id":7,"unit_link":1,"message":"\uc548\ub155","messageType":1,"isSystemMessage":0,"chat_time":"01/02/2027 10:00:00"}]})",
         3, "\xec\x95\x88\xeb\x85\x95"},
        {R"({"chatSend":[]})", std::nullopt, ""},
        {R"({"other":[]})", std::nullopt, ""},
        {R"(["chatSend"])", std::nullopt, ""},
        {"not json", std::nullopt, ""},
        {R"({"chatSend":[{)" + whole + "}]}", std::nullopt, ""},                    // no player_uid
        {R"({"chatSend":[{"player_uid":"x1",)" + whole + "}]}", std::nullopt, ""},  // not a number
        {R"({"chatSend":[{"player_uid":1,)" + whole + R"(},{"player_uid":"bad",)" + whole + "}]}",
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto read = chat::ParseMessageText(c.text);
        // An ASSERT, because the lines below dereference the result.
        ASSERT_EQ(read.has_value(), c.uid.has_value()) << c.text;
        if (!read)
            continue;
        EXPECT_EQ(read->player_uid, *c.uid) << c.text;
        EXPECT_EQ(read->message, c.message) << c.text;
    }
    const auto bob = chat::ParseMessageText(R"({"chatSend":[{"player_uid":202,)" + whole + "}]}");
    EXPECT_EQ(bob->chat_time.ToString("HH:mm"), "10:00");
}

TEST_F(ChatClientTest, TheConnectionSignsOnAsTheSignedInPlayerAndJoinsItsChannels) {
    guild_ = 12;
    P_Chat* chat = Connected();
    // Connected() waited for the world slot only, so the guild's subscription gets its own wait.
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[2].has_value(); }, 2.0));
    EXPECT_EQ(chat->chatClient->UserId(), "101");
    EXPECT_EQ(chat->channelList[0], "AL");
    EXPECT_EQ(chat->channelList[1], "World_1");
    EXPECT_EQ(chat->channelList[2], "Guild_12");
    // The private slot has no channel to join and stays none, which is different from the empty
    // text of a channel that was left.
    EXPECT_FALSE(chat->channelList[3].has_value());
    // Asks the service's own record of the user as well, so the sign-on is checked from both ends.
    const auto* session = services().chat->Server().FindUser("101");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->appVersion, "1.0");
    EXPECT_EQ(session->status, engine::ChatUserStatus::Online);
}

// A member who signs in is connected before the start's data says which guild the player is in: the
// guild's channel is joined once it does, once a connection, and not again after the player left it.
TEST_F(ChatClientTest, AGuildKnownOnlyAfterTheConnectionIsJoinedOnceItIsKnown) {
    P_Chat* chat = Connected();
    // Gives the client several steps in which it could join a guild channel too early.
    Step(3);
    EXPECT_FALSE(chat->channelList[2].has_value()) << "no guild known yet";
    // From here the guildUid hook answers 12. Nothing else is called, so the client has to notice
    // the change by itself while it runs.
    guild_ = 12;
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[2].has_value(); }, 2.0));
    EXPECT_EQ(chat->channelList[2], "Guild_12");
    chat->GuildLeave();
    // A left channel leaves the empty text in its slot. A comparison with none would not match
    // here.
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[2] == std::string(); }, 2.0));
    // guild_ still says 12, so if knowing the guild were enough to join, these steps would join it
    // again.
    Step(5);
    EXPECT_EQ(chat->channelList[2], std::string()) << "a guild left is not joined again";
}

TEST_F(ChatClientTest, NoOneSignsOnBeforeSignInAndAnotherAccountGetsANewConnection) {
    uid_ = 0;
    P_Chat* chat = P_Chat::Ins();
    // With uid 0 no client may even be created, so the check is on the pointer and not on the
    // connection state.
    chat->ReconnectCheck();
    EXPECT_EQ(chat->chatClient, nullptr) << "uid 0 is no chat user";
    uid_ = 101;
    chat = Connected();
    chat->ReconnectCheck();
    Step();
    EXPECT_EQ(chat->chatClient->UserId(), "101");
    // Kept only to compare addresses: the same address after the next check means that the
    // connection was not replaced. It is not used again once the account changes.
    const engine::ChatClient* first = chat->chatClient.get();
    chat->ReconnectCheck();
    EXPECT_EQ(chat->chatClient.get(), first) << "connected as the signed-in player: kept";
    // The client is still connected as 101, so the check has to compare user ids and not just ask
    // whether there is a connection.
    uid_ = 303;
    chat->ReconnectCheck();
    ASSERT_TRUE(RunUntil([chat] { return chat->CanChat(); }, 2.0));
    EXPECT_EQ(chat->chatClient->UserId(), "303");
}

// Calls OnSubscribed directly, without the service, so each channel name can be tried with the
// guildJoined flag set by hand. The prefix of the name picks the slot: World_ goes to 1, Guild_ to
// 2 and AL to 0.
TEST_F(ChatClientTest, EachSubscriptionFillsItsSlotAndShowsItsLines) {
    struct Case {
        std::string channel;
        bool joined;
        std::size_t slot;
        int tab;
        std::vector<std::string> lines;  // the tab's system lines, in order
    };
    const std::vector<Case> cases = {
        {"World_7", false, 1, ChatTab::World, {"WORLD_CHANNEL_JOIN"}},
        {"Guild_12", false, 2, ChatTab::Guild, {"GUILD_CHANNEL_JOIN"}},
        {"Guild_12", true, 2, ChatTab::Guild, {"GUILD_CHANNEL_JOIN", "GUILD_JOIN2"}},
        {"AL", false, 0, 0, {}},
    };
    guild_ = 12;
    for (const Case& c : cases) {
        P_Chat* chat = P_Chat::Ins();
        ChatManager* window = ChatManager::Ins();
        // Clears the rows of the case before, so the lines compared below come from this
        // subscription alone.
        window->LogOut();
        // Set before the callback, which reads it: the same Guild_12 shows one line without the
        // flag and a second one, GUILD_JOIN2, with it.
        chat->guildJoined = c.joined;
        chat->OnSubscribed({c.channel}, {true});
        EXPECT_EQ(chat->channelList[c.slot], c.channel) << c.channel;
        // Tab 0 marks a channel without a tab of its own; for it only the slot is checked.
        if (c.tab == 0)
            continue;
        std::vector<std::string> lines;
        for (const ChatRow* row : window->Tab(c.tab).Shown())
            lines.push_back(row->text);
        EXPECT_EQ(lines, c.lines) << c.channel << " joined " << c.joined;
    }
    // Leaving makes a slot the empty text, not none.
    P_Chat* chat = P_Chat::Ins();
    chat->OnUnsubscribed({"Guild_12"});
    EXPECT_EQ(chat->channelList[2], std::string());
    EXPECT_TRUE(ChatManager::Ins()->guildRows.Shown().empty());
}

TEST_F(ChatClientTest, AFreshGuildJoinShowsTwoLinesUntilTheFirstMessageOnTheChannel) {
    guild_ = 12;
    P_Chat* chat = Connected();
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[2].has_value(); }, 2.0));
    // Marks the join as fresh. The flag is set at once, and it is the first message on the guild
    // channel that takes it away again.
    chat->GuildConnect(true);
    EXPECT_TRUE(chat->guildJoined);
    Other& mate = OtherPlayer("202", {"Guild_12"});
    mate.client->PublishMessage("Guild_12", chat::BuildMessageText(Message(202, "Bob", 2, "welcome")));
    // Waiting for the flag to fall also waits for the message, so the newest guild row can be read
    // right after.
    ASSERT_TRUE(RunUntil([chat] { return !chat->guildJoined; }, 2.0));
    const auto shown = ChatManager::Ins()->guildRows.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->message.message, "welcome");
}

TEST_F(ChatClientTest, ADeliveryShowsItsNewestMessageAndDropsImpostorsAndTheBlackListed) {
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    // Joining the world channel has already put system lines on this tab, so later counts are
    // taken relative to this number.
    const std::size_t joinLines = window->worldRows.Shown().size();
    Other& other = OtherPlayer("202", {"World_1"});
    // Published without a step in between, so that the three reach the client together in one
    // delivery. Only the newest of a delivery becomes a row.
    for (const char* text : {"one", "two", "three"}) {
        other.client->PublishMessage("World_1", chat::BuildMessageText(Message(202, "Bob", 1, text)));
    }
    ASSERT_TRUE(RunUntil([window, joinLines] { return window->worldRows.Shown().size() > joinLines; }, 2.0));
    // The wait above ends at the first new row; these steps let any second or third row turn up
    // before the exact count.
    Step(3);
    auto shown = window->worldRows.Shown();
    ASSERT_EQ(shown.size(), joinLines + 1) << "three together show one row";
    EXPECT_EQ(shown.back()->message.message, "three");
    EXPECT_EQ(window->systemBarText, "[FFBD37][Bob] [FFFFFF]three");

    // A message that names another player than the user who sent it, or a black-listed sender.
    other.client->PublishMessage("World_1", chat::BuildMessageText(Message(101, "Alice", 1, "fake")));
    // User 202 sent a text that names player 101. The sender's user id, given by the service, has
    // to match the uid in the text, so no row appears.
    Step(3);
    // Set only after the impostor's message, so that each of the two messages has one reason of
    // its own to be dropped.
    blocked_ = 202;
    other.client->PublishMessage("World_1", chat::BuildMessageText(Message(202, "Bob", 1, "blocked")));
    Step(3);
    EXPECT_EQ(window->worldRows.Shown().size(), joinLines + 1);
    (void)chat;
}

TEST_F(ChatClientTest, TheFiftyFirstRowReusesTheFirstAsTheNewest) {
    ChatManager* window = ChatManager::Ins();
    for (int i = 1; i <= 51; ++i)
        window->SystemMessage("line " + std::to_string(i), ChatTab::World);
    ASSERT_EQ(window->worldRows.rows.size(), 50u);
    std::vector<std::string> names;
    for (const ChatRow& row : window->worldRows.rows)
        names.push_back(row.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.front(), "11");
    EXPECT_EQ(names.back(), "60");
    EXPECT_EQ(window->worldRows.rows[0].name, "60") << "the row made first is reused";
    const auto shown = window->worldRows.Shown();
    EXPECT_EQ(shown.front()->text, "line 2");
    EXPECT_EQ(shown.back()->text, "line 51");
}

TEST_F(ChatClientTest, APrivateExchangeIsEchoedKeptAndMarked) {
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    // Joins no channel: private messages are addressed by user id, so being signed on is enough to
    // take part.
    Other& bob = OtherPlayer("202", {});
    Other& carol = OtherPlayer("303", {});
    (void)bob;
    window->PrivateConnect(202, "Bob");
    window->input = "hello bob";
    window->Send();
    // The player's own line enters the history when it comes back from the service, not when Send
    // returns, hence the wait.
    ASSERT_TRUE(RunUntil([window] { return !window->privateHistory.empty(); }, 2.0));
    EXPECT_EQ(window->privateHistory.back().receive_uid, 202);
    EXPECT_EQ(window->privateHistory.back().messageType, ChatTab::Private);
    ASSERT_FALSE(window->privateUser.empty());
    EXPECT_EQ(window->privateUser.back().player_uid, 202);
    EXPECT_FALSE(window->privateUser.back().newMessage);
    // The partner opened without an exchange is not known to be online: a line says so.
    const auto rows = window->privateRows.Shown();
    // The notice stands below the line because it comes with the sending; opening the conversation
    // does not write it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->message.message, "hello bob");
    EXPECT_EQ(rows[1]->text, "PRIVATE_NO_CONNECTED");

    // Another partner's message while Bob's conversation is open is kept, not shown, and marked.
    carol.client->SendPrivateMessage("101", chat::BuildMessageText(Message(303, "Carol", 4, "hi", 101)));
    // The newest partner is at the back of the list, so Carol moves behind Bob with her message
    // although his conversation stays open.
    ASSERT_TRUE(RunUntil([window] { return window->privateUser.back().player_uid == 303; }, 2.0));
    EXPECT_TRUE(window->privateUser.back().newMessage);
    EXPECT_TRUE(window->privateTabNew);
    for (const ChatRow* row : window->privateRows.Shown())
        EXPECT_NE(row->message.message, "hi");

    // A message carrying "room", or any private message while in a battle, adds nothing.
    const std::size_t kept = window->privateHistory.size();
    carol.client->SendPrivateMessage("101", R"({"room":1,"chatSend":[]})");
    Step(3);
    chat->inGame = true;
    carol.client->SendPrivateMessage("101", chat::BuildMessageText(Message(303, "Carol", 4, "later", 101)));
    Step(3);
    EXPECT_EQ(window->privateHistory.size(), kept);

    // A world message typed after the private one still carries the last partner.
    chat->inGame = false;
    window->ChannelTabClick(ChatTab::World);
    window->input = "to all";
    window->Send();
    // The kind follows the open tab, while the receiver is left over from the private line. On a
    // world message receive_uid therefore does not show that it is private.
    EXPECT_EQ(window->myMessage->receive_uid, 202);
    EXPECT_EQ(window->myMessage->messageType, ChatTab::World);
}

// Partners and their messages are bound as the tabs' rows are: a peer writing from ever new names or
// without end grows nothing past them, and the open conversation is never the one that goes.
TEST_F(ChatClientTest, PrivatePartnersAndTheirMessagesStayWithinTheirBounds) {
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    // Hands messages straight to the window, without the service. The sender id passed along
    // equals the uid in the text; if they differed, the message would be dropped as an impostor's.
    const auto from = [window](int uid, const std::string& text, int receive = 101) {
        window->ReceiveMessage(
            chat::BuildMessageText(Message(uid, "P" + std::to_string(uid), 4, text, receive)),
            std::to_string(uid), ChatTab::Private);
    };
    from(1000, "first");
    // Partner 1000 is made the oldest and the open one at once: by age it would be the first to
    // go, so its survival shows that the open conversation is spared.
    window->PrivateConnect(1000, "P1000");
    for (int uid = 1001; uid <= 1070; ++uid)
        from(uid, "hello");
    EXPECT_EQ(window->privateUser.size(), ChatManager::kPrivatePartnerLimit);
    EXPECT_EQ(window->privateUser.front().player_uid, 1000) << "the open partner stays";
    EXPECT_EQ(window->privateUser.back().player_uid, 1070);
    EXPECT_EQ(window->privateHistory.size(), ChatManager::kPrivatePartnerLimit);
    // The chat client keeps its own list of partners whose status it follows. It has to shrink
    // along with the window's list, or it would grow without end.
    EXPECT_EQ(chat->privateFriends.size(), ChatManager::kPrivatePartnerLimit);
    EXPECT_EQ(chat->privateFriends.back(), 1070);
    // The threshold follows from a limit of 50: uids 1000 to 1070 make 71 partners, so 21 go, and
    // with 1000 spared those are 1001 to 1021. Their messages must go with them.
    for (const ChatMessage& m : window->privateHistory)
        EXPECT_TRUE(m.player_uid == 1000 || m.player_uid > 1021)
            << m.player_uid << " was dropped with its partner";

    // One partner without end: its conversation keeps its newest 50, and opening it shows them.
    for (int i = 0; i < 70; ++i)
        from(1070, "line " + std::to_string(i));
    std::size_t kept = 0;
    for (const ChatMessage& m : window->privateHistory)
        kept += m.player_uid == 1070;
    EXPECT_EQ(kept, ChatManager::kPrivateMessageLimit);
    window->PrivateConnect(1070, "P1070");
    const auto rows = window->privateRows.Shown();
    ASSERT_EQ(rows.size(), ChatManager::kPrivateMessageLimit);
    EXPECT_EQ(rows.front()->message.message, "line 20");
    EXPECT_EQ(rows.back()->message.message, "line 69");

    // A message that names another partner as its receiver belongs to its sender's conversation.
    from(1069, "about 1070", 1070);
    // Opening the conversation again builds its rows from the history anew, so a message filed
    // under the wrong partner would show up now.
    window->PrivateConnect(1070, "P1070");
    for (const ChatRow* row : window->privateRows.Shown())
        EXPECT_NE(row->message.message, "about 1070");
}

// The private history is bound in bytes too: partners sending the longest messages grow it no
// further than its bound, and the newest message stays.
TEST_F(ChatClientTest, ThePrivateHistoryKeepsItsBytesWithinItsBound) {
    ChatManager* window = ChatManager::Ins();
    // The 512 bytes left free are room for the JSON around the text and for the digit added to it,
    // so the whole message stays within the chat service's limit.
    const std::string longest(engine::kChatMessageLimit - 512, 'x');
    // Ten rounds over exactly as many partners as are allowed: neither the partner limit nor the
    // 50 messages per partner is passed, so only the bound in bytes can drop anything.
    for (int n = 0; n < 10; ++n) {
        for (int uid = 2000; uid < 2000 + static_cast<int>(ChatManager::kPrivatePartnerLimit); ++uid) {
            window->ReceiveMessage(chat::BuildMessageText(Message(uid, "P" + std::to_string(uid), 4,
                                                                  longest + std::to_string(n), 101)),
                                   std::to_string(uid), ChatTab::Private);
        }
    }
    // Summed with the window's own HistoryBytes, the measure its limit is stated in.
    std::size_t bytes = 0;
    for (const ChatMessage& m : window->privateHistory)
        bytes += ChatManager::HistoryBytes(m);
    EXPECT_LE(bytes, ChatManager::kPrivateHistoryByteLimit);
    ASSERT_FALSE(window->privateHistory.empty());
    // The last message sent is round 9 of the highest uid, and it has to be the one at the back,
    // so trimming takes place at the old end.
    EXPECT_EQ(window->privateHistory.back().message, longest + "9");
    EXPECT_EQ(window->privateHistory.back().player_uid,
              2000 + static_cast<int>(ChatManager::kPrivatePartnerLimit) - 1);
}

// A line shows on the tab of the channel it came on, whatever kind its text names: a world post or a
// private message that calls itself a guild line is no guild row, nor is a line of "AL".
TEST_F(ChatClientTest, ALineShowsOnItsChannelsTabOnly) {
    guild_ = 12;
    P_Chat* chat = Connected();
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[2].has_value(); }, 2.0));
    ChatManager* window = ChatManager::Ins();
    // Leaves out system rows, because joining the guild channel has already written its own line
    // on this tab.
    auto guildTexts = [window] {
        std::vector<std::string> texts;
        for (const ChatRow* row : window->guildRows.Shown())
            if (!row->system)
                texts.push_back(row->message.message);
        return texts;
    };
    Other& bob = OtherPlayer("202", {"World_1", "AL"});
    bob.client->PublishMessage("World_1",
                               chat::BuildMessageText(Message(202, "Bob", ChatTab::Guild, "on world")));
    // Waits until the post is on the world tab. Without that, an empty guild tab could merely mean
    // that the message had not arrived yet.
    ASSERT_TRUE(RunUntil(
        [window] {
            const auto shown = window->worldRows.Shown();
            return !shown.empty() && shown.back()->message.message == "on world";
        },
        2.0));
    bob.client->SendPrivateMessage(
        "101", chat::BuildMessageText(Message(202, "Bob", ChatTab::Guild, "whisper", 101)));
    ASSERT_TRUE(RunUntil(
        [window] {
            return !window->privateHistory.empty() && window->privateHistory.back().message == "whisper";
        },
        2.0));
    bob.client->PublishMessage("AL", chat::BuildMessageText(Message(202, "Bob", ChatTab::Guild, "on AL")));
    // A line on AL shows on no tab that could be waited for, so a fixed number of steps gives it
    // time to arrive.
    Step(5);
    EXPECT_TRUE(guildTexts().empty()) << "no guild row from another channel";
    // A guild member's line on the guild's channel is a guild row.
    Other& mate = OtherPlayer("303", {"Guild_12"});
    // The reverse case: the text calls itself a world line, yet it came on the guild's channel and
    // so belongs on the guild tab.
    mate.client->PublishMessage("Guild_12",
                                chat::BuildMessageText(Message(303, "Mate", ChatTab::World, "guild")));
    ASSERT_TRUE(RunUntil([&guildTexts] { return guildTexts() == std::vector<std::string>{"guild"}; }, 2.0));
}

// A line the chat service does not take (no connection to the relay, no channel) is not swallowed:
// the player is told, and the typed line stays to be sent again.
TEST_F(ChatClientTest, ALineThatCannotBeSentIsToldAndKept) {
    std::vector<std::string> popups;
    // Replaces the window's popup with a recorder. TearDown empties the hooks again, so the
    // reference to the local list does not outlive the test.
    ChatManager::Hooks().popup = [&popups](const std::string& text) { popups.push_back(text); };
    ChatManager* window = ChatManager::Ins();
    P_Chat::Ins();  // never connected
    window->ChannelTabClick(ChatTab::World);
    const std::size_t rows = window->worldRows.Shown().size();
    window->input = "hello";
    window->Send();
    // Compares the whole list, so a second popup for the same line would fail as well.
    EXPECT_EQ(popups, std::vector<std::string>{TextTranslator::GetText("CHAT_SEND_FAIL")});
    EXPECT_EQ(window->input, "hello");
    EXPECT_EQ(window->worldRows.Shown().size(), rows);
    // Connected, the same line goes out and nothing is said.
    Connected();
    popups.clear();
    // Nothing is typed again: the text kept from the failed try is what goes out, and the emptied
    // input shows that it was taken this time.
    window->Send();
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(window->input.empty());
}

TEST_F(ChatClientTest, SigningOutLeavesTheChatAndTheNextAccountSeesNoneOfThePrivateHistory) {
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    Other& carol = OtherPlayer("303", {});
    carol.client->SendPrivateMessage("101", chat::BuildMessageText(Message(303, "Carol", 4, "secret", 101)));
    ASSERT_TRUE(RunUntil([window] { return !window->privateHistory.empty(); }, 2.0));
    // Opens the conversation so that there are rows on screen too; signing out has to clear them
    // as well as the history behind them.
    window->PrivateConnect(303, "Carol");
    ASSERT_FALSE(window->privateRows.Shown().empty());

    // Signing out takes both calls: P_Chat gives up the connection, and ChatManager drops the
    // history, the partners and the rows.
    chat->LogOut();
    window->LogOut();
    // Gives the service time to notice the leaving, and any late callback of the old client time
    // to write a line, before the checks below.
    Step(2);
    EXPECT_EQ(chat->chatClient, nullptr);
    EXPECT_EQ(services().chat->Server().FindUser("101"), nullptr) << "the old account left the service";
    EXPECT_TRUE(window->privateHistory.empty());
    EXPECT_TRUE(window->privateUser.empty());
    EXPECT_FALSE(window->privatePartner.has_value());
    EXPECT_TRUE(window->privateRows.Shown().empty());
    EXPECT_TRUE(window->worldRows.Shown().empty()) << "no disconnection line for the next account";

    uid_ = 404;
    nickname_ = "Dave";
    chat = Connected();
    EXPECT_EQ(chat->chatClient->UserId(), "404");
    // Opens the very partner the old account talked to, which is where a message left behind would
    // show.
    window->PrivateConnect(303, "Carol");
    EXPECT_TRUE(window->privateRows.Shown().empty());
    window->input = "hey";
    window->Send();
    // The record of outgoing messages is kept between sends, so after an account change it must be
    // filled with the new name and uid.
    EXPECT_EQ(window->myMessage->player_name, "Dave") << "the record is the new account's";
    EXPECT_EQ(window->myMessage->player_uid, 404);
}

TEST_F(ChatClientTest, StatusReportsReachPrivatePartnersAndGuildMembers) {
    // The 99 is a start value that the status report has to overwrite.
    std::map<int, int> members = {{202, 99}};
    // The return value tells the caller whether the uid is a guild member. The lookup uses find,
    // as operator[] would add an entry for each unknown uid and spoil the size check at the end.
    P_Chat::Hooks().guildMemberStatus = [&members](int uid, int status) {
        const auto it = members.find(uid);
        if (it == members.end())
            return false;
        it->second = status;
        return true;
    };
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    // Entered as offline, so that the Online read further down can only come from a status report.
    window->privateUser.emplace_back(303, "Carol", false, engine::ChatUserStatus::Offline);
    window->PrivateConnect(303, "Carol");
    chat->PrivateConnectCheck(303);
    chat->PrivateConnectCheck(303);
    EXPECT_EQ(chat->privateFriends, std::vector<int>{303}) << "registered once";
    // Emptied so that the comparison after AddFriend sees only what the guild member hook
    // supplied.
    chat->str_Friend.clear();
    P_Chat::Hooks().guildMemberUids = [] { return std::vector<int>{202}; };
    chat->AddFriend();
    EXPECT_EQ(chat->str_Friend, std::vector<std::string>{"202"});
    // Both sign on only after they were registered, so their coming online is a change that gets
    // reported to the player.
    OtherPlayer("202", {});
    OtherPlayer("303", {});
    ASSERT_TRUE(RunUntil(
        [&] { return members[202] == engine::ChatUserStatus::Online && window->partnerOnline; }, 2.0));
    EXPECT_EQ(window->privateUser.front().status, engine::ChatUserStatus::Online);
    // User ids arrive as text, and one that is no number has to be ignored without an error.
    chat->OnStatusUpdate("not a uid", 2, false, "");
    chat->OnStatusUpdate("404", 2, false, "");  // neither a partner nor a member: nothing changes
    EXPECT_EQ(members.size(), 1u);
}

TEST_F(ChatClientTest, TheChannelChangeTakesAWholeNumberAsTyped) {
    P_Chat* chat = Connected();
    ChatManager* window = ChatManager::Ins();
    // Refused input returns false and leaves the channel alone: both words and fractions fail, and
    // slot 1 still names World_1.
    EXPECT_FALSE(window->ChannelChangeConfirm("seven"));
    EXPECT_FALSE(window->ChannelChangeConfirm("7.5"));
    EXPECT_EQ(chat->channelList[1], "World_1");
    // The text is checked as a number but used as typed for the channel: 007 joins World_007 and
    // labels the selector ch.007, while the title shows the plain number, CH.7. World_7 and
    // World_007 are therefore two different channels.
    ASSERT_TRUE(window->ChannelChangeConfirm("007"));
    EXPECT_EQ(window->title, "CH.7");
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[1] == "World_007"; }, 2.0));
    const auto* session = services().chat->Server().FindUser("101");
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->channels.contains("World_1")) << "the old channel is left";
    EXPECT_EQ(window->channelSelectLabel, "ch.007");
}

TEST_F(ChatClientTest, TheStoredTextSizeChoosesTheMessageSize) {
    struct Case {
        std::optional<int> stored;
        int size;
    };
    // No stored value counts as 0 and gives 30; the stored 1 and 2 both give 45.
    for (const Case& c : {Case{std::nullopt, 30}, Case{0, 30}, Case{1, 45}, Case{2, 45}}) {
        // Removed before each case, so the one without a stored value does not read the value of a
        // case before it.
        engine::PlayerPrefs::DeleteKey("TEXT_SIZE");
        if (c.stored)
            engine::PlayerPrefs::SetInt("TEXT_SIZE", *c.stored);
        EXPECT_EQ(ChatManager::TextSize(), c.size);
    }
    engine::PlayerPrefs::DeleteKey("TEXT_SIZE");
}

}  // namespace

namespace {

// Each tab of the window stands its rows one under another in the order of their names, so the
// newest line is the lowest, also once the ring of rows has turned; they lay on one line before, and
// a tab of system lines only was never laid out again after its first lines.
TEST_F(ChatClientTest, EachTabStandsItsRowsOneUnderAnotherNewestLowest) {
    // The guild tab is among the cases, and the window asks its hasGuild hook about it.
    guild_ = 12;
    SceneManager* scenes = SceneManager::Ins();
    ChatManager* window = ChatManager::Ins();
    struct Case {
        int tab;
        const char* table;
    };
    const Case cases[] = {{ChatTab::World, "ScrollView_1/Table"},
                          {ChatTab::Private, "ScrollView_2/Table"},
                          {ChatTab::Guild, "ScrollView_3/Table"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        window->ChannelTabClick(c.tab);
        window->SystemMessage("line 0", c.tab);
        // Lets the first layout finish before the rest is added, so the later rows can only be
        // placed by a further layout.
        Step(3);
        // The first lines are laid out; the rest come later, past the fiftieth.
        for (int i = 1; i <= 52; ++i)
            window->SystemMessage("line " + std::to_string(i), c.tab);
        Step(3);
        engine::GameObject* table = engine::kit::Child(scenes->goChat.get(), c.table);
        ASSERT_NE(table, nullptr);
        std::vector<engine::Transform*> rows;
        for (engine::Transform* row : table->transform()->children())
            if (row->gameObject()->activeSelf())
                rows.push_back(row);
        ASSERT_EQ(rows.size(), 50u);
        // Sorted by name, which follows age; the order of the children need not do so once rows
        // are reused. Comparing names as text works because they all have two digits.
        std::sort(rows.begin(), rows.end(), [](engine::Transform* a, engine::Transform* b) {
            return a->gameObject()->name() < b->gameObject()->name();
        });
        for (size_t i = 1; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]->gameObject()->name());
            EXPECT_EQ(rows[i]->localPosition().x, rows[i - 1]->localPosition().x) << "in one column";
            // The y axis points up, so a row further down has the smaller y.
            EXPECT_LT(rows[i]->localPosition().y, rows[i - 1]->localPosition().y) << "below the row before";
        }
        auto* newest = engine::kit::Widget<engine::UILabel>(rows.back()->gameObject(), "System/Label");
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(newest->text(), "line 52");
    }
}

// The black-list panel closes at a tap on its background with the click (922001) on it, and at the
// back key; either way its back action goes with it.
TEST_F(ChatClientTest, TheBlackListClosesAtItsBackgroundWithAClickAndAtTheBackKey) {
    // The panel reads the server's time first.
    Define::Configure(boot_test::DevConfigPath());
    boot_test::DevServerProcess server;
    // A server that did not start has no port; without it the panel would never open, so the test
    // ends here.
    ASSERT_GT(server.port(), 0);
    Define::Ins().SetWebServerPath(server.base_url());
    // Replies are only handled when the HTTP client is polled, so it is polled each frame; without
    // this the request for the time would never finish.
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    SceneManager* scenes = SceneManager::Ins();
    ChatManager* window = ChatManager::Ins();
    // The panel is not part of the chat window but stands next to it, so the search starts at the
    // parent.
    engine::GameObject* center = scenes->goChat->transform()->parent()->gameObject();
    engine::GameObject* panel = engine::kit::Child(center, "BlackList");
    ASSERT_NE(panel, nullptr);
    const auto holdsClose = [scenes] {
        return std::any_of(scenes->BackButtonList.begin(), scenes->BackButtonList.end(),
                           [](const BackAction& a) { return a.name == "BlackListClose"; });
    };
    struct Case {
        bool background;  // false: the back key
        size_t clicks;
    };
    // The background tap plays one click, while the back key's action plays none. The second case
    // also shows that the panel opens again after it was closed.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.background);
        window->ShowBlackList();
        // Opening waits for the server's reply, so both the panel and its back action appear some
        // frames after the call.
        ASSERT_TRUE(StepUntil([&] { return panel->activeSelf() && holdsClose(); }));
        // Cleared once the panel is open, so that only sounds of the closing are counted.
        engine::AudioPlayLog::Ins().Clear();
        if (c.background) {
            engine::GameObject* background = engine::kit::Child(panel, "BackSprite");
            engine::UIEventListener::Get(background)->onClick(background);
        } else {
            // The back key runs the newest action on the list.
            ASSERT_FALSE(scenes->BackButtonList.empty());
            ASSERT_EQ(scenes->BackButtonList.back().name, "BlackListClose");
            scenes->BackButtonList.back().run(nullptr);
        }
        Step(2);
        EXPECT_FALSE(panel->activeSelf());
        // A back action left on the list would make the next press of the back key act on a panel
        // that is already closed.
        EXPECT_FALSE(holdsClose());
        EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("922001").size(), c.clicks);
    }
    // Drops open requests while the server still runs; it is a local object and ends only when the
    // test returns.
    engine::HttpClient::Ins().AbortAll();
    Define::shutdown();
}

TEST_F(ChatClientTest, ThePrivateListStandsItsPartnersInItsTableAndAChoiceLeavesTheWindowOpen) {
    SceneManager* scenes = SceneManager::Ins();
    ChatManager* window = ChatManager::Ins();
    // The fields are uid, name, new-message mark and status. The newest partner is last here but
    // first in the list on screen, so the rows read Dana, Cara, Bob.
    window->privateUser = {{202, "Bob", false, 2}, {303, "Cara", true, 6}, {404, "Dana", false, 2}};
    window->ChannelTabClick(ChatTab::Private);
    // On the private tab this button opens the list of partners.
    window->ChannelSelectClick();
    Step(2);
    engine::GameObject* chatWindow = scenes->goChat.get();
    engine::GameObject* list = engine::kit::Child(chatWindow, "PrivateChatList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->activeSelf());
    engine::GameObject* table = engine::kit::Child(list, "ScrollView/Table");
    ASSERT_NE(table, nullptr) << "the rows stand in the list's table";
    // Reads the table anew at each call, because closing a partner changes which rows are active.
    const auto rows = [table] {
        std::vector<engine::Transform*> shown;
        for (engine::Transform* row : table->transform()->children())
            if (row->gameObject()->activeSelf())
                shown.push_back(row);
        return shown;
    };
    ASSERT_EQ(rows().size(), 3u);
    for (size_t i = 1; i < rows().size(); ++i)
        EXPECT_LT(rows()[i]->localPosition().y, rows()[i - 1]->localPosition().y) << "row " << i;
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(rows()[0]->gameObject(), "Label")->text(), "Dana");
    // A row's close ends that partner with a click; the rows left close up.
    engine::AudioPlayLog::Ins().Clear();
    // The middle row is Cara's, so Dana and Bob remain, and Bob's row has to move up under Dana's.
    rows()[1]->gameObject()->GetComponent<PF_PrivateCtr>()->Click_Close();
    Step(2);
    EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("922001").size(), 1u);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_LT(rows()[1]->localPosition().y, rows()[0]->localPosition().y);
    EXPECT_EQ(window->privateUser.size(), 2u);
    // Choosing a partner opens the conversation with a click, hides the list and leaves the window up.
    rows()[0]->gameObject()->GetComponent<PF_PrivateCtr>()->Click_Row();
    Step(2);
    // The log was not cleared in between: one click from the close and one from this choice make
    // two.
    EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("922001").size(), 2u);
    ASSERT_TRUE(window->privatePartner.has_value());
    EXPECT_EQ(window->privatePartner->player_uid, 404);
    EXPECT_FALSE(list->activeSelf());
    // Choosing hides only the list. The window and its send button must stay active all the way up
    // the hierarchy, so that the player can write at once.
    EXPECT_TRUE(chatWindow->activeInHierarchy());
    EXPECT_TRUE(engine::kit::Child(chatWindow, "SendBox/buttonSend")->activeInHierarchy());
}

}  // namespace
