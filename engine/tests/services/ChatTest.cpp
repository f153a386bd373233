/*
 * Runs chat clients against one in-process service and compares what their listeners hear with
 * expected lines of text. Each listener turns its callbacks into strings in a log, and Take()
 * empties that log between steps, so an expected list covers what came since the last Take(). A
 * request is made on the client, and its callbacks are expected once Service() runs, for one
 * client directly or for all of them through Frame(). Order matters throughout: a Frame() or
 * Take() moved or left out shifts lines from one expectation into another.
 */
#include "engine/services/LocalChat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/ChatFrame.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// The separator goes in front of every part but the first, so {"a", "b"} gives "a,b" and an empty
// list gives "". Commas inside a part are not escaped.
std::string Join(const std::vector<std::string>& parts, const char* sep = ",") {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i ? sep : "") + parts[i];
    }
    return out;
}

// Writes every callback as one readable line.
class RecordingListener : public ChatListener {
  public:
    // The level is dropped, so tests can look for the "debug:" prefix without depending on
    // severity.
    void DebugReturn(ChatDebugLevel, const std::string& message) override {
        log.push_back("debug:" + message);
    }
    void OnDisconnected() override { log.push_back("disconnected"); }
    void OnConnected() override { log.push_back("connected"); }
    void OnChatStateChange(ChatState state) override {
        log.push_back(std::string("state:") + ChatStateName(state));
    }
    // Senders and messages are parallel lists, paired by index. One callback makes one line
    // however many messages it carries, which lets a test tell a single delivery of two messages,
    // "messages:World_1:100=one,100=two", from two deliveries of one.
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        std::vector<std::string> pairs;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            pairs.push_back(senders[i] + "=" + messages[i]);
        }
        log.push_back("messages:" + channel + ":" + Join(pairs));
    }
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channel) override {
        log.push_back("private:" + sender + ":" + message + ":" + channel);
    }
    // Each result belongs to the channel at the same index, so {"AL", "World_1"} with both
    // accepted reads "subscribed:AL=ok,World_1=ok".
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            parts.push_back(channels[i] + (results[i] ? "=ok" : "=no"));
        }
        log.push_back("subscribed:" + Join(parts));
    }
    void OnUnsubscribed(const std::vector<std::string>& channels) override {
        log.push_back("unsubscribed:" + Join(channels));
    }
    // The text is added only when the update carries one: status 6 without a message reads
    // "status:200:6", status 3 with "brb" reads "status:200:3:brb".
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                        const std::string& message) override {
        log.push_back("status:" + user + ":" + std::to_string(status) + (gotMessage ? ":" + message : ""));
    }
    void OnUserSubscribed(const std::string& channel, const std::string& user) override {
        log.push_back("user+:" + channel + ":" + user);
    }
    void OnUserUnsubscribed(const std::string& channel, const std::string& user) override {
        log.push_back("user-:" + channel + ":" + user);
    }

    // Hands over the lines gathered so far and leaves the log empty, since the swap trades it for
    // a new list. Forgetting a call leaves older lines in the next comparison.
    Log Take() {
        Log taken;
        taken.swap(log);
        return taken;
    }
    // Open to the tests, so they can check for silence or count lines without emptying it.
    Log log;
};

// Members are destroyed in reverse order, so the client goes before the listener it was created
// with. Swapping the two would leave the client with a destroyed listener during its own
// destruction.
struct User {
    RecordingListener listener;
    std::unique_ptr<ChatClient> client;
};

// GoogleTest builds a new fixture for every test, so users, channels and server settings do not
// carry over. Users held in a test's local variables are destroyed before the fixture and its
// service.
class ChatTest : public ::testing::Test {
  protected:
    // The user lives on the heap because the client is given its listener by reference: the owning
    // pointer may move, for example into a vector, while the listener keeps its address.
    std::unique_ptr<User> Make() {
        auto user = std::make_unique<User>();
        user->client = service.CreateClient(user->listener);
        return user;
    }
    // Connected and past the connection callbacks.
    std::unique_ptr<User> Online(const std::string& id) {
        // One Service() is enough to connect unless the server was told to take more. The final
        // Take() drops the connection lines, so a test starts with an empty log. The checks are
        // EXPECT because ASSERT needs a function returning void.
        auto user = Make();
        EXPECT_TRUE(user->client->Connect("app", "1.0", ChatAuthValues{id}));
        user->client->Service();
        EXPECT_EQ(user->client->State(), ChatState::Connected);
        user->listener.Take();
        return user;
    }
    // One step for all clients at once; tests that care about a single client's timing call its
    // Service() instead.
    void Frame() { service.ServiceAll(); }

