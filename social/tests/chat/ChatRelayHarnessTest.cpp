// The chat relay tried as hostile peers try a chat server: many clients at once, one peer's burst of
// small frames, a client that never reads, the largest message, file handles run out. Each case
// shows its bound or refusal and what the relay holds after it (the bytes it keeps for its clients,
// and this process's resident memory) on a "relay harness" line; the forged sign-on, the outsider
// on a guild's channel and the forged system line are ChatRelayTest's.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "social/tests/chat/RelayFixture.h"

namespace {

using relay_test::Clients;
using relay_test::Frame;
using relay_test::Heard;
using relay_test::RawConnection;
using relay_test::SendRaw;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

void Report(const char* name, const std::string& shown, const devserver::ChatRelayStats& after) {
    std::printf(
        "relay harness: %s: %s; after it the relay holds %zu bytes in and %zu out for %zu "
        "connections (at most %zu waiting for one); resident %ld kB\n",
        name, shown.c_str(), after.bufferedIn, after.bufferedOut, after.connections, after.peakOut,
        ResidentKb());
}

class ChatRelayHarness : public ::testing::Test {
  protected:
    std::unique_ptr<engine::NetChatClient> SignOn(Heard& heard, int uid, const char* channel = "World_1") {
        auto client = clients_.SignOn(heard, std::to_string(uid), relay_.SignIn(uid));
        EXPECT_TRUE(clients_.Until([&] { return client->CanChat(); }));
        client->Subscribe({channel});
        EXPECT_TRUE(clients_.Until([&] { return heard.Has(std::string("sub:") + channel); }));
        return client;
    }
    int RawSignOn(int uid, const char* channel) {
        const int raw = RawConnection(relay_.port);
        if (raw < 0)
            return raw;
        SendRaw(raw,
                Frame({{"op", "connect"}, {"user", std::to_string(uid)}, {"token", relay_.SignIn(uid)}}));
        SendRaw(raw, Frame({{"op", "subscribe"}, {"channels", {channel}}}));
        return raw;
    }
    // Until the relay has handled everything sent to it so far.
    devserver::ChatRelayStats Settled() {
        devserver::ChatRelayStats now = relay_.relay.Stats();
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const devserver::ChatRelayStats next = relay_.relay.Stats();
            if (next.turns == now.turns && next.bufferedOut == 0)
                return next;
            now = next;
        }
        return now;
    }

    relay_test::Relay relay_;
    Clients clients_{relay_.port};
};

TEST_F(ChatRelayHarness, TwoHundredClientsGetEveryMessageInOrder) {
    constexpr int kClients = 200;
    constexpr int kEach = 5;
    std::vector<Heard> heard(kClients);
    std::vector<std::unique_ptr<engine::NetChatClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(SignOn(heard[static_cast<std::size_t>(i)], 5000 + i, "AL"));
    ASSERT_FALSE(HasFailure());
    for (int round = 0; round < kEach; ++round) {
        for (int i = 0; i < kClients; ++i)
            clients[static_cast<std::size_t>(i)]->PublishMessage("AL", std::to_string(round));
    }
    const std::size_t expected = kClients * kEach + 1;  // and the subscription
    ASSERT_TRUE(clients_.Until(
        [&] {
            return std::all_of(heard.begin(), heard.end(),
                               [&](const Heard& h) { return h.log.size() >= expected; });
        },
        5000));
    // Every listener heard every sender's lines in order, and all listeners in one order.
    for (const Heard& h : heard) {
        EXPECT_EQ(h.log, heard.front().log);
        std::vector<int> next(kClients, 0);
        for (std::size_t i = 1; i < h.log.size(); ++i) {
            const std::string& line = h.log[i];
            const int sender = std::stoi(line.substr(7, 4)) - 5000;
            EXPECT_EQ(line.substr(12), std::to_string(next[static_cast<std::size_t>(sender)]++)) << line;
        }
    }
    const auto after = Settled();
    EXPECT_EQ(after.signedOn, static_cast<std::size_t>(kClients));
    Report("200 clients", std::to_string(kClients * kClients * kEach) + " deliveries, in order", after);
}

