#include "devserver/ChatRelay.h"

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

constexpr int kOffline = 0;
constexpr int kOnline = 2;

struct Connection {
    int fd = -1;
    engine::ChatFrameReader reader;
    std::string out;
    std::string user;  // empty until signed on
    std::set<std::string> channels;
    std::set<std::string> friends;
    int status = kOnline;
    bool closing = false;  // closed once `out` has gone

    explicit Connection(int fd, std::size_t limit) : fd(fd), reader(limit) {}
};

std::string Text(const nlohmann::json& request, const char* key) {
    const auto it = request.find(key);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Names(const nlohmann::json& request, const char* key) {
    std::vector<std::string> names;
    const auto it = request.find(key);
    if (it == request.end() || !it->is_array())
        return names;
    for (const auto& name : *it) {
        if (name.is_string() && !name.get<std::string>().empty())
            names.push_back(name.get<std::string>());
    }
    return names;
}

}  // namespace

class ChatRelay::State {
  public:
    explicit State(std::size_t limit) : limit_(limit) {}

    std::map<int, Connection> connections;  // by socket

    void Accept(int fd) { connections.emplace(fd, Connection(fd, limit_)); }

    void Queue(Connection& to, const nlohmann::json& event) {
        to.out += engine::EncodeChatFrame(event.dump());
    }

    void Error(Connection& to, const std::string& text) { Queue(to, {{"ev", "error"}, {"text", text}}); }

    // Everyone who keeps `user` as a friend hears its status.
    void Announce(const std::string& user, int status) {
        for (auto& [fd, other] : connections) {
            if (!other.user.empty() && !other.closing && other.friends.contains(user)) {
                Queue(other, {{"ev", "status"}, {"user", user}, {"status", status}});
            }
        }
    }

    Connection* ByUser(const std::string& user) {
        for (auto& [fd, other] : connections) {
            if (other.user == user && !other.closing)
                return &other;
        }
        return nullptr;
    }

    // The connection is gone: its friends' watchers hear it went offline.
    void Forget(Connection& gone) {
        const std::string user = gone.user;
        gone.user.clear();
        if (!user.empty() && !ByUser(user))
            Announce(user, kOffline);
    }

    void Handle(Connection& from, const nlohmann::json& request) {
        const std::string op = Text(request, "op");
        if (op == "connect") {
            const std::string user = Text(request, "user");
            if (!from.user.empty())
                return Error(from, "already signed on");
            if (user.empty()) {
                Queue(from, {{"ev", "dropped"}, {"cause", "authentication"}});
                from.closing = true;
                return;
            }
            // The same user from another client takes over; the older connection is dropped.
            if (Connection* older = ByUser(user)) {
                Queue(*older, {{"ev", "dropped"}, {"cause", "duplicate"}});
                older->closing = true;
                older->user.clear();
            }
            from.user = user;
            from.status = kOnline;
            Queue(from, {{"ev", "connected"}});
            Announce(user, kOnline);
            return;
        }
        if (from.user.empty())
            return Error(from, op + " refused: not signed on");
        if (op == "subscribe") {
            const auto channels = Names(request, "channels");
            from.channels.insert(channels.begin(), channels.end());
            Queue(from, {{"ev", "subscribed"}, {"channels", channels}});
        } else if (op == "unsubscribe") {
            const auto channels = Names(request, "channels");
            for (const auto& name : channels)
                from.channels.erase(name);
            Queue(from, {{"ev", "unsubscribed"}, {"channels", channels}});
        } else if (op == "publish") {
            const std::string channel = Text(request, "channel");
            if (!from.channels.contains(channel))
                return Error(from, "publish refused: not subscribed to " + channel);
            const nlohmann::json event{{"ev", "message"},
                                       {"channel", channel},
                                       {"sender", from.user},
                                       {"message", Text(request, "message")}};
            for (auto& [fd, other] : connections) {
                if (!other.user.empty() && !other.closing && other.channels.contains(channel))
                    Queue(other, event);
            }
        } else if (op == "private") {
            const std::string target = Text(request, "target");
            if (target.empty())
                return Error(from, "private refused: no target");
            const nlohmann::json event{{"ev", "private"},
                                       {"sender", from.user},
                                       {"target", target},
                                       {"message", Text(request, "message")}};
            if (Connection* to = ByUser(target); to && to != &from)
                Queue(*to, event);
            Queue(from, event);
        } else if (op == "friends_add") {
            for (const auto& user : Names(request, "users")) {
                from.friends.insert(user);
                if (const Connection* online = ByUser(user)) {
                    Queue(from, {{"ev", "status"}, {"user", user}, {"status", online->status}});
                }
            }
        } else if (op == "friends_remove") {
            for (const auto& user : Names(request, "users"))
                from.friends.erase(user);
        } else if (op == "status") {
            const auto status = request.find("status");
            if (status == request.end() || !status->is_number_integer())
                return Error(from, "status refused");
            from.status = status->get<int>();
            Announce(from.user, from.status);
        } else {
            Error(from, "unknown request " + op);
        }
    }

