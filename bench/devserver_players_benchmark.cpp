// The development server's time per call with one signed-in player and with fifty at once: the
// server started, each player signed in with a device of its own, then every player posting at the
// same moment, each on a connection of its own per call as the client's HTTP makes them, a read of
// its player data and a change of its nickname in turn. Reported: the mean time a call took, from
// its send to its answer (`us_per_call`), and the calls answered a second (`calls_per_s`); an
// iteration is every player's run of calls.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/Define.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCallsPerPlayer = 40;

// The server for the whole program, on a free port; stopped at exit.
class Server {
  public:
    Server() {
        Define::Configure((fs::path(CLIENT_SOURCE_DIR) / "config" / "dev.json").string());
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            const FILE* quiet = std::freopen("/dev/null", "w", stderr);
            (void)quiet;
            const std::string program = std::string(CLIENT_BINARY_DIR) + "/bin/devserver";
            const std::string config = (fs::path(CLIENT_SOURCE_DIR) / "config" / "dev.json").string();
            execl(program.c_str(), program.c_str(), "--config", config.c_str(), "--port", "0",
                  "--max-connections", "256", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        for (char c; read(out[0], &c, 1) == 1 && c != '\n';)
            line.push_back(c);
        close(out[0]);
        std::smatch port;
        if (std::regex_search(line, port, std::regex(R"(^listening on 127\.0\.0\.1:(\d+)$)")))
            port_ = std::stoi(port[1]);
    }
    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

Server& TheServer() {
    static Server server;
    return server;
}

// One post under a session; false when no readable answer came.
bool Post(int port, const std::string& path, const Form& form, const std::string& cookie,
          std::string* set = nullptr, nlohmann::json* reply = nullptr) {
    const RequestTime t = RequestTime::UtcNow();
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!cookie.empty())
        headers.emplace("Cookie", cookie);
    auto res = client.Post(("/" + path).c_str(), headers, Common::WriteEnvelope(form, t), "application/json");
    if (!res || res->status != 200)
        return false;
    if (set && res->has_header("Set-Cookie")) {
        const std::string line = res->get_header_value("Set-Cookie");
        *set = line.substr(0, line.find(';'));
    }
    if (reply) {
        std::string body = res->body;
        std::erase(body, '"');
        *reply = nlohmann::json::parse(Common::DecryptPacket(body, t), nullptr, false);
    }
    return true;
}

struct Player {
    std::string uid;
    std::string cookie;
};

Player SignIn(int port, const std::string& device) {
    Player player;
    nlohmann::json reply;
    Post(port, "api/LoginPage/CheckPlayerLoginEX",
         Form{{"userId", device}, {"userPw", device}, {"storeType", "play"}}, "", &player.cookie, &reply);
    if (reply.is_object() && reply.contains("data1") && !reply["data1"].empty())
        player.uid = reply["data1"].back().value("player_uid", "");
    return player;
}

void BM_ServerCallsOfSignedInPlayers(benchmark::State& state) {
    const int port = TheServer().port();
    if (port <= 0) {
        state.SkipWithError("the development server did not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<Player> players;
    for (int i = 0; i < count; ++i) {
        players.push_back(SignIn(port, "bench-device-" + std::to_string(1000 + count * 100 + i)));
        if (players.back().cookie.empty()) {
            state.SkipWithError("a sign-in opened no session");
            return;
        }
    }
    double callSeconds = 0;
    int64_t calls = 0;
    std::atomic<int> failed{0};
    for (auto _ : state) {
        std::vector<double> took(players.size());
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (size_t p = 0; p < players.size(); ++p) {
            threads.emplace_back([&, p] {
                ready++;
                while (ready < count)
                    std::this_thread::yield();
                const Player& player = players[p];
                for (int c = 0; c < kCallsPerPlayer; ++c) {
                    const auto sent = std::chrono::steady_clock::now();
                    const bool answered =
                        c % 2 == 0
                            ? Post(port, "api/Common/getUserDataNeoEX", Form{{"pi", player.uid}},
                                   player.cookie)
                            : Post(port, "api/Start/SetNickNameEX",
                                   Form{{"player_uid", player.uid}, {"nickName", "B" + std::to_string(c)}},
                                   player.cookie);
                    if (!answered)
                        failed++;
                    took[p] += std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (double seconds : took)
            callSeconds += seconds;
        calls += static_cast<int64_t>(players.size()) * kCallsPerPlayer;
    }
    if (failed > 0)
        state.SkipWithError("a call got no answer");
    state.counters["us_per_call"] = calls ? callSeconds / static_cast<double>(calls) * 1e6 : 0;
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["players"] = count;
}

}  // namespace

BENCHMARK(BM_ServerCallsOfSignedInPlayers)->Arg(1)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
