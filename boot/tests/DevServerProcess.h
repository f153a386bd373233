// Starts build/bin/devserver on a free port for a test and stops it with SIGTERM. The server serves a
// post only for a signed-in player: unless told not to, it is started with --test-sessions and a
// session is opened at once that stands for whichever player a post names (the test's own players),
// through the engine's HTTP client, whose cookie then goes with every call the game makes; cookie()
// gives the same for a test's own requests. Session::None: only sign-ins open sessions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace boot_test {

class DevServerProcess {
  public:
    enum class Session { Open, None };
    // Starts the server with the development configuration and the given extra arguments, and waits
    // for its "listening on" and "chat relay on" lines. port() is 0 when it did not come up.
    explicit DevServerProcess(std::vector<std::string> extra_args = {}, Session session = Session::Open);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    int port() const { return port_; }
    // The port of its chat relay; 0 when it did not come up.
    int chat_port() const { return chat_port_; }
    pid_t pid() const { return pid_; }
    // The "Cookie" header of the session opened at the start ("" with none).
    const std::string& cookie() const { return cookie_; }
    // The headers a test's own request sends: the session's cookie.
    std::vector<std::pair<std::string, std::string>> headers() const;
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Makes `scenarios` ("a,b"; "" for none) the running server's active scenarios.
    bool SetScenarios(const std::string& scenarios) const;
    // Starts the run's player again from the fixtures.
    bool ResetPlayer() const;
    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int Stop();

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    int chat_port_ = 0;
    std::string cookie_;
};

}  // namespace boot_test
