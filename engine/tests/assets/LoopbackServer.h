// A content server on 127.0.0.1 for download tests: serves set bodies by path, counts requests.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

// Answers requests on its own thread while the test changes the bodies and reads the counts from
// another, so both maps are touched only under mutex_.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Counted before the lookup, so a request that ends in 404 counts too.
            ++requests_[req.path];
            auto it = bodies_.find(req.path);
            if (it == bodies_.end()) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/json");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
        // Binding here, before the thread starts, means port_ is final when the constructor
        // returns and Url can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The thread must be joined before the members go, because the handler uses the mutex and the
    // maps through this.
    ~LoopbackServer() { Stop(); }

    // A second call is harmless to the thread: once joined it is no longer joinable, so both the
    // wait and the join are skipped.
    void Stop() {
        // stop() only reaches a server that has entered its accept loop.
        while (thread_.joinable() && !server_.is_running()) {
            std::this_thread::yield();
        }
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Serving a path again replaces its status and body but leaves its request count running.
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        bodies_[path] = {status, std::move(body)};
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        bodies_.erase(path);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path that was never requested gets a zero entry here, which is why this method is not
        // const.
        return requests_[path];
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> bodies_;
    std::map<std::string, int> requests_;
};

// A port nothing listens on: bound once by a plain socket, then closed.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace engine::testing