TEST_F(ChatRelayHarness, OnePeersBurstOfSmallFramesLeavesEveryoneElseAnswered) {
    Heard other;
    auto client = SignOn(other, 202);
    ASSERT_FALSE(HasFailure());
    const int burster = RawSignOn(303, "World_1");
    ASSERT_GE(burster, 0);
    // 16 MB of frames of a request that asks for no answer (a status nobody watches).
    const std::string one = Frame({{"op", "status"}, {"status", 2}});
    std::string burst;
    while (burst.size() < (std::size_t{16} << 20))
        burst += one;
    std::thread sending([&] { SendRaw(burster, burst); });
    // The other client is answered within a generous count of its own turns, burst or not.
    int asked = 0;
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i) {
        ASSERT_TRUE(client->PublishMessage("World_1", "ping " + std::to_string(i)));
        answered =
            clients_.Until([&] { return other.Has("pub:World_1:202:ping " + std::to_string(asked)); }, 1500);
        ++asked;
    }
    sending.join();
    EXPECT_TRUE(answered);
    // Sent is not yet read: the relay reads the rest of the burst a share a turn.
    for (int i = 0; i < 4000 && relay_.relay.Stats().bytesRead < burst.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto after = Settled();
    EXPECT_GE(after.bytesRead, burst.size());
    // What the readers moved to drop frames is at most what they read: the burst cost its size.
    EXPECT_LE(after.bytesMoved, after.bytesRead);
    ::close(burster);
    Report("16 MB burst",
           std::to_string(burst.size() / one.size()) + " frames of " + std::to_string(one.size()) +
               " bytes read, " + std::to_string(after.bytesMoved) + " bytes moved for " +
               std::to_string(after.bytesRead) + " read; the other client answered",
           after);
}

TEST_F(ChatRelayHarness, AClientThatNeverReadsIsCutAtItsQueuesBound) {
    Heard talker;
    auto client = SignOn(talker, 202);
    ASSERT_FALSE(HasFailure());
    // A reader whose window is small, so what it does not read stays with the relay.
    const int slow = RawSignOn(303, "World_1");
    ASSERT_GE(slow, 0);
    const int small = 4096;
    ::setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    Settled();
    const std::string line(2048, 'x');
    constexpr int kLines = 10000;  // 20 MB
    // The talker reads its own lines as it goes, at the relay's pace; the slow reader reads nothing.
    for (int sent = 0; sent < kLines;) {
        for (int i = 0; i < 50; ++i, ++sent)
            ASSERT_TRUE(client->PublishMessage("World_1", line));
        ASSERT_TRUE(clients_.Until([&] { return talker.log.size() >= static_cast<std::size_t>(sent) + 1; }))
            << "the talker hears its own lines (" << talker.log.size() - 1 << " of " << sent << ")";
        ASSERT_FALSE(talker.disconnected);
    }
    const auto after = Settled();
    EXPECT_EQ(after.cutSlow, 1u);
    EXPECT_LE(after.peakOut, devserver::ChatRelayLimits{}.queue);
    EXPECT_EQ(after.connections, 1u) << "the slow reader is gone";
    EXPECT_TRUE(client->CanChat());
    ::close(slow);
    Report("a client that never reads",
           "cut once " + std::to_string(after.peakOut) + " bytes waited for it (bound " +
               std::to_string(devserver::ChatRelayLimits{}.queue) + ") of a " +
               std::to_string(kLines * line.size() >> 20) + " MB flood",
           after);
}

