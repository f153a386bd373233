// The development server's chat relay beside a slow reader: a client that still reads a little each
// second (2 MB every 0.9 s) on a channel that a talker keeps busy (about 8 MB a second of 2 KiB
// lines). A measured client makes round trips (a line published, its echo read back), one every
// 5 ms from the moment the slow reader signs on, on another channel or on the slow reader's own, and
// the counters give them in milliseconds at p50, p90 and the most, and whether the relay cut the slow
// reader; the cases without the slow reader are the same traffic without it.
//
//     build/bin/chat_relay_benchmark
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "devserver/ChatAccounts.h"
#include "devserver/ChatRelay.h"
#include "engine/services/ChatFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

// A client of the relay on a plain socket: the frames it sends and the events it reads.
class Peer {
  public:
    explicit Peer(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        const int noDelay = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    }
    ~Peer() { Close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }

    bool Send(const nlohmann::json& request) {
        const std::string frame = engine::EncodeChatFrame(request.dump());
        for (std::size_t sent = 0; sent < frame.size();) {
            const ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads events until one has `ev` and, when given, that `message`; false when the relay closes
    // the connection or nothing comes for `waitMs`.
    bool Until(const std::string& ev, const std::string& message = {}, int waitMs = 5000) {
        for (;;) {
            std::string payload;
            while (reader_.Next(payload) == engine::ChatFrameReader::Result::Frame) {
                const auto event = nlohmann::json::parse(payload, nullptr, false);
                if (event.value("ev", "") == ev && (message.empty() || event.value("message", "") == message))
                    return true;
            }
            pollfd want{fd_, POLLIN, 0};
            if (::poll(&want, 1, waitMs) <= 0)
                return false;
            char buffer[65536];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            reader_.Append(buffer, static_cast<std::size_t>(got));
        }
    }
    // Reads whatever has come, without waiting; false once the relay has closed the connection.
    bool Drain(std::size_t most = SIZE_MAX) {
        char buffer[65536];
        for (std::size_t read = 0; read < most;) {
            const ssize_t got = ::recv(fd_, buffer, std::min(sizeof buffer, most - read), MSG_DONTWAIT);
            if (got == 0)
                return false;
            if (got < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            read += static_cast<std::size_t>(got);
        }
        return true;
    }

  private:
    int fd_ = -1;
    engine::ChatFrameReader reader_;
};

class Relay {
  public:
    Relay() : relay_(accounts_) {
        accounts_.SetRelay(&relay_);
        port_ = relay_.Start(0);
    }
    int port() const { return port_; }
    devserver::ChatRelay& relay() { return relay_; }

    // A peer signed on as `uid` and on `channel`.
    std::unique_ptr<Peer> SignOn(int uid, const std::string& channel) {
        nlohmann::json reply = {{"data1", {{{"rt_type", "1"}, {"player_uid", std::to_string(uid)}}}}};
        accounts_.AfterReply("api/LoginPage/CheckPlayerLoginEX", nlohmann::json::object(), reply);
        auto peer = std::make_unique<Peer>(port_);
        if (peer->fd() < 0 ||
            !peer->Send({{"op", "connect"},
                         {"user", std::to_string(uid)},
                         {"token", reply["data1"][0].value("chat_token", "")}}) ||
            !peer->Until("connected") || !peer->Send({{"op", "subscribe"}, {"channels", {channel}}}) ||
            !peer->Until("subscribed"))
            return nullptr;
        return peer;
    }

  private:
    devserver::ChatAccounts accounts_;
    devserver::ChatRelay relay_;
    int port_ = -1;
};

double At(std::vector<double> sorted, double share) {
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t index = std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()));
    return sorted[index];
}

// Args: whether the slow reader is on, and whether the measured client shares its channel.
void BM_RoundTripsBesideASlowReader(benchmark::State& state) {
    const bool slowReader = state.range(0) != 0;
    const bool sameChannel = state.range(1) != 0;
    constexpr int kRoundTrips = 600;
    std::vector<double> ms;
    std::size_t cut = 0;
    for (auto _ : state) {
        Relay relay;
        auto talker = relay.SignOn(202, "World_1");
        auto measured = relay.SignOn(404, sameChannel ? "World_1" : "World_2");
        std::unique_ptr<Peer> slow;
        if (slowReader) {
            slow = relay.SignOn(303, "World_1");
            // A window of 2 MB (the system doubles what is asked), what it reads at a time.
            const int window = 1 << 20;
            if (slow)
                ::setsockopt(slow->fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        }
        if (!talker || !measured || (slowReader && !slow)) {
            state.SkipWithError("a client could not sign on");
            return;
        }
        std::atomic<bool> stop{false};
        // The talker: a 2 KiB line every quarter of a millisecond, its own echoes read as they come.
        std::thread talking([&] {
            const nlohmann::json line = {
                {"op", "publish"}, {"channel", "World_1"}, {"message", std::string(2048, 't')}};
            for (auto next = Clock::now(); !stop; next += std::chrono::microseconds(250)) {
                std::this_thread::sleep_until(next);
                if (!talker->Send(line) || !talker->Drain())
                    return;
            }
        });
        // The slow reader: 2 MB every 0.9 s, until the relay closes it.
        std::thread reading([&] {
            while (slow && !stop) {
                for (int i = 0; i < 90 && !stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (!slow->Drain(std::size_t{2} << 20))
                    return;
            }
        });
        for (int i = 0; i < kRoundTrips; ++i) {
            const std::string text = "ping " + std::to_string(i);
            const auto start = Clock::now();
            const std::string channel = sameChannel ? "World_1" : "World_2";
            if (!measured->Send({{"op", "publish"}, {"channel", channel}, {"message", text}}) ||
                !measured->Until("message", text)) {
                state.SkipWithError("a round trip went unanswered");
                break;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stop = true;
        talking.join();
        reading.join();
        cut = relay.relay().Stats().cutSlow;
        relay.relay().Stop();
    }
    state.counters["p50_ms"] = At(ms, 0.5);
    state.counters["p90_ms"] = At(ms, 0.9);
    state.counters["max_ms"] = At(ms, 1.0);
    state.counters["round_trips"] = static_cast<double>(ms.size());
    state.counters["slow_cut"] = static_cast<double>(cut);
}

}  // namespace

BENCHMARK(BM_RoundTripsBesideASlowReader)
    ->ArgNames({"slow_reader", "same_channel"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