    LocalChatService service;
};

// State() already answers Connecting right after Connect(), yet the listener hears of that state
// only from Service(), together with the steps that follow it.
TEST_F(ChatTest, ConnectGoesThroughItsStatesInsideService) {
    auto a = Make();
    EXPECT_EQ(a->client->State(), ChatState::Uninitialized);
    ASSERT_TRUE(a->client->Connect("app", "1.0", ChatAuthValues{"100"}));
    EXPECT_EQ(a->client->State(), ChatState::Connecting);
    EXPECT_FALSE(a->client->CanChat());
    EXPECT_TRUE(a->listener.log.empty());  // nothing happens outside Service()
    a->client->Service();
    EXPECT_EQ(a->listener.Take(), (Log{"state:Connecting", "state:Connected", "connected"}));
    EXPECT_TRUE(a->client->CanChat());
    EXPECT_EQ(a->client->UserId(), "100");
    ASSERT_NE(service.Server().FindUser("100"), nullptr);
    EXPECT_EQ(service.Server().FindUser("100")->appVersion, "1.0");
}

// With the count at 3, two services leave the client Connecting and the third completes it. The
// count returns to 1 before the refusal, so the second client gets its answer at its first
// Service().
TEST_F(ChatTest, ConnectionCanTakeSeveralServicesOrBeRefused) {
    service.Server().SetConnectServices(3);
    auto a = Make();
    a->client->Connect("app", "1.0", ChatAuthValues{"100"});
    a->client->Service();
    a->client->Service();
    EXPECT_EQ(a->client->State(), ChatState::Connecting);
    a->client->Service();
    EXPECT_EQ(a->client->State(), ChatState::Connected);

    service.Server().SetConnectServices(1);
    service.Server().SetRefuseConnections(true);
    auto b = Make();
    b->client->Connect("app", "1.0", ChatAuthValues{"200"});
    b->client->Service();
    EXPECT_EQ(b->listener.Take(), (Log{"state:Connecting", "state:Disconnected", "disconnected"}));
    EXPECT_EQ(b->client->DisconnectedCause(), ChatDisconnectCause::ServerRefused);
}

// A missing user id fails in Connect() itself: the state stays Uninitialized and the single line
// heard is the debug report.
TEST_F(ChatTest, ConnectWithoutUserIdIsRefused) {
    auto a = Make();
    EXPECT_FALSE(a->client->Connect("app", "1.0", ChatAuthValues{}));
    a->client->Service();
    ASSERT_EQ(a->listener.log.size(), 1u);
    // Searching from position 0 and expecting 0 is a prefix test, so the wording of the report
    // stays free.
    EXPECT_EQ(a->listener.log[0].rfind("debug:", 0), 0u);
    EXPECT_EQ(a->client->State(), ChatState::Uninitialized);
}

// The client is Connecting, not yet connected, when the five requests are made. Each returns false
// and leaves one report for the next Service().
TEST_F(ChatTest, RequestsBeforeTheConnectionAreRefusedAndReported) {
    auto a = Make();
    a->client->Connect("app", "1.0", ChatAuthValues{"100"});
    EXPECT_FALSE(a->client->Subscribe({"World_1"}));
    EXPECT_FALSE(a->client->PublishMessage("World_1", "x"));
    EXPECT_FALSE(a->client->SendPrivateMessage("200", "x"));
    EXPECT_FALSE(a->client->AddFriends({"200"}));
    EXPECT_FALSE(a->client->SetOnlineStatus(ChatUserStatus::Online));
    a->client->Service();
    // That Service() also completes the connection and logs its lines, so only those with the
    // debug prefix are counted.
    int debug = 0;
    for (const auto& line : a->listener.log) {
        debug += line.rfind("debug:", 0) == 0;
    }
    EXPECT_EQ(debug, 5);
    // The refused subscription was dropped, not kept back until the connection stood.
    EXPECT_TRUE(service.Server().Subscribers("World_1").empty());
}