// A reader that falls behind holds back only the requests that reach it: a client on another channel
// is answered, and private messages reach the sender it holds back, for as long as it holds that
// sender's request (the stall bound is set past the test, so it is never cut here); once it goes, the
// request it held goes on.
TEST(ChatRelayBesideASlowReader, TheOthersGoOnWhileItHoldsARequestBack) {
    devserver::ChatRelayLimits limits;
    limits.stallMs = 600000;
    relay_test::Relay relay(limits);
    ASSERT_GT(relay.port, 0);
    Clients clients(relay.port);
    Heard talker, bystander;
    auto talking = clients.SignOn(talker, "202", relay.SignIn(202));
    auto standing = clients.SignOn(bystander, "404", relay.SignIn(404));
    ASSERT_TRUE(clients.Until([&] { return talking->CanChat() && standing->CanChat(); }));
    talking->Subscribe({"World_1"});
    standing->Subscribe({"World_2"});
    ASSERT_TRUE(clients.Until([&] { return talker.Has("sub:World_1") && bystander.Has("sub:World_2"); }));
    // A reader on the talker's channel with a small window that reads nothing.
    const int slow = RawConnection(relay.port);
    ASSERT_GE(slow, 0);
    const int small = 4096;
    ::setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    SendRaw(slow, Frame({{"op", "connect"}, {"user", "303"}, {"token", relay.SignIn(303)}}));
    SendRaw(slow, Frame({{"op", "subscribe"}, {"channels", {"World_1"}}}));
    ASSERT_TRUE(clients.Until([&] { return relay.relay.Stats().signedOn == 3; }));
    // The talker's lines until the slow reader's queue holds one back.
    const std::string line(2048, 'x');
    int sent = 0;
    while (relay.relay.Stats().waitingRequests == 0 && sent < 20000) {
        for (int i = 0; i < 50; ++i, ++sent)
            ASSERT_TRUE(talking->PublishMessage("World_1", line));
        clients.Until([&] {
            return relay.relay.Stats().waitingRequests > 0 ||
                   talker.log.size() >= static_cast<std::size_t>(sent) + 1;
        });
    }
    ASSERT_GT(relay.relay.Stats().waitingRequests, 0u) << "the slow reader never held a request back";
    // Round trips of a client on another channel, and a private message to the held-back talker.
    for (int i = 0; i < 20; ++i) {
        const std::string text = "beside " + std::to_string(i);
        ASSERT_TRUE(standing->PublishMessage("World_2", text));
        ASSERT_TRUE(clients.Until([&] { return bystander.Has("pub:World_2:404:" + text); })) << text;
    }
    ASSERT_TRUE(standing->SendPrivateMessage("202", "still there?"));
    ASSERT_TRUE(clients.Until([&] { return talker.HasPrefix("priv:") && bystander.HasPrefix("priv:"); }));
    const devserver::ChatRelayStats meanwhile = relay.relay.Stats();
    EXPECT_GT(meanwhile.waitingRequests, 0u) << "all of it while the talker's request was held back";
    EXPECT_EQ(meanwhile.cutSlow, 0u);
    // The slow reader goes: the talker hears every line it sent.
    ::close(slow);
    ASSERT_TRUE(clients.Until([&] {
        return std::count_if(talker.log.begin(), talker.log.end(),
                             [](const std::string& l) { return l.starts_with("pub:World_1:202:"); }) == sent;
    })) << "the talker's lines after the slow reader left";
    EXPECT_FALSE(talker.disconnected);
    EXPECT_FALSE(bystander.disconnected);
    Report("beside a slow reader",
           "20 round trips on another channel and a private message while it held back the talker's "
           "request; " +
               std::to_string(sent) + " lines of the talker's heard once it left",
           relay.relay.Stats());
}