  private:
    std::size_t limit_;
};

ChatRelay::ChatRelay(std::size_t frameLimit)
    : frameLimit_(frameLimit), state_(std::make_unique<State>(frameLimit)) {}

ChatRelay::~ChatRelay() {
    Stop();
}

int ChatRelay::Start(int port) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listen_ < 0)
        return -1;
    const int reuse = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 64) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(listen_);
        listen_ = -1;
        return -1;
    }
    thread_ = std::thread([this] { Serve(); });
    return ntohs(address.sin_port);
}

void ChatRelay::Stop() {
    if (thread_.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
        thread_.join();
    }
    for (auto& [fd, connection] : state_->connections)
        ::close(fd);
    state_->connections.clear();
    for (int& fd : wake_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (listen_ >= 0)
        ::close(listen_);
    listen_ = -1;
}

void ChatRelay::Serve() {
    State& state = *state_;
    for (;;) {
        std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
        for (auto& [fd, connection] : state.connections) {
            const short events = connection.closing
                                     ? POLLOUT
                                     : static_cast<short>(POLLIN | (connection.out.empty() ? 0 : POLLOUT));
            fds.push_back({fd, events, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            for (int fd; (fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                const int noDelay = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                state.Accept(fd);
            }
        }
        std::vector<int> gone;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            auto it = state.connections.find(fds[i].fd);
            if (it == state.connections.end())
                continue;
            Connection& connection = it->second;
            if (connection.closing || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[16384];
            bool ended = false;
            for (;;) {
                const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
                if (got > 0) {
                    connection.reader.Append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    break;
                ended = true;
                break;
            }
            std::string payload;
            for (;;) {
                const auto result = connection.reader.Next(payload);
                if (result == engine::ChatFrameReader::Result::NeedMore)
                    break;
                if (result == engine::ChatFrameReader::Result::TooLarge) {
                    state.Queue(connection, {{"ev", "dropped"}, {"cause", "refused"}});
                    connection.closing = true;
                    break;
                }
                const auto request = nlohmann::json::parse(payload, nullptr, false);
                if (request.is_object()) {
                    state.Handle(connection, request);
                } else {
                    state.Error(connection, "frame is not a JSON object");
                }
                if (connection.closing)
                    break;
            }
            // A frame cut short by the end of the connection is dropped with the connection.
            if (ended)
                gone.push_back(connection.fd);
            if (connection.closing)
                state.Forget(connection);
        }
        for (int fd : gone) {
            auto it = state.connections.find(fd);
            if (it == state.connections.end())
                continue;
            state.Forget(it->second);
            ::close(fd);
            state.connections.erase(it);
        }
        // Everything queued goes out in the order it was queued; a connection that cannot take it
        // now gets the rest on a later turn.
        std::vector<int> closed;
        for (auto& [fd, connection] : state.connections) {
            while (!connection.out.empty()) {
                const ssize_t sent = ::send(fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
                if (sent > 0) {
                    connection.out.erase(0, static_cast<std::size_t>(sent));
                    continue;
                }
                if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                    break;
                connection.out.clear();
                connection.closing = true;
                break;
            }
            if (connection.closing && connection.out.empty())
                closed.push_back(fd);
        }
        for (int fd : closed) {
            auto it = state.connections.find(fd);
            state.Forget(it->second);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            state.connections.erase(it);
        }
    }
}

}  // namespace devserver