TEST_F(ChatTest, PublishReachesEverySubscriberIncludingThePublisherAndIsStored) {
    auto a = Online("100");
    auto b = Online("200");
    a->client->Subscribe({"AL", "World_1"});
    b->client->Subscribe({"World_1"});
    Frame();
    // The earlier subscriber hears of the later one; the newcomer gets its own confirmation and no
    // line about who was already there.
    EXPECT_EQ(a->listener.Take(), (Log{"subscribed:AL=ok,World_1=ok", "user+:World_1:200"}));
    EXPECT_EQ(b->listener.Take(), (Log{"subscribed:World_1=ok"}));

    ASSERT_TRUE(a->client->PublishMessage("World_1", "{\"chatSend\":[1]}"));
    EXPECT_TRUE(b->listener.log.empty());
    Frame();
    EXPECT_EQ(a->listener.Take(), (Log{"messages:World_1:100={\"chatSend\":[1]}"}));
    EXPECT_EQ(b->listener.Take(), (Log{"messages:World_1:100={\"chatSend\":[1]}"}));

    const ChatChannel* stored = b->client->FindChannel("World_1");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->MessageCount(), 1u);
    EXPECT_EQ(stored->senders.back(), "100");
    // Channels are stored per client: the other user's "AL" is not found here, and publishing to
    // it is refused.
    EXPECT_EQ(b->client->FindChannel("AL"), nullptr);
    EXPECT_FALSE(b->client->PublishMessage("AL", "not subscribed"));
}

TEST_F(ChatTest, MessagesArrivingBetweenTwoServicesComeAsOneDelivery) {
    auto a = Online("100");
    auto b = Online("200");
    a->client->Subscribe({"World_1"});
    b->client->Subscribe({"World_1"});
    Frame();
    b->listener.Take();
    a->client->PublishMessage("World_1", "one");
    a->client->PublishMessage("World_1", "two");
    a->client->PublishMessage("World_1", "three");
    // Servicing the receiver alone is enough, so the publisher needs no Service() for its messages
    // to reach the server.
    b->client->Service();
    EXPECT_EQ(b->listener.Take(), (Log{"messages:World_1:100=one,100=two,100=three"}));
    EXPECT_EQ(b->client->FindChannel("World_1")->messages.back(), "three");
}

TEST_F(ChatTest, SubscribingSendsTheRequestedHistory) {
    auto a = Online("100");
    a->client->Subscribe({"Guild_12"});
    Frame();
    for (const char* text : {"m1", "m2", "m3", "m4"}) {
        a->client->PublishMessage("Guild_12", text);
    }
    Frame();
    struct Case {
        int history;
        Log expected;
    };
    // The number asks for that many of the newest messages, delivered oldest first: 2 of the four
    // gives m3 and m4. Zero asks for none, so no messages line follows; -1 asks for all, and 10
    // gives the four there are.
    const Case cases[] = {
        {0, {"subscribed:Guild_12=ok"}},
        {2, {"subscribed:Guild_12=ok", "messages:Guild_12:100=m3,100=m4"}},
        {-1, {"subscribed:Guild_12=ok", "messages:Guild_12:100=m1,100=m2,100=m3,100=m4"}},
        {10, {"subscribed:Guild_12=ok", "messages:Guild_12:100=m1,100=m2,100=m3,100=m4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        // The user of the previous pass was destroyed with its scope, so each case subscribes with
        // a fresh client.
        auto b = Online("200");
        b->client->Subscribe({"Guild_12"}, c.history);
        b->client->Service();
        EXPECT_EQ(b->listener.Take(), c.expected);
    }
}

TEST_F(ChatTest, ServerKeepsOnlyTheNewestMessagesForHistory) {
    service.Server().SetHistoryLimit(2);
    auto a = Online("100");
    a->client->Subscribe({"World_1"});
    Frame();
    for (const char* text : {"m1", "m2", "m3"}) {
        a->client->PublishMessage("World_1", text);
    }
    // Read with no Frame() after publishing: the server stores a message when it is published.
    // With a limit of 2, m1 has given way and m2 is the oldest left.
    const auto kept = service.Server().History("World_1");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].message, "m2");
}

