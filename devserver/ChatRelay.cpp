#include "devserver/ChatRelay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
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

using Clock = std::chrono::steady_clock;

constexpr int kOffline = 0;
constexpr int kOnline = 2;
constexpr const char* kGuildPrefix = "Guild_";
// Out of file handles, the relay stops taking connections for this long, doubling to the most.
constexpr int kFirstPauseMs = 50;
constexpr int kLongestPauseMs = 1000;
constexpr int kAcceptsPerTurn = 64;
// The most an event adds to the request it answers: its keys, a channel and a sender.
constexpr std::size_t kEventRoom = 1024;
// What the system holds for one client beyond its queue (asked for; the system doubles it): bounded,
// so that how far behind a client is shows in its queue, which the bounds watch, and not in a send
// buffer the system would otherwise let grow to megabytes.
constexpr int kSendBuffer = 128 << 10;

void Log(const std::string& line) {
    std::fprintf(stderr, "devserver: chat relay: %s\n", line.c_str());
}

struct Connection {
    int fd = -1;
    engine::ChatFrameReader reader;
    std::string out;
    std::size_t sent = 0;  // bytes of `out` already sent
    std::string user;      // empty until signed on
    std::set<std::string> channels;
    std::set<std::string> friends;
    int status = kOnline;
    bool closing = false;  // closed once `out` has gone, or at `closeBy`
    bool cutNow = false;   // closed at the end of this turn, whatever it still has to send
    bool ended = false;    // the peer has closed: its last whole frames are handled, then it goes
    Clock::time_point closeBy;
    // A request read and waiting for room in the queues it delivers to; nothing more of this
    // connection is read meanwhile, and every other connection goes on.
    std::optional<nlohmann::json> held;
    std::size_t heldBytes = 0;
    // Since when this client has held back another's request, until its queue has run empty: a client
    // that does not catch up within the stall time is cut.
    std::optional<Clock::time_point> behindSince;

    Connection(int fd, std::size_t limit) : fd(fd), reader(limit) {}
    std::size_t Waiting() const { return out.size() - sent; }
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

// The guild of a guild channel's name; none for every other channel.
std::optional<int> GuildOf(const std::string& channel) {
    if (!channel.starts_with(kGuildPrefix))
        return std::nullopt;
    int guild = 0;
    const char* begin = channel.data() + std::char_traits<char>::length(kGuildPrefix);
    const char* end = channel.data() + channel.size();
    const auto [at, error] = std::from_chars(begin, end, guild);
    if (error != std::errc() || at != end)
        return -1;  // a guild channel no guild owns: nobody is a member
    return guild;
}

std::optional<int> UidOf(const std::string& user) {
    int uid = 0;
    const auto [at, error] = std::from_chars(user.data(), user.data() + user.size(), uid);
    if (error != std::errc() || at != user.data() + user.size())
        return std::nullopt;
    return uid;
}

}  // namespace

class ChatRelay::State {
  public:
    State(const ChatAccess& access, ChatRelayLimits limits) : access_(access), limits_(limits) {}

    std::map<int, Connection> connections;  // by socket
    ChatRelayStats stats;

    const ChatRelayLimits& Limits() const { return limits_; }

    void Accept(int fd) { connections.emplace(fd, Connection(fd, limits_.frame)); }

