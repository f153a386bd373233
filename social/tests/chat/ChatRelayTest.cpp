// The development server's chat relay under real sockets: two network chat clients see each
// other's public and private messages in the order they were sent, and the relay keeps serving
// them past a client that sends an oversized frame or goes away in the middle of one.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/tests/DevServerProcess.h"
#include "engine/services/ChatFrame.h"
#include "engine/services/NetChat.h"

namespace {

struct Heard : engine::ChatListener {
    std::vector<std::string> log;  // "kind:channel:sender:text"
    bool connected = false;
    bool disconnected = false;
    void DebugReturn(engine::ChatDebugLevel, const std::string&) override {}
    void OnDisconnected() override { disconnected = true; }
    void OnConnected() override { connected = true; }
    void OnChatStateChange(engine::ChatState) override {}
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        for (std::size_t i = 0; i < messages.size(); ++i)
            log.push_back("pub:" + channel + ":" + senders[i] + ":" + messages[i]);
    }
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channel) override {
        log.push_back("priv:" + channel + ":" + sender + ":" + message);
    }
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>&) override {
        for (const auto& c : channels)
            log.push_back("sub:" + c);
    }
    void OnUnsubscribed(const std::vector<std::string>&) override {}
    void OnStatusUpdate(const std::string& user, int status, bool, const std::string&) override {
        log.push_back("status:" + user + ":" + std::to_string(status));
    }
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

// A socket that speaks to the relay byte by byte, as a broken client would.
int RawConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SendRaw(int fd, const std::string& bytes) {
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

class ChatRelayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GT(server_.chat_port(), 0) << "the server names its chat relay";
        relay_.port = server_.chat_port();
    }
    // Services both clients until `done` holds; real sockets, so it waits a little between turns.
    bool ServiceUntil(const std::function<bool()>& done) {
        for (int turn = 0; turn < 2000; ++turn) {
            for (auto* client : clients_)
                client->Service();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::unique_ptr<engine::NetChatClient> SignOn(Heard& heard, const std::string& user) {
        auto client = std::make_unique<engine::NetChatClient>(relay_, heard);
        engine::ChatAuthValues auth;
        auth.userId = user;
        EXPECT_TRUE(client->Connect("dev", "1.0", auth));
        clients_.push_back(client.get());
        EXPECT_TRUE(ServiceUntil([&heard] { return heard.connected; }));
        return client;
    }

    // "101" and "202" signed on and both told they are on `channel`.
    std::pair<std::unique_ptr<engine::NetChatClient>, std::unique_ptr<engine::NetChatClient>> TwoOn(
        Heard& heardA, Heard& heardB, const std::string& channel) {
        auto a = SignOn(heardA, "101");
        auto b = SignOn(heardB, "202");
        a->Subscribe({channel});
        b->Subscribe({channel});
        EXPECT_TRUE(
            ServiceUntil([&] { return heardA.Has("sub:" + channel) && heardB.Has("sub:" + channel); }));
        return {std::move(a), std::move(b)};
    }
    // A raw connection signed on as "303" and on "World_1"; -1 when the relay did not take it.
    int RawOnWorld() {
        const int raw = RawConnection(relay_.port);
        if (raw < 0)
            return raw;
        SendRaw(raw, engine::EncodeChatFrame(R"({"op":"connect","user":"303"})"));
        SendRaw(raw, engine::EncodeChatFrame(R"({"op":"subscribe","channels":["World_1"]})"));
        return raw;
    }

    boot_test::DevServerProcess server_;
    engine::ChatRelayAddress relay_;
    std::vector<engine::NetChatClient*> clients_;
};

TEST_F(ChatRelayTest, TwoClientsSeeEachOthersPublicAndPrivateMessages) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());

    EXPECT_TRUE(a->PublishMessage("World_1", "hello"));
    ASSERT_TRUE(ServiceUntil([&] { return heardB.Has("pub:World_1:101:hello"); }));
    EXPECT_TRUE(ServiceUntil([&] { return heardA.Has("pub:World_1:101:hello"); }))
        << "the sender hears its own";

    // A private message reaches its target and comes back to its sender, both named after the partner.
    EXPECT_TRUE(b->SendPrivateMessage("101", "psst"));
    ASSERT_TRUE(
        ServiceUntil([&] { return heardA.Has("priv:202:202:psst") && heardB.Has("priv:101:202:psst"); }));
    ASSERT_NE(a->FindPrivateChannel("202"), nullptr);
    EXPECT_EQ(a->FindPrivateChannel("202")->messages.back(), "psst");

    // Friends hear each other's status.
    a->AddFriends({"202"});
    ASSERT_TRUE(ServiceUntil([&] { return heardA.Has("status:202:2"); }));
    b->SetOnlineStatus(engine::ChatUserStatus::Playing);
    ASSERT_TRUE(ServiceUntil([&] { return heardA.Has("status:202:6"); }));
}

