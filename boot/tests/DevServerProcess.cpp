#include "boot/tests/DevServerProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"

namespace boot_test {

namespace {

// The ports of the servers this process runs now: the engine client's cookies of servers gone are
// dropped before a new session's is added (a request carries every cookie of the host, and a long
// test program starts hundreds of servers).
std::set<int>& LivePorts() {
    // Never destroyed: a server held by a static object stops after the statics of this file are gone.
    static auto* ports = new std::set<int>;
    return *ports;
}

// A test session, opened through the engine's client so that its cookie store
// holds the cookie; the cookie's "name=value", or "" when none came.
std::string OpenSession(const std::string& base_url) {
    engine::HttpClient& client = engine::HttpClient::Ins();
    client.ForgetCookies([](const std::string& name) {
        if (!name.starts_with("sid-"))
            return false;
        return !LivePorts().contains(std::atoi(name.c_str() + 4));
    });
    const engine::HttpRequestPtr request = client.Post(base_url + "devserver/session", "");
    for (int i = 0; i < 20000 && !request->isDone(); ++i) {
        client.Poll();
        client.Wait(std::chrono::milliseconds(1));
    }
    if (!request->IsSuccessStatus()) {
        std::fprintf(stderr, "devserver test process: no session opened (%s, status %ld)\n",
                     request->Error().c_str(), request->StatusCode());
        return {};
    }
    return request->Text();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DevServerProcess::headers() const {
    if (cookie_.empty())
        return {};
    return {{"Cookie", cookie_}};
}

DevServerProcess::DevServerProcess(std::vector<std::string> extra_args, Session session) {
    std::vector<std::string> args = {std::string(CLIENT_BINARY_DIR) + "/bin/devserver", "--config",
                                     DevConfigPath(), "--port", "0"};
    if (session == Session::Open)
        args.push_back("--test-sessions");
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    // The child may only make async-signal-safe calls until exec: another thread of the test can hold
    // the allocator's lock at the fork, so the argument array is built here.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    // A loaded machine can refuse a fork for a moment (many sanitizer processes at once).
    for (int attempt = 0; attempt < 5; ++attempt) {
        pid_ = fork();
        if (pid_ >= 0 || (errno != EAGAIN && errno != ENOMEM))
            break;
        usleep(200'000);
    }
    if (pid_ < 0) {
        std::fprintf(stderr, "devserver test process: fork failed: %s\n", std::strerror(errno));
        close(out[0]);
        close(out[1]);
        return;
    }
    if (pid_ == 0) {
        // Go down with the test: a crashed test must not leave a server holding ctest's output pipe.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);
        }
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    // Read the first two lines; the server prints them once it accepts connections.
    std::string line;
    pollfd fd{out[0], POLLIN, 0};
    while (std::count(line.begin(), line.end(), '\n') < 2) {
        const int ready = poll(&fd, 1, 20000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.starts_with(prefix)) {
        port_ = std::atoi(line.c_str() + prefix.size());
        const std::string relay = "\nchat relay on 127.0.0.1:";
        if (const auto at = line.find(relay); at != std::string::npos) {
            chat_port_ = std::atoi(line.c_str() + at + relay.size());
        }
    } else {
        std::fprintf(stderr, "devserver test process: no listening line (read \"%s\")\n", line.c_str());
    }
    if (port_ > 0)
        LivePorts().insert(port_);
    if (port_ > 0 && session == Session::Open)
        cookie_ = OpenSession(base_url());
}

int DevServerProcess::Stop() {
    if (pid_ <= 0) {
        return -1;
    }
    LivePorts().erase(port_);
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DevServerProcess::~DevServerProcess() {
    Stop();
}

bool DevServerProcess::SetScenarios(const std::string& scenarios) const {
    if (port_ <= 0)
        return false;
    httplib::Client control("127.0.0.1", port_);
    const auto res = control.Put("/devserver/scenario", scenarios, "text/plain");
    return res && res->status == 200;
}

bool DevServerProcess::ResetPlayer() const {
    if (port_ <= 0)
        return false;
    httplib::Client control("127.0.0.1", port_);
    const auto res = control.Put("/devserver/player", "", "text/plain");
    return res && res->status == 200;
}

}  // namespace boot_test