    void Queue(Connection& to, const nlohmann::json& event) {
        if (to.closing)
            return;
        const std::string frame =
            engine::EncodeChatFrame(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        if (frame.size() - 4 > limits_.frame) {
            // Every message is held to a size that fits; a frame past it is a fault of the relay's.
            Log("an event of " + std::to_string(frame.size()) + " bytes was not sent to " + Who(to));
            return;
        }
        // A request is handled only once its events fit the queues it reaches (Blocker); this holds
        // what a request with many events of its own, or a line of the server's, might still bring.
        if (to.Waiting() + frame.size() > limits_.queue + FrameRoom()) {
            CutSlow(to);
            return;
        }
        to.out += frame;
        stats.peakOut = std::max(stats.peakOut, to.Waiting());
    }

    // The room one frame's request needs in a queue at most, for the hard bound in Queue.
    std::size_t FrameRoom() const { return limits_.frame + 4 + kEventRoom; }

    // The connections `request` from `from` may queue events for: its own, and the others it reaches
    // (a channel's listeners, a private message's target, the users watching a status). More than it
    // delivers to is harmless: such a request waits a little longer.
    std::vector<Connection*> Reach(Connection& from, const nlohmann::json& request) {
        std::vector<Connection*> reach = {&from};
        if (!request.is_object())
            return reach;
        const std::string op = Text(request, "op");
        auto watchers = [&](const std::string& user) {
            for (auto& [fd, other] : connections) {
                if (&other != &from && !other.closing && other.friends.contains(user))
                    reach.push_back(&other);
            }
        };
        if (op == "connect") {
            const std::string user = Text(request, "user");
            if (Connection* older = ByUser(user); older && older != &from)
                reach.push_back(older);
            watchers(user);
        } else if (from.user.empty()) {
            return reach;
        } else if (op == "publish") {
            const std::string channel = Text(request, "channel");
            if (!from.channels.contains(channel))
                return reach;
            for (auto& [fd, other] : connections) {
                if (&other != &from && !other.user.empty() && !other.closing &&
                    other.channels.contains(channel))
                    reach.push_back(&other);
            }
        } else if (op == "private") {
            if (Connection* to = ByUser(Text(request, "target")); to && to != &from)
                reach.push_back(to);
        } else if (op == "status") {
            watchers(from.user);
        }
        return reach;
    }

    // A client `request` reaches whose queue has no room for `bytes` more, once what its socket takes
    // now has gone (`flush`); none when every one of them has room.
    Connection* Blocker(Connection& from, const nlohmann::json& request, std::size_t bytes, bool flush) {
        for (Connection* to : Reach(from, request)) {
            if (to->closing || to->Waiting() + bytes <= limits_.queue)
                continue;
            if (flush)
                Flush(*to);
            if (!to->closing && to->Waiting() + bytes > limits_.queue)
                return to;
        }
        return nullptr;
    }

    // Sends what the connection's socket takes now; a connection whose socket failed is closed.
    void Flush(Connection& connection) {
        while (!connection.cutNow && connection.Waiting() > 0) {
            const ssize_t sent = ::send(connection.fd, connection.out.data() + connection.sent,
                                        connection.Waiting(), MSG_NOSIGNAL);
            if (sent > 0) {
                connection.sent += static_cast<std::size_t>(sent);
                continue;
            }
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                break;
            Close(connection, true);
            break;
        }
        if (connection.Waiting() == 0) {
            connection.out.clear();
            connection.sent = 0;
        } else if (connection.sent > connection.out.size() / 2) {
            connection.out.erase(0, connection.sent);
            connection.sent = 0;
        }
    }
    void FlushAll() {
        for (auto& [fd, connection] : connections)
            Flush(connection);
    }

    void CutSlow(Connection& connection) {
        Log(Who(connection) + " cut: " + std::to_string(connection.Waiting()) +
            " bytes waiting unread; a queue holds " + std::to_string(limits_.queue) +
            " bytes, and a client that holds back another's request catches up within " +
            std::to_string(limits_.stallMs) + " ms");
        ++stats.cutSlow;
        Close(connection, true);
    }

    void Error(Connection& to, const std::string& text) { Queue(to, {{"ev", "error"}, {"text", text}}); }

    // The connection goes: at once (`now`), or once its last words are out or its time is up.
    void Close(Connection& gone, bool now) {
        const std::string user = gone.user;
        gone.user.clear();
        gone.channels.clear();
        gone.friends.clear();
        gone.held.reset();
        gone.heldBytes = 0;
        if (now) {
            gone.cutNow = true;
            gone.out.clear();
            gone.sent = 0;
        }
        gone.closing = true;
        gone.closeBy = Clock::now() + std::chrono::milliseconds(limits_.closingMs);
        // Its friends' watchers hear it went offline, unless it is still on elsewhere.
        if (!user.empty() && !ByUser(user))
            AnnounceStatus(user, kOffline);
    }

    void Drop(Connection& from, const char* cause) {
        Queue(from, {{"ev", "dropped"}, {"cause", cause}});
        Close(from, false);
    }

    // Everyone who keeps `user` as a friend hears its status.
    void AnnounceStatus(const std::string& user, int status) {
        for (auto& [fd, other] : connections) {
            if (!other.user.empty() && !other.closing && other.friends.contains(user))
                Queue(other, {{"ev", "status"}, {"user", user}, {"status", status}});
        }
    }

    Connection* ByUser(const std::string& user) {
        for (auto& [fd, other] : connections) {
            if (other.user == user && !other.closing)
                return &other;
        }
        return nullptr;
    }

    void Handle(Connection& from, const nlohmann::json& request) {
        const std::string op = Text(request, "op");
        if (op == "connect")
            return SignOn(from, request);
        if (from.user.empty())
            return Error(from, "request refused: not signed on");
        if (op == "subscribe") {
            Subscribe(from, Names(request, "channels"));
        } else if (op == "unsubscribe") {
            const auto channels = Names(request, "channels");
            for (const auto& name : channels)
                from.channels.erase(name);
            Queue(from, {{"ev", "unsubscribed"}, {"channels", channels}});
        } else if (op == "publish") {
            const std::string channel = Text(request, "channel");
            if (!from.channels.contains(channel))
                return Error(from, "publish refused: not on the channel");
            const std::string message = Text(request, "message");
            if (engine::ChatMessageBytes(message) > engine::kChatMessageLimit) {
                ++stats.refusedMessages;
                return Error(from, "publish refused: the message is too long");
            }
            Deliver(channel, {{"ev", "message"},
                              {"channel", channel},
                              {"sender", from.user},
                              {"system", false},
                              {"message", message}});
        } else if (op == "private") {
            const std::string target = Text(request, "target");
            if (!engine::ChatNameAllowed(target))
                return Error(from, "private refused: no target");
            const std::string message = Text(request, "message");
            if (engine::ChatMessageBytes(message) > engine::kChatMessageLimit) {
                ++stats.refusedMessages;
                return Error(from, "private refused: the message is too long");
            }
            const nlohmann::json event{
                {"ev", "private"}, {"sender", from.user}, {"target", target}, {"message", message}};
            if (Connection* to = ByUser(target); to && to != &from)
                Queue(*to, event);
            Queue(from, event);
        } else if (op == "friends_add") {
            for (const auto& user : Names(request, "users")) {
                if (!engine::ChatNameAllowed(user) || from.friends.size() >= limits_.friends)
                    continue;
                from.friends.insert(user);
                if (const Connection* online = ByUser(user))
                    Queue(from, {{"ev", "status"}, {"user", user}, {"status", online->status}});
            }
        } else if (op == "friends_remove") {
            for (const auto& user : Names(request, "users"))
                from.friends.erase(user);
        } else if (op == "status") {
            const auto status = request.find("status");
            if (status == request.end() || !status->is_number_integer())
                return Error(from, "status refused");
            from.status = status->get<int>();
            AnnounceStatus(from.user, from.status);
        } else {
            Error(from, "unknown request");
        }
    }

    // A line of the server's own: no user sent it, and the relay alone marks it so.
    void SystemLine(const std::string& channel, const std::string& message) {
        Deliver(channel, {{"ev", "message"},
                          {"channel", channel},
                          {"sender", ""},
                          {"system", true},
                          {"message", message}});
    }

    void Leave(const std::string& user, const std::string& channel) {
        for (auto& [fd, connection] : connections) {
            if (connection.user == user && !connection.closing && connection.channels.erase(channel) > 0)
                Queue(connection, {{"ev", "unsubscribed"}, {"channels", {channel}}});
        }
    }

  private:
    std::string Who(const Connection& connection) const {
        return connection.user.empty() ? "connection " + std::to_string(connection.fd)
                                       : "user " + connection.user;
    }

    void Deliver(const std::string& channel, const nlohmann::json& event) {
        for (auto& [fd, other] : connections) {
            if (!other.user.empty() && !other.closing && other.channels.contains(channel))
                Queue(other, event);
        }
    }

    void SignOn(Connection& from, const nlohmann::json& request) {
        if (!from.user.empty())
            return Error(from, "already signed on");
        const std::string user = Text(request, "user");
        // The token is compared and forgotten; no line of the relay's ever holds it.
        if (!engine::ChatNameAllowed(user) || !access_.SignOnAllowed(user, Text(request, "token"))) {
            ++stats.refusedSignOns;
            Log("a sign-on was refused: no valid chat token for the user it named");
            return Drop(from, "authentication");
        }
        // The same user from another client takes over; the older connection is dropped.
        if (Connection* older = ByUser(user)) {
            Queue(*older, {{"ev", "dropped"}, {"cause", "duplicate"}});
            older->user.clear();
            Close(*older, false);
        }
        from.user = user;
        from.status = kOnline;
        Queue(from, {{"ev", "connected"}});
        AnnounceStatus(user, kOnline);
    }

    void Subscribe(Connection& from, const std::vector<std::string>& names) {
        std::vector<std::string> taken;
        std::vector<std::string> refused;
        std::set<std::string> answered;  // a name asked for again is answered once
        const std::optional<int> uid = UidOf(from.user);
        for (const auto& name : names) {
            if (!answered.insert(name).second)
                continue;
            bool allowed = engine::ChatNameAllowed(name) &&
                           (from.channels.contains(name) || from.channels.size() < limits_.channels);
            if (allowed) {
                if (const std::optional<int> guild = GuildOf(name))
                    allowed = uid && *guild > 0 && access_.GuildMember(*uid, *guild);
            }
            if (allowed) {
                from.channels.insert(name);
                taken.push_back(name);
            } else {
                ++stats.refusedChannels;
                refused.push_back(name);
                if (GuildOf(name))
                    Log("user " + from.user +
                        " was refused the channel of a guild the server does not hold it in");
            }
        }
        // The answer fits a frame however many names the request held: the names taken are few (a
        // connection is on a bounded number of channels), the refused ones are echoed while they fit,
        // and the rest are counted.
        nlohmann::json answer = {
            {"ev", "subscribed"}, {"channels", taken}, {"refused", nlohmann::json::array()}};
        std::size_t size = answer.dump().size() + std::char_traits<char>::length(",\"refused_more\":") + 20;
        std::size_t more = 0;
        for (const std::string& name : refused) {
            // As the answer writes it: escaped, and a byte that is no UTF-8 in three.
            const std::size_t bytes =
                engine::ChatMessageBytes(name) +
                2 * std::count_if(name.begin(), name.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) +
                1;
            if (more == 0 && size + bytes <= limits_.frame) {
                answer["refused"].push_back(name);
                size += bytes;
            } else {
                ++more;
            }
        }
        if (more > 0)
            answer["refused_more"] = more;
        Queue(from, answer);
    }

    const ChatAccess& access_;
    ChatRelayLimits limits_;
};

ChatRelay::ChatRelay(const ChatAccess& access, ChatRelayLimits limits)
    : state_(std::make_unique<State>(access, limits)) {}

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
        ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listen_);
        listen_ = -1;
        return -1;
    }
    stopping_ = false;
    thread_ = std::thread([this] { Serve(); });
    return ntohs(address.sin_port);
}