// A reader that makes room whenever it holds a request back, but never reads all it has waiting, is
// cut within the stall bound all the same: making room now and then is not catching up.
TEST(ChatRelayBesideASlowReader, OneThatReadsALittleNowAndThenIsStillCut) {
    devserver::ChatRelayLimits limits;
    limits.stallMs = 200;
    relay_test::Relay relay(limits);
    ASSERT_GT(relay.port, 0);
    Clients clients(relay.port);
    Heard talker;
    auto talking = clients.SignOn(talker, "202", relay.SignIn(202));
    ASSERT_TRUE(clients.Until([&] { return talking->CanChat(); }));
    talking->Subscribe({"World_1"});
    ASSERT_TRUE(clients.Until([&] { return talker.Has("sub:World_1"); }));
    // A window of 256 KiB, so what it reads makes room in its queue at once.
    const int slow = RawConnection(relay.port);
    ASSERT_GE(slow, 0);
    const int window = 128 << 10;  // doubled by the system
    ::setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    SendRaw(slow, Frame({{"op", "connect"}, {"user", "303"}, {"token", relay.SignIn(303)}}));
    SendRaw(slow, Frame({{"op", "subscribe"}, {"channels", {"World_1"}}}));
    ASSERT_TRUE(clients.Until([&] { return relay.relay.Stats().signedOn == 2; }));
    // Whenever it holds a request back with more than three quarters of its queue waiting, it reads a
    // quarter of the queue's bound, until the relay closes it: room now and then, never all it has
    // waiting.
    constexpr std::size_t kQuarter = std::size_t{256} << 10;
    std::atomic<bool> stop{false};
    std::size_t readBySlow = 0;
    int reads = 0;
    std::thread trickle([&] {
        char buffer[4096];
        while (!stop) {
            const devserver::ChatRelayStats now = relay.relay.Stats();
            if (now.waitingRequests == 0 || now.bufferedOut <= 3 * kQuarter) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            for (std::size_t got = 0; !stop && got < kQuarter;) {
                const ssize_t n = ::recv(slow, buffer, std::min(sizeof buffer, kQuarter - got), 0);
                if (n <= 0)
                    return;
                got += static_cast<std::size_t>(n);
                readBySlow += static_cast<std::size_t>(n);
            }
            ++reads;
            // What the relay holds is looked at again once it has served what the read made room for.
            const std::size_t turns = relay.relay.Stats().turns;
            while (!stop && relay.relay.Stats().turns < turns + 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const std::string line(2048, 'x');
    int sent = 0;
    while (relay.relay.Stats().cutSlow == 0 && sent < 40000) {
        for (int i = 0; i < 50; ++i, ++sent)
            ASSERT_TRUE(talking->PublishMessage("World_1", line));
        // The talker hears its lines as the slow reader makes room for them, until it is cut.
        clients.Until([&] {
            return relay.relay.Stats().cutSlow > 0 || talker.log.size() >= static_cast<std::size_t>(sent) + 1;
        });
    }
    const devserver::ChatRelayStats after = relay.relay.Stats();
    EXPECT_EQ(after.cutSlow, 1u) << "a reader that made room now and then was never cut";
    EXPECT_LE(after.peakOut, limits.queue);
    ASSERT_TRUE(clients.Until([&] { return talker.log.size() >= static_cast<std::size_t>(sent) + 1; }))
        << "the talker hears its lines once the slow reader is gone";
    EXPECT_FALSE(talker.disconnected);
    stop = true;
    ::shutdown(slow, SHUT_RDWR);
    trickle.join();
    ::close(slow);
    Report("a reader that reads a little now and then",
           "cut after " + std::to_string(reads) + " reads of " + std::to_string(readBySlow) +
               " bytes in all of a flood of " + std::to_string(static_cast<std::size_t>(sent) * line.size()) +
               " bytes",
           after);
}

// Clients that each send their largest message at the same moment: every one that reads gets every
// message, though all of them together are more than a queue holds.
TEST(ChatRelayUnderLoad, EveryoneSendingTheLargestMessageAtOnceIsServed) {
    const struct {
        const char* name;
        std::size_t queue;
        int senders;
    } cases[] = {{"twenty on the 1 MiB bound", std::size_t{1} << 20, 20}, {"five on 256 KiB", 256 << 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devserver::ChatRelayLimits limits;
        limits.queue = c.queue;
        limits.stallMs = 200;
        relay_test::Relay relay(limits);
        ASSERT_GT(relay.port, 0);
        Clients clients(relay.port);
        std::vector<Heard> heard(static_cast<std::size_t>(c.senders));
        std::vector<std::unique_ptr<engine::NetChatClient>> senders;
        for (int i = 0; i < c.senders; ++i) {
            Heard& h = heard[static_cast<std::size_t>(i)];
            senders.push_back(clients.SignOn(h, std::to_string(800 + i), relay.SignIn(800 + i)));
            ASSERT_TRUE(clients.Until([&] { return senders.back()->CanChat(); }));
            senders.back()->Subscribe({"World_1"});
            ASSERT_TRUE(clients.Until([&] { return h.Has("sub:World_1"); }));
        }
        // A reader that reads nothing, with a small window so what it does not read stays with the relay.
        const int deaf = RawConnection(relay.port);
        ASSERT_GE(deaf, 0);
        const int small = 4096;
        ::setsockopt(deaf, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        SendRaw(deaf, Frame({{"op", "connect"}, {"user", "999"}, {"token", relay.SignIn(999)}}));
        SendRaw(deaf, Frame({{"op", "subscribe"}, {"channels", {"World_1"}}}));
        ASSERT_TRUE(clients.Until([&] { return relay.relay.Stats().signedOn == heard.size() + 1; }));
        const std::string largest(engine::kChatMessageLimit - 2, 'L');
        for (auto& sender : senders)
            ASSERT_TRUE(sender->PublishMessage("World_1", largest));
        ASSERT_TRUE(clients.Until(
            [&] {
                return std::all_of(heard.begin(), heard.end(), [&](const Heard& h) {
                    return std::count_if(h.log.begin(), h.log.end(), [](const std::string& line) {
                               return line.starts_with("pub:World_1:");
                           }) == c.senders;
                });
            },
            5000));
        for (const Heard& h : heard)
            EXPECT_FALSE(h.disconnected);
        const devserver::ChatRelayStats after = relay.relay.Stats();
        // What the system's buffers take of it is the deaf one's too: it is cut only once its queue
        // has stayed full (the never-reading flood above), and no reader ever is.
        EXPECT_LE(after.cutSlow, 1u);
        EXPECT_GE(after.signedOn, heard.size());
        EXPECT_LE(after.peakOut, c.queue);
        ::close(deaf);
        Report(c.name,
               std::to_string(c.senders) + " messages of " + std::to_string(largest.size() + 2) +
                   " bytes at once, each to " + std::to_string(c.senders) +
                   " readers and one that reads nothing",
               after);
    }
}

TEST_F(ChatRelayHarness, TheLargestMessageReachesEveryoneOnTheChannel) {
    std::vector<Heard> heard(3);
    std::vector<std::unique_ptr<engine::NetChatClient>> clients;
    for (int i = 0; i < 3; ++i)
        clients.push_back(SignOn(heard[static_cast<std::size_t>(i)], 700 + i));
    ASSERT_FALSE(HasFailure());
    const std::string largest(engine::kChatMessageLimit - 2, 'L');
    ASSERT_TRUE(clients[0]->PublishMessage("World_1", largest));
    EXPECT_FALSE(clients[0]->PublishMessage("World_1", largest + "L"));
    ASSERT_TRUE(clients_.Until([&] {
        return std::all_of(heard.begin(), heard.end(),
                           [&](const Heard& h) { return h.Has("pub:World_1:700:" + largest); });
    }));
    for (const Heard& h : heard)
        EXPECT_FALSE(h.disconnected);
    Report("the largest message",
           std::to_string(largest.size() + 2) + " bytes delivered to 3 clients, 1 more refused", Settled());
}

TEST_F(ChatRelayHarness, OutOfFileHandlesTheRelayWaitsInsteadOfSpinning) {
    Heard heard;
    auto client = SignOn(heard, 202);
    ASSERT_FALSE(HasFailure());
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    // Connections until this process (the relay's too) has no handle left: the last ones wait in the
    // relay's backlog, which it cannot take.
    rlimit tight = before;
    tight.rlim_cur = 0;
    for (int fd = 0; fd < static_cast<int>(before.rlim_cur) && fd < 4096; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            tight.rlim_cur = static_cast<rlim_t>(fd + 1);
    }
    tight.rlim_cur += 8;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // One handle kept back for a last connection: a relay that kept up with the others took the last
    // handle itself and has none waiting; the connection made on the freed handle waits whatever it did.
    const int spare = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(spare, 0);
    std::vector<int> waiting;
    for (int fd; (fd = RawConnection(relay_.port)) >= 0;)
        waiting.push_back(fd);
    ::close(spare);
    if (const int fd = RawConnection(relay_.port); fd >= 0)
        waiting.push_back(fd);
    const auto start = relay_.relay.Stats();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto paused = relay_.relay.Stats();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_GE(paused.acceptPauses, 1u);
    // Pausing 50 ms, doubling to a second: a handful of turns in half a second, not a spin.
    EXPECT_LE(paused.turns - start.turns, 20u) << "turns of the relay in half a second out of handles";
    // With handles again the waiting connections are taken up, and the signed-on client chats on.
    ASSERT_TRUE(client->PublishMessage("World_1", "after"));
    ASSERT_TRUE(clients_.Until([&] { return heard.Has("pub:World_1:202:after"); }));
    ASSERT_TRUE(clients_.Until([&] { return relay_.relay.Stats().connections >= waiting.size() + 1; }));
    for (int fd : waiting)
        ::close(fd);
    Report("file handles run out",
           std::to_string(waiting.size()) + " connections waited; " +
               std::to_string(paused.turns - start.turns) + " relay turns in 500 ms, " +
               std::to_string(paused.acceptPauses) + " pauses",
           Settled());
}

}  // namespace
