// A game server on 127.0.0.1 for tests that misbehaves on request: per path, a list of answers taken
// one per request (the last one repeats): never answering, a status, a redirect, a huge body, bytes
// that trickle in, or a proper sealed reply (the envelope opened with the configured cipher).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/Common.h"

namespace boot_test {

// Listens on its own thread from construction to destruction, on a free port that BaseUrl reports.
// The test thread sets answers and reads counts while handlers run on server threads, so both maps
// are reached only under mutex_.
class MisbehavingServer {
  public:
    struct Answer {
        enum class Kind { Hold, Status, Redirect, Huge, Trickle, Reply };
        Kind kind = Kind::Reply;
        int status = 200;
        std::string text;  // redirect target, or the reply document
        std::size_t bytes = 0;

        static Answer Hold() { return {Kind::Hold}; }
        static Answer Status(int status) { return {Kind::Status, status}; }
        // 307 tells the client to repeat the same method and body at the new address, so a POST
        // stays a POST.
        static Answer Redirect(std::string to) { return {Kind::Redirect, 307, std::move(to)}; }
        static Answer Huge(std::size_t bytes) { return {Kind::Huge, 200, {}, bytes}; }
        static Answer Trickle() { return {Kind::Trickle}; }
        static Answer Reply(const nlohmann::json& document) { return {Kind::Reply, 200, document.dump()}; }
    };

    MisbehavingServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        // One request a connection: stopping never waits for an idle connection to time out.
        server_.set_keep_alive_max_count(1);
        server_.Post(".*", handle);
        server_.Get(".*", handle);
        // Binding before the thread starts means the port is known as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~MisbehavingServer() {
        // Opens the gate first, because a held or trickling handler would otherwise never return
        // and the join would wait for it.
        gate_.set_value();
        // stop() has no effect on a server that isn't running yet, so a very short-lived object
        // waits for the listener to come up; otherwise join could block for good.
        while (thread_.joinable() && !server_.is_running())
            std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void Answers(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        // Replaces the list but not the request count: after three requests, a new list is entered
        // at index 3 or at its last answer.
        answers_[path] = std::move(answers);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Counts arrivals, including those answered 404 or still held; a path not yet asked for
        // gives 0.
        return requests_[path];
    }

  private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        {
            // The lock covers only the choice of answer, which is copied out. Holding it during a
            // Hold would block other requests and the test's own calls.
            std::lock_guard lock(mutex_);
            const int n = requests_[req.path]++;
            auto it = answers_.find(req.path);
            if (it == answers_.end() || it->second.empty()) {
                res.status = 404;
                return;
            }
            // With two answers, requests 1, 2 and 3 have n = 0, 1 and 2 and take indexes 0, 1 and
            // 1.
            answer = it->second[std::min<std::size_t>(static_cast<std::size_t>(n), it->second.size() - 1)];
        }
        switch (answer.kind) {
            case Answer::Kind::Hold:
                release_.wait();
                res.status = 503;
                return;
            case Answer::Kind::Status:
                res.status = answer.status;
                res.set_content("<html>failure</html>", "text/html");
                return;
            case Answer::Kind::Redirect:
                res.set_redirect(answer.text, answer.status);
                return;
            case Answer::Kind::Huge:
                res.set_content(std::string(answer.bytes, 'A'), "application/json");
                return;
            case Answer::Kind::Trickle:
                // Sends one byte about every 5 ms and never marks the body as finished. Returning
                // false once the gate opens breaks the response off.
                res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                    sink.write("A", 1);
                    return release_.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready;
                });
                return;
            case Answer::Kind::Reply: {
                const Common::OpenedEnvelope opened = Common::OpenEnvelope(req.body);
                // The reply is sealed with the time taken from the request's envelope, so the
                // request must be opened first.
                res.set_content(nlohmann::json(Common::EncryptPacket(answer.text, opened.time)).dump(),
                                "application/json");
                return;
            }
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::promise<void> gate_;
    // Must stay declared after gate_, which its initializer uses. Being shared, it lets several
    // handlers wait at once, and those arriving after the gate opens pass straight through.
    std::shared_future<void> release_ = gate_.get_future().share();
    std::mutex mutex_;
    std::map<std::string, std::vector<Answer>> answers_;
    std::map<std::string, int> requests_;
};

}  // namespace boot_test