void ChatRelay::Stop() {
    if (thread_.joinable()) {
        stopping_ = true;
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

void ChatRelay::Post(std::function<void(State&)> job) {
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    if (wake_[1] >= 0) {
        const char posted = 2;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &posted, 1);
    }
}

void ChatRelay::PostSystemLine(const std::string& channel, const std::string& message) {
    Post([channel, message](State& state) { state.SystemLine(channel, message); });
}

void ChatRelay::Leave(const std::string& user, const std::string& channel) {
    Post([user, channel](State& state) { state.Leave(user, channel); });
}

ChatRelayStats ChatRelay::Stats() const {
    std::lock_guard lock(jobsMutex_);
    return published_;
}

void ChatRelay::Serve() {
    State& state = *state_;
    const ChatRelayLimits& limits = state.Limits();
    int pauseMs = 0;  // out of file handles: how long the next pause lasts
    Clock::time_point acceptAgain{};
    std::vector<char> buffer(std::min<std::size_t>(limits.readPerTurn, 65536));
    for (;;) {
        const Clock::time_point now = Clock::now();
        const bool acceptPaused = now < acceptAgain;
        std::vector<pollfd> fds = {{wake_[0], POLLIN, 0},
                                   {listen_, static_cast<short>(acceptPaused ? 0 : POLLIN), 0}};
        int timeoutMs = -1;
        auto wakeBy = [&timeoutMs, now](Clock::time_point at) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(at - now).count();
            const int wait = static_cast<int>(std::max<decltype(left)>(left, 0));
            timeoutMs = timeoutMs < 0 ? wait : std::min(timeoutMs, wait);
        };
        if (acceptPaused)
            wakeBy(acceptAgain);
        const auto stall = std::chrono::milliseconds(limits.stallMs);
        for (auto& [fd, connection] : state.connections) {
            short events = 0;
            // While its request waits for room, what a client sends stays with the system until it is read.
            if (!connection.closing && !connection.ended && !connection.held)
                events |= POLLIN;
            if (connection.Waiting() > 0)
                events |= POLLOUT;
            fds.push_back({fd, events, 0});
            if (connection.closing)
                wakeBy(connection.closeBy);
            else if (connection.behindSince)
                wakeBy(*connection.behindSince + stall);
            // A request waits for room that has been made since (its blocker cut or gone): its turn
            // comes at once.
            if (!connection.closing && connection.held &&
                !state.Blocker(connection, *connection.held, connection.heldBytes + 4 + kEventRoom, false))
                timeoutMs = 0;
        }
        if (::poll(fds.data(), fds.size(), timeoutMs) < 0) {
            if (errno == EINTR)
                continue;
            Log(std::string("poll failed: ") + std::strerror(errno));
            return;
        }
        if (stopping_)
            return;
        ++state.stats.turns;
        if (fds[0].revents) {
            char drained[64];
            while (::read(wake_[0], drained, sizeof drained) > 0) {
            }
            std::vector<std::function<void(State&)>> jobs;
            {
                std::lock_guard lock(jobsMutex_);
                jobs.swap(jobs_);
            }
            for (auto& job : jobs)
                job(state);
        }
        if (fds[1].revents & POLLIN) {
            for (int taken = 0; taken < kAcceptsPerTurn; ++taken) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0) {
                    const int noDelay = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
                    state.Accept(fd);
                    pauseMs = 0;
                    continue;
                }
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // The waiting connection stays in the backlog; trying again at once would only spin.
                    if (pauseMs == 0)
                        Log("out of file handles: new connections wait");
                    pauseMs = pauseMs == 0 ? kFirstPauseMs : std::min(pauseMs * 2, kLongestPauseMs);
                    acceptAgain = Clock::now() + std::chrono::milliseconds(pauseMs);
                    ++state.stats.acceptPauses;
                }
                break;
            }
        }
        std::map<int, short> ready;
        for (std::size_t i = 2; i < fds.size(); ++i)
            ready[fds[i].fd] = fds[i].revents;
        // Each client is read a share at a time and its whole frames handled, in turn, so one client's
        // burst holds up nobody. A request is handled only once its events fit the queues it reaches:
        // until then it waits, with everything its client sends after it, while those queues go out
        // to their readers, so a reader that reads is never cut for what the others sent at once; the
        // other clients go on meanwhile.
        for (auto& [fd, connection] : state.connections) {
            if (connection.closing)
                continue;
            const auto revents = ready.find(fd);
            if (!connection.held && !connection.ended && revents != ready.end() &&
                (revents->second & (POLLIN | POLLHUP | POLLERR))) {
                for (std::size_t read = 0; read < limits.readPerTurn;) {
                    const ssize_t got = ::recv(connection.fd, buffer.data(),
                                               std::min(buffer.size(), limits.readPerTurn - read), 0);
                    if (got > 0) {
                        connection.reader.Append(buffer.data(), static_cast<std::size_t>(got));
                        read += static_cast<std::size_t>(got);
                        state.stats.bytesRead += static_cast<std::size_t>(got);
                        continue;
                    }
                    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                        break;
                    connection.ended = true;
                    break;
                }
            }
            const std::size_t movedBefore = connection.reader.BytesMoved();
            while (!connection.closing) {
                if (!connection.held) {
                    std::string payload;
                    const auto result = connection.reader.Next(payload);
                    if (result == engine::ChatFrameReader::Result::NeedMore)
                        break;
                    if (result == engine::ChatFrameReader::Result::TooLarge) {
                        ++state.stats.cutOversized;
                        state.Drop(connection, "refused");
                        break;
                    }
                    connection.heldBytes = payload.size();
                    connection.held = nlohmann::json::parse(payload, nullptr, false);
                }
                if (Connection* full = state.Blocker(connection, *connection.held,
                                                     connection.heldBytes + 4 + kEventRoom, true)) {
                    if (!full->behindSince)
                        full->behindSince = Clock::now();
                    break;
                }
                const nlohmann::json request = std::move(*connection.held);
                connection.held.reset();
                connection.heldBytes = 0;
                if (request.is_object()) {
                    state.Handle(connection, request);
                } else {
                    state.Error(connection, "frame is not a JSON object");
                }
            }
            state.stats.bytesMoved += connection.reader.BytesMoved() - movedBefore;
            // A peer that closed goes once its whole frames are handled; a frame it cut short goes with it.
            if (connection.ended && !connection.held && !connection.closing)
                state.Close(connection, true);
        }
        // Everything queued goes out in the order it was queued; a connection that cannot take it
        // now gets the rest on a later turn. One that holds back another's request and has not caught
        // up (its queue run empty) within the stall time is too slow for the others: it is cut.
        const Clock::time_point sentAt = Clock::now();
        std::vector<int> closed;
        for (auto& [fd, connection] : state.connections) {
            state.Flush(connection);
            if (connection.closing || connection.Waiting() == 0)
                connection.behindSince.reset();
            else if (connection.behindSince && sentAt - *connection.behindSince >= stall)
                state.CutSlow(connection);
            if (connection.closing &&
                (connection.cutNow || connection.Waiting() == 0 || sentAt >= connection.closeBy))
                closed.push_back(fd);
        }
        for (int fd : closed) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            state.connections.erase(fd);
        }
        // What the relay holds now, for Stats() on other threads.
        ChatRelayStats& held = state.stats;
        held.connections = held.signedOn = held.bufferedIn = held.bufferedOut = held.waitingRequests = 0;
        for (const auto& [fd, connection] : state.connections) {
            ++held.connections;
            held.signedOn += connection.user.empty() ? 0 : 1;
            held.bufferedIn += connection.reader.Pending() + connection.heldBytes;
            held.waitingRequests += connection.held ? 1 : 0;
            held.bufferedOut += connection.Waiting();
        }
        std::lock_guard lock(jobsMutex_);
        published_ = held;
    }
}

}  // namespace devserver