TEST_F(ChatRelayTest, MessagesArriveInTheOrderTheyWereSent) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "AL");
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> sent;
    for (int i = 0; i < 40; ++i) {
        sent.push_back("pub:AL:" + std::string(i % 2 ? "202" : "101") + ":" + std::to_string(i));
        (i % 2 ? b : a)->PublishMessage("AL", std::to_string(i));
        if (i % 7 == 0)
            b->Service();  // the two sides' requests interleave
    }
    ASSERT_TRUE(ServiceUntil([&] { return heardB.log.size() >= 41; }));
    std::vector<std::string> got(heardB.log.begin() + 1, heardB.log.end());
    // Each sender's messages keep their order; the relay's order is the same for every listener.
    std::vector<std::string> fromA, fromB;
    for (const auto& line : got)
        (line.starts_with("pub:AL:101") ? fromA : fromB).push_back(line);
    std::vector<std::string> sentA, sentB;
    for (const auto& line : sent)
        (line.starts_with("pub:AL:101") ? sentA : sentB).push_back(line);
    EXPECT_EQ(fromA, sentA);
    EXPECT_EQ(fromB, sentB);
    ASSERT_TRUE(ServiceUntil([&] { return heardA.log.size() >= 41; }));
    EXPECT_EQ(std::vector<std::string>(heardA.log.begin() + 1, heardA.log.end()), got);
}

TEST_F(ChatRelayTest, AnOversizedFrameCutsOnlyItsOwnConnection) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());

    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    // The header alone announces a body over the limit: the relay refuses it without waiting for it.
    const std::string header =
        engine::EncodeChatFrame(std::string(engine::kChatFrameLimit + 1, 'x')).substr(0, 4);
    SendRaw(raw, header + "{\"op\":\"publish\"");
    // The relay answers and then closes: the read ends.
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(raw, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(raw);
    EXPECT_NE(answer.find("\"cause\":\"refused\""), std::string::npos) << answer;

    EXPECT_TRUE(a->PublishMessage("World_1", "still here"));
    ASSERT_TRUE(ServiceUntil([&] { return heardB.Has("pub:World_1:101:still here"); }));
    EXPECT_FALSE(heardA.disconnected);
    EXPECT_FALSE(heardB.disconnected);
}

TEST_F(ChatRelayTest, AClientThatGoesAwayMidFrameIsDroppedAndTheOthersGoOn) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());
    b->AddFriends({"303"});

    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    ASSERT_TRUE(ServiceUntil([&] { return heardB.Has("status:303:2"); }));
    const std::string frame =
        engine::EncodeChatFrame(R"({"op":"publish","channel":"World_1","message":"cut"})");
    SendRaw(raw, frame.substr(0, frame.size() / 2));
    ::close(raw);

    // The half frame is never delivered; the friend hears the user went offline.
    ASSERT_TRUE(ServiceUntil([&] { return heardB.Has("status:303:0"); }));
    EXPECT_TRUE(a->PublishMessage("World_1", "after"));
    ASSERT_TRUE(ServiceUntil([&] { return heardB.Has("pub:World_1:101:after"); }));
    for (const auto& line : heardB.log)
        EXPECT_EQ(line.find("cut"), std::string::npos) << line;
}

TEST_F(ChatRelayTest, TheSameUserSigningOnAgainDropsTheOlderConnection) {
    Heard first, second;
    auto older = SignOn(first, "101");
    auto newer = SignOn(second, "101");
    ASSERT_TRUE(ServiceUntil([&] { return first.disconnected; }));
    EXPECT_EQ(older->DisconnectedCause(), engine::ChatDisconnectCause::DuplicateUserId);
    EXPECT_TRUE(newer->CanChat());
}

TEST(ChatFrameReader, SplitsFramesAndRefusesOversizedOnes) {
    struct Case {
        std::string bytes;
        std::vector<std::string> frames;
        bool tooLarge;
    };
    const std::string two = engine::EncodeChatFrame("ab") + engine::EncodeChatFrame("");
    const std::vector<Case> cases = {
        {engine::EncodeChatFrame("hello"), {"hello"}, false},
        {two, {"ab", ""}, false},
        {two.substr(0, 5), {}, false},  // a header and one byte: not yet a frame
        {std::string("\x00\x00\x00\x09", 4) + "{}", {}, false},
        {std::string("\x00\x00\x00\x0b", 4), {}, true},  // 11 over a limit of 10
        {engine::EncodeChatFrame("0123456789"), {"0123456789"}, false},
    };
    for (const Case& c : cases) {
        engine::ChatFrameReader reader(10);
        reader.Append(c.bytes.data(), c.bytes.size());
        std::vector<std::string> frames;
        std::string payload;
        engine::ChatFrameReader::Result result;
        while ((result = reader.Next(payload)) == engine::ChatFrameReader::Result::Frame)
            frames.push_back(payload);
        EXPECT_EQ(frames, c.frames) << testing::PrintToString(c.bytes);
        EXPECT_EQ(result == engine::ChatFrameReader::Result::TooLarge, c.tooLarge)
            << testing::PrintToString(c.bytes);
    }
}

}  // namespace