TEST_F(ChatTest, PrivateMessageReachesTheTargetAndIsEchoedToTheSender) {
    auto a = Online("100");
    auto b = Online("200");
    ASSERT_TRUE(a->client->SendPrivateMessage("200", "hi"));
    Frame();
    // Both sides hear the same line, with the channel named sender first, "100:200".
    EXPECT_EQ(a->listener.Take(), (Log{"private:100:hi:100:200"}));
    EXPECT_EQ(b->listener.Take(), (Log{"private:100:hi:100:200"}));
    // Each side finds the conversation under the other's id: the receiver under "100", the sender
    // under "200".
    ASSERT_NE(b->client->FindPrivateChannel("100"), nullptr);
    EXPECT_EQ(b->client->FindPrivateChannel("100")->messages.back(), "hi");
    ASSERT_NE(a->client->FindPrivateChannel("200"), nullptr);

    // A target that is not connected misses it; the sender still gets its echo.
    a->client->SendPrivateMessage("300", "anyone?");
    Frame();
    EXPECT_EQ(a->listener.Take(), (Log{"private:100:anyone?:100:300"}));
    EXPECT_TRUE(b->listener.log.empty());
}

// A peer writing from ever new names grows nothing past the bound: the conversation quiet longest goes.
TEST_F(ChatTest, PrivateConversationsAreKeptUpToTheirBound) {
    auto target = Online("100");
    std::vector<std::unique_ptr<User>> writers;
    // Ten conversations too many means ten must go. Writer 1000 speaks again after 1015, so the
    // quietest are 1001 to 1010.
    const std::size_t count = kPrivateChannelLimit + 10;
    for (std::size_t i = 0; i < count; ++i) {
        writers.push_back(Online(std::to_string(1000 + i)));
        writers.back()->client->SendPrivateMessage("100", "hi");
        // A frame per writer delivers the messages one by one, which settles the order in which
        // the conversations last spoke.
        Frame();
        if (i == 15) {  // the first conversation speaks again: the ten after it are the quietest now
            writers.front()->client->SendPrivateMessage("100", "again");
            Frame();
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
        kept += target->client->FindPrivateChannel(std::to_string(1000 + i)) != nullptr;
    // Equality also catches a client that discards more than it has to.
    EXPECT_EQ(kept, kPrivateChannelLimit);
    EXPECT_NE(target->client->FindPrivateChannel("1000"), nullptr) << "spoke late enough to stay";
    EXPECT_EQ(target->client->FindPrivateChannel("1001"), nullptr);
    EXPECT_NE(target->client->FindPrivateChannel(std::to_string(1000 + count - 1)), nullptr);
}

// Peers that send the longest messages without end grow no conversation past its bytes: each keeps
// its newest messages within the bound, the newest always.
TEST_F(ChatTest, PrivateConversationsKeepTheirBytesWithinTheirBound) {
    auto target = Online("100");
    std::vector<std::unique_ptr<User>> writers;
    // Exactly as many writers as conversations are kept, so none is pushed out and every lookup
    // below must succeed.
    for (std::size_t i = 0; i < kPrivateChannelLimit; ++i)
        writers.push_back(Online(std::to_string(2000 + i)));
    // Two bytes are left for the number added to each message: with "10" or "11" it is exactly
    // kChatMessageLimit long.
    const std::string longest(kChatMessageLimit - 2, 'x');
    constexpr int kEach = 12;
    for (int n = 0; n < kEach; ++n) {
        for (auto& writer : writers)
            writer->client->SendPrivateMessage("100", longest + std::to_string(n));
        Frame();
    }
    std::size_t held = 0;
    for (std::size_t i = 0; i < kPrivateChannelLimit; ++i) {
        const ChatChannel* channel = target->client->FindPrivateChannel(std::to_string(2000 + i));
        ASSERT_NE(channel, nullptr);
        std::size_t bytes = 0;
        for (std::size_t m = 0; m < channel->messages.size(); ++m)
            bytes += channel->messages[m].size() + channel->senders[m].size();
        // The channel's own byte count must match a recount of what it holds, sender names
        // included; a count that drifted would trim too early or too late.
        EXPECT_EQ(bytes, channel->bytes);
        EXPECT_LE(bytes, kChatChannelByteLimit);
        EXPECT_EQ(channel->messages.back(), longest + std::to_string(kEach - 1)) << "the newest stays";
        held += bytes;
    }
    EXPECT_LE(held, kPrivateChannelLimit * kChatChannelByteLimit);
}

TEST_F(ChatTest, TheServicesOwnLinesAreMarkedAndNoUsersAre) {
    auto a = Online("100");
    a->client->Subscribe({"Guild_12"});
    Frame();
    a->listener.Take();
    a->client->PublishMessage("Guild_12", "mine");
    service.Server().PublishSystemLine("Guild_12", "the server's");
    Frame();
    const ChatChannel* stored = a->client->FindChannel("Guild_12");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->MessageCount(), 2u);
    // The marks run parallel to the messages: the user's line is false, the server's is true. The
    // server's line also has an empty sender, an id Connect() refuses to users.
    EXPECT_EQ(stored->systemLines, (std::vector<bool>{false, true}));
    EXPECT_EQ(stored->senders.back(), "");
}

TEST_F(ChatTest, FriendsHearStatusChangesConnectionsAndDisconnections) {
    auto a = Online("100");
    auto b = Online("200");
    a->client->AddFriends({"200", "300"});
    Frame();
    EXPECT_EQ(a->listener.Take(), (Log{"status:200:2"}));  // 300 is offline: no report

    b->client->SetOnlineStatus(ChatUserStatus::Playing);
    b->client->SetOnlineStatus(ChatUserStatus::Away, std::string("brb"));
    auto c = Online("300");
    Frame();
    // Two changes made before one frame arrive as two lines in order, not merged into the latest
    // as a single update.
    EXPECT_EQ(a->listener.Take(), (Log{"status:200:6", "status:200:3:brb", "status:300:2"}));
    EXPECT_TRUE(b->listener.log.empty());  // status goes to friends, not to oneself

    b->client->SetOnlineStatus(ChatUserStatus::Invisible);
    c.reset();  // a client dropped without disconnecting goes offline too
    Frame();
    // Invisible reaches friends as 0, the same number as going offline, so they cannot tell the
    // two apart.
    EXPECT_EQ(a->listener.Take(), (Log{"status:200:0", "status:300:0"}));

    // Removal comes before the status change, so the friend's return to Online must leave no line.
    a->client->RemoveFriends({"200"});
    b->client->SetOnlineStatus(ChatUserStatus::Online);
    Frame();
    EXPECT_TRUE(a->listener.log.empty());
}

TEST_F(ChatTest, UnsubscribeConfirmsAndOthersSeeUsersComeAndGo) {
    auto a = Online("100");
    auto b = Online("200");
    a->client->Subscribe({"Guild_12"});
    Frame();
    b->client->Subscribe({"Guild_12"});
    Frame();
    EXPECT_EQ(a->listener.Take(), (Log{"subscribed:Guild_12=ok", "user+:Guild_12:200"}));
    b->client->Unsubscribe({"Guild_12"});
    Frame();
    // This log was not emptied after subscribing, so it holds both confirmations.
    EXPECT_EQ(b->listener.Take(), (Log{"subscribed:Guild_12=ok", "unsubscribed:Guild_12"}));
    EXPECT_EQ(a->listener.Take(), (Log{"user-:Guild_12:200"}));
    EXPECT_EQ(b->client->FindChannel("Guild_12"), nullptr);
    EXPECT_EQ(service.Server().Subscribers("Guild_12"), (std::vector<std::string>{"100"}));
}

TEST_F(ChatTest, ForcedDisconnectReachesTheClientAtItsNextService) {
    auto a = Online("100");
    auto b = Online("200");
    b->client->AddFriends({"100"});
    a->client->Subscribe({"World_1"});
    Frame();
    a->listener.Take();
    b->listener.Take();
    // The server acts at once, while the client learns of it at its next Service(). In between,
    // State() still answers Connected but a publish already returns false.
    ASSERT_TRUE(service.Server().ForceDisconnect("100"));
    EXPECT_EQ(a->client->State(), ChatState::Connected);  // not known before Service()
    EXPECT_FALSE(a->client->PublishMessage("World_1", "lost"));
    Frame();
    // The log is copied out because the debug line is matched by prefix only, so the three lines
    // are checked one by one.
    const Log log = a->listener.Take();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "state:Disconnected");
    EXPECT_EQ(log[1], "disconnected");
    EXPECT_EQ(log[2].rfind("debug:", 0), 0u);  // the publish the server no longer took
    EXPECT_EQ(a->client->DisconnectedCause(), ChatDisconnectCause::DisconnectByServerLogic);
    EXPECT_EQ(b->listener.Take(), (Log{"status:100:0"}));
    EXPECT_TRUE(service.Server().Subscribers("World_1").empty());

    // A fresh connection works again.
    ASSERT_TRUE(a->client->Connect("app", "1.0", ChatAuthValues{"100"}));
    Frame();
    EXPECT_TRUE(a->client->CanChat());
    // The friend did not add the user again: the friendship outlasts the disconnection, and the
    // reconnect is reported like a first arrival.
    EXPECT_EQ(b->listener.Take(), (Log{"status:100:2"}));
}

// A disconnect asked for by the client logs a Disconnecting step, which one forced by the server
// does not. The state changes at the call; the lines wait for Service().
TEST_F(ChatTest, ClientDisconnectPassesThroughDisconnecting) {
    auto a = Online("100");
    a->client->Disconnect();
    EXPECT_EQ(a->client->State(), ChatState::Disconnecting);
    a->client->Service();
    EXPECT_EQ(a->listener.Take(), (Log{"state:Disconnecting", "state:Disconnected", "disconnected"}));
    EXPECT_EQ(a->client->DisconnectedCause(), ChatDisconnectCause::DisconnectByClientLogic);
    EXPECT_EQ(service.Server().FindUser("100"), nullptr);
}

// The newer connection wins. The older client hears of it at its own Service() and can tell the
// reason from DuplicateUserId.
TEST_F(ChatTest, SameUserConnectingAgainReplacesTheOlderConnection) {
    auto first = Online("100");
    auto second = Online("100");
    first->client->Service();
    EXPECT_EQ(first->listener.Take(), (Log{"state:Disconnected", "disconnected"}));
    EXPECT_EQ(first->client->DisconnectedCause(), ChatDisconnectCause::DuplicateUserId);
    EXPECT_TRUE(second->client->CanChat());
}

TEST_F(ChatTest, ReplyToARequestMadeInsideACallbackComesAtTheNextService) {
    // The usual listener subscribes from its connected callback.
    struct SubscribeOnConnect : RecordingListener {
        // Filled in after creation, because the client needs the listener first. It must be set
        // before the Service() that connects, where OnConnected() uses it.
        ChatClient* client = nullptr;
        void OnConnected() override {
            // The base call keeps the "connected" line in the log, which the first comparison
            // expects.
            RecordingListener::OnConnected();
            client->Subscribe({"AL", "World_1"});
            client->SetOnlineStatus(ChatUserStatus::Online);
        }
    } listener;
    auto client = service.CreateClient(listener);
    listener.client = client.get();
    client->Connect("app", "1.0", ChatAuthValues{"100"});
    client->Service();
    EXPECT_EQ(listener.Take(), (Log{"state:Connecting", "state:Connected", "connected"}));
    // The subscription was requested while the first Service() was still running its callbacks, so
    // its confirmation is left for this one.
    client->Service();
    EXPECT_EQ(listener.Take(), (Log{"subscribed:AL=ok,World_1=ok"}));
}

// This limit belongs to the client's stored copy, unlike the server's history limit. All three
// messages are published before one frame, so the oldest must go even when they arrive together.
TEST_F(ChatTest, StoredChannelKeepsItsMessageLimit) {
    auto a = Online("100");
    a->client->SetMessageLimit(2);
    a->client->Subscribe({"World_1"});
    Frame();
    for (const char* text : {"m1", "m2", "m3"}) {
        a->client->PublishMessage("World_1", text);
    }
    Frame();
    const ChatChannel* stored = a->client->FindChannel("World_1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->messages, (std::vector<std::string>{"m2", "m3"}));
    // Senders are trimmed along with messages; otherwise the two lists would no longer match by
    // index.
    EXPECT_EQ(stored->senders.size(), 2u);
}

}  // namespace
}  // namespace engine
