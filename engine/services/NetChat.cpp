/*
 * Runs a chat client over one non-blocking TCP socket. Requests are encoded as JSON frames into an
 * outgoing buffer, and Service sends that buffer, reads the socket and passes each decoded event
 * to Handle, which updates the channels and calls the listener. Connect only queues the sign-on;
 * other requests are refused until the relay's "connected" event arrives. A listener callback may
 * close the connection in the middle of this, so the loops test the socket again after each event.
 * Counters shared by the clients track the answers still awaited.
 */
#include "engine/services/NetChat.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

// Answers awaited over every client, and when the last request went out.
std::atomic<int> awaitingTotal{0};
std::atomic<std::int64_t> lastExpectTicks{0};

}  // namespace

// The time of the last request is shared, so a new request from one client renews the wait for all
// of them. With one answer outstanding, this is true 1.5 seconds after the last request and false
// after 2.5, though the count is still 1.
bool NetChatClient::AwaitingRelay() {
    if (awaitingTotal.load() <= 0)
        return false;
    // An answer the relay never sends (an echo to nobody) holds the pacing for two seconds at most.
    const auto since = std::chrono::steady_clock::now().time_since_epoch().count() - lastExpectTicks.load();
    return since <
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(2)).count();
}

// Called for requests that Handle can match to an answer. The client's count and the total move
// together, here, in Answered and in CloseSocket, so the total stays the sum over the clients.
void NetChatClient::Expect() {
    ++awaiting_;
    ++awaitingTotal;
    lastExpectTicks = std::chrono::steady_clock::now().time_since_epoch().count();
}

void NetChatClient::Answered() {
    // An event that counts as an answer while nothing is awaited must not push the shared total
    // below what other clients wait for.
    if (awaiting_ <= 0)
        return;
    --awaiting_;
    --awaitingTotal;
}

std::optional<ChatRelayAddress> ParseChatRelayAddress(const std::string& text) {
    ChatRelayAddress address;
    std::string portText = text;
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        address.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    int port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The end check rejects text after the digits, such as "90a"; a number too large for int sets
    // the error.
    if (error != std::errc() || end != portText.data() + portText.size() || port <= 0 || port > 65535 ||
        address.host.empty()) {
        return std::nullopt;
    }
    address.port = port;
    return address;
}

NetChatClient::NetChatClient(ChatRelayAddress relay, ChatListener& listener)
    : relay_(std::move(relay)), listener_(listener) {}

NetChatClient::~NetChatClient() {
    CloseSocket();
}

void NetChatClient::CloseSocket() {
    // Answers that can no longer come are taken off the shared total, or a closed client would
    // keep AwaitingRelay counting them.
    awaitingTotal -= awaiting_;
    awaiting_ = 0;
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    socketConnected_ = false;
    outgoing_.clear();
    // A new reader drops any half-received frame, which would otherwise be joined to the first
    // bytes of the next connection.
    reader_ = ChatFrameReader();
}

void NetChatClient::SetState(ChatState state) {
    if (state_ == state)
        return;
    // Set before the callback, so a listener that asks for the state sees the new one. Setting the
    // same state again calls nobody.
    state_ = state;
    listener_.OnChatStateChange(state);
}

// Returning true means only that the attempt has begun; success or failure is reported later, from
// Service. A start that fails here returns false and leaves the state as it was, without
// OnDisconnected.
bool NetChatClient::Connect(const std::string& appId, const std::string& appVersion,
                            const ChatAuthValues& auth) {
    if (auth.userId.empty() || state_ == ChatState::Connecting || state_ == ChatState::Connected) {
        listener_.DebugReturn(ChatDebugLevel::Error,
                              "Connect refused: state " + std::string(ChatStateName(state_)));
        return false;
    }
    CloseSocket();
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(relay_.port));
    // inet_pton takes only a dotted IPv4 address and looks up no names, so "localhost" fails here.
    if (socket_ < 0 || ::inet_pton(AF_INET, relay_.host.c_str(), &address.sin_addr) != 1) {
        CloseSocket();
        listener_.DebugReturn(ChatDebugLevel::Error, "Connect: no relay at " + relay_.host);
        return false;
    }
    // Small frames go out at once instead of waiting to be merged with later ones.
    const int noDelay = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    // A non-blocking connect normally reports EINPROGRESS; Service finds out later how it ended.
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        CloseSocket();
        listener_.DebugReturn(ChatDebugLevel::Error, std::string("Connect: ") + std::strerror(errno));
        return false;
    }
    userId_ = auth.userId;
    cause_ = ChatDisconnectCause::None;
    // Channels are cleared here and not on disconnect, so their lines stay readable until the next
    // Connect.
    publicChannels_.clear();
    privateChannels_.clear();
    // The token proves the sign-on to the relay; it is sent and never written anywhere else.
    outgoing_ = EncodeChatFrame(nlohmann::json{
        {"op", "connect"},
        {"user", auth.userId},
        {"token", auth.token},
        {"app", appId},
        {"version", appVersion}}.dump());
    // Settled by the "connected" event, or taken back by CloseSocket if the sign-on fails. The
    // sign-on is the first frame in the buffer, and CanChat keeps other requests out until it is
    // answered.
    Expect();
    SetState(ChatState::Connecting);
    return true;
}

// Requests still in the outgoing buffer are discarded, not sent. The cause is set before the
// callbacks, so the listener can read it from them.
void NetChatClient::Disconnect() {
    if (state_ != ChatState::Connecting && state_ != ChatState::Connected)
        return;
    CloseSocket();
    cause_ = ChatDisconnectCause::DisconnectByClientLogic;
    SetState(ChatState::Disconnected);
    listener_.OnDisconnected();
}

// The counterpart of Disconnect for an end the client did not ask for. It can run inside Flush,
// Receive or Handle, so callers must check socket_ before using the connection again.
void NetChatClient::Lost(ChatDisconnectCause cause) {
    CloseSocket();
    cause_ = cause;
    SetState(ChatState::Disconnected);
    listener_.OnDisconnected();
}

bool NetChatClient::Refuse(const char* request) {
    listener_.DebugReturn(ChatDebugLevel::Error, std::string(request) + " refused: not connected (state " +
                                                     ChatStateName(state_) + ")");
    return false;
}

// The relay would refuse it: a message it could not deliver whole is not sent at all.
bool NetChatClient::TooLong(const char* request) {
    listener_.DebugReturn(ChatDebugLevel::Error, std::string(request) +
                                                     " refused: the message is longer than " +
                                                     std::to_string(kChatMessageLimit) + " bytes");
    return false;
}

// Only queues the frame: true means accepted, not sent. The bytes leave in a Flush run by Service.
bool NetChatClient::Send(const nlohmann::json& request) {
    outgoing_ += EncodeChatFrame(request.dump());
    return true;
}

void NetChatClient::Flush() {
    while (!outgoing_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE
        // would end the process.
        const ssize_t sent = ::send(socket_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            // A send may take only part of the buffer: of 1000 bytes with 400 taken, the other 600
            // stay in front and are tried again.
            outgoing_.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        // The socket is full for now; the rest stays queued for the next Flush.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        Lost(ChatDisconnectCause::DisconnectByServerLogic);
        return;
    }
}

// First reads until the socket has no more, then decodes, so a frame split over several reads is
// whole before it is handled. A result of 0 means the relay closed its side.
void NetChatClient::Receive() {
    char buffer[16384];
    while (socket_ >= 0) {
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        if (got > 0) {
            reader_.Append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        // Whole frames that came before the close are still delivered.
        std::string payload;
        while (reader_.Next(payload) == ChatFrameReader::Result::Frame && socket_ >= 0) {
            if (auto event = nlohmann::json::parse(payload, nullptr, false); event.is_object())
                Handle(event);
        }
        // A "dropped" event among the last frames has already closed the socket with its own
        // cause, such as a duplicate user. This check keeps the general cause from replacing it.
        if (socket_ >= 0)
            Lost(ChatDisconnectCause::DisconnectByServerLogic);
        return;
    }
    std::string payload;
    while (socket_ >= 0) {
        const auto result = reader_.Next(payload);
        if (result == ChatFrameReader::Result::NeedMore)
            break;
        // The stream cannot be followed past a frame that is too large, so the connection ends. A
        // frame that merely is not an object is skipped and the connection stays.
        if (result == ChatFrameReader::Result::TooLarge) {
            Lost(ChatDisconnectCause::DisconnectByServerLogic);
            break;
        }
        auto event = nlohmann::json::parse(payload, nullptr, false);
        if (!event.is_object()) {
            listener_.DebugReturn(ChatDebugLevel::Warning, "relay frame is not a JSON object");
            continue;
        }
        Handle(event);
    }
}

namespace {

// A missing key or a value of another type gives an empty string, so a malformed event does not
// throw here.
std::string Text(const nlohmann::json& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Names(const nlohmann::json& event, const char* key) {
    std::vector<std::string> names;
    const auto it = event.find(key);
    if (it == event.end() || !it->is_array())
        return names;
    for (const auto& name : *it) {
        if (name.is_string())
            names.push_back(name.get<std::string>());
    }
    return names;
}

// Any other text, including an empty one, counts as an ordinary disconnect by the server.
ChatDisconnectCause CauseOf(const std::string& cause) {
    if (cause == "duplicate")
        return ChatDisconnectCause::DuplicateUserId;
    if (cause == "authentication")
        return ChatDisconnectCause::InvalidAuthentication;
    if (cause == "refused")
        return ChatDisconnectCause::ServerRefused;
    return ChatDisconnectCause::DisconnectByServerLogic;
}

}  // namespace

void NetChatClient::Handle(const nlohmann::json& event) {
    const std::string kind = Text(event, "ev");
    // These events settle one awaited answer. A message counts only when this user sent it, as the
    // echo of a publish; other users' messages answer nothing. "dropped" is not listed because
    // Lost takes back the whole count.
    if (kind == "connected" || kind == "subscribed" || kind == "unsubscribed" || kind == "error" ||
        ((kind == "message" || kind == "private") && Text(event, "sender") == userId_)) {
        Answered();
    }
    if (kind == "connected") {
        // The state changes before OnConnected, so the listener can subscribe from inside that
        // callback.
        SetState(ChatState::Connected);
        listener_.OnConnected();
    } else if (kind == "dropped") {
        Lost(CauseOf(Text(event, "cause")));
    } else if (kind == "subscribed") {
        std::vector<std::string> channels = Names(event, "channels");
        for (const auto& name : channels) {
            // An existing entry is reused, so subscribing again keeps the lines already stored and
            // only refreshes the name and limit.
            ChatChannel& channel = publicChannels_[name];
            channel.name = name;
            channel.messageLimit = messageLimit_;
        }
        // Kept parallel to channels: with a and b accepted and c refused, the listener gets a, b,
        // c with true, true, false.
        std::vector<bool> results(channels.size(), true);
        // A channel the relay would not let this user on (another guild's) is reported, not stored.
        for (const auto& name : Names(event, "refused")) {
            listener_.DebugReturn(ChatDebugLevel::Error, "Subscribe refused by the relay: \"" + name + "\"");
            channels.push_back(name);
            results.push_back(false);
        }
        // Refused names past what one answer holds are only counted.
        if (const auto more = event.find("refused_more"); more != event.end() && more->is_number_unsigned())
            listener_.DebugReturn(ChatDebugLevel::Error, "Subscribe refused by the relay: " +
                                                             std::to_string(more->get<std::size_t>()) +
                                                             " more channels");
        listener_.OnSubscribed(channels, results);
    } else if (kind == "unsubscribed") {
        const auto channels = Names(event, "channels");
        for (const auto& name : channels)
            publicChannels_.erase(name);
        listener_.OnUnsubscribed(channels);
    } else if (kind == "message") {
        const std::string name = Text(event, "channel");
        const auto it = publicChannels_.find(name);
        // A line for a channel not held here, for example one that arrives after the unsubscribe,
        // is dropped.
        if (it == publicChannels_.end())
            return;
        const std::string sender = Text(event, "sender");
        const std::string message = Text(event, "message");
        // Only the relay marks a line as its own; no user can send one.
        const auto system = event.find("system");
        it->second.Add(sender, message, system != event.end() && system->is_boolean() && system->get<bool>());
        // The line is stored first, so a listener that looks the channel up finds it there.
        listener_.OnGetMessages(name, {sender}, {message});
    } else if (kind == "private") {
        const std::string sender = Text(event, "sender");
        const std::string target = Text(event, "target");
        const std::string message = Text(event, "message");
        // The conversation is named after the other side: the target for the echo of one's own.
        const std::string partner = sender == userId_ ? target : sender;
        // When ann writes to bob, the echo has sender ann and target bob, and bob's reply has
        // sender bob; both give the partner bob, so both lines land in one conversation.
        ChatChannel& channel = TakePrivateChannel(privateChannels_, partner, messageLimit_);
        channel.Add(sender, message);
        listener_.OnPrivateMessage(sender, message, partner);
    } else if (kind == "status") {
        const auto status = event.find("status");
        if (status == event.end() || !status->is_number_integer())
            return;
        listener_.OnStatusUpdate(Text(event, "user"), status->get<int>(), false, std::string());
    } else if (kind == "error") {
        listener_.DebugReturn(ChatDebugLevel::Error, Text(event, "text"));
    }
}

// Must be called regularly: without it nothing is sent or received, and a connection attempt never
// completes.
void NetChatClient::Service() {
    if (socket_ < 0)
        return;
    if (!socketConnected_) {
        int error = 0;
        socklen_t length = sizeof error;
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            // Saved at once, because the getsockopt call that follows may change errno.
            const int peerError = errno;
            ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length);
            // ENOTCONN without a pending socket error means the attempt is still running; anything
            // else means it failed.
            if (error != 0 || peerError != ENOTCONN) {
                listener_.DebugReturn(ChatDebugLevel::Error, "relay connection refused");
                Lost(ChatDisconnectCause::ServerRefused);
            }
            return;  // still connecting
        }
        socketConnected_ = true;
    }
    // The first Flush sends requests made since the last call, and the one after Receive sends
    // what the listener's callbacks queued, so their requests need not wait for the next call.
    // Either step can lose the connection, hence the checks between them.
    Flush();
    if (socket_ >= 0)
        Receive();
    if (socket_ >= 0)
        Flush();
}

// The second parameter, the number of history messages, is not used: the request carries only the
// channel names.
bool NetChatClient::Subscribe(const std::vector<std::string>& channels, int) {
    if (!CanChat())
        return Refuse("Subscribe");
    Expect();
    return Send({{"op", "subscribe"}, {"channels", channels}});
}

bool NetChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    if (!CanChat())
        return Refuse("Unsubscribe");
    Expect();
    return Send({{"op", "unsubscribe"}, {"channels", channels}});
}

bool NetChatClient::PublishMessage(const std::string& channel, const std::string& message) {
    if (!CanChat())
        return Refuse("PublishMessage");
    // Checks the channels the relay has confirmed, so publishing right after Subscribe is refused
    // until the "subscribed" event has been handled.
    if (!publicChannels_.contains(channel)) {
        listener_.DebugReturn(ChatDebugLevel::Error,
                              "PublishMessage refused: not subscribed to \"" + channel + "\"");
        return false;
    }
    if (ChatMessageBytes(message) > kChatMessageLimit)
        return TooLong("PublishMessage");
    // Counted only after all the checks, since a refused request gets no answer that would settle
    // it.
    Expect();
    return Send({{"op", "publish"}, {"channel", channel}, {"message", message}});
}

bool NetChatClient::SendPrivateMessage(const std::string& target, const std::string& message) {
    if (!CanChat())
        return Refuse("SendPrivateMessage");
    if (target.empty())
        return false;
    if (ChatMessageBytes(message) > kChatMessageLimit)
        return TooLong("SendPrivateMessage");
    Expect();
    return Send({{"op", "private"}, {"target", target}, {"message", message}});
}

bool NetChatClient::AddFriends(const std::vector<std::string>& users) {
    if (!CanChat())
        return Refuse("AddFriends");
    // No Expect here, nor for removing friends or setting the status: Handle knows no event that
    // confirms these requests.
    return Send({{"op", "friends_add"}, {"users", users}});
}

bool NetChatClient::RemoveFriends(const std::vector<std::string>& users) {
    if (!CanChat())
        return Refuse("RemoveFriends");
    return Send({{"op", "friends_remove"}, {"users", users}});
}

bool NetChatClient::SetOnlineStatus(int status, std::optional<std::string> message) {
    if (!CanChat())
        return Refuse("SetOnlineStatus");
    // The message key is added only when a message is given, so an empty message and no message
    // remain different requests.
    nlohmann::json request{{"op", "status"}, {"status", status}};
    if (message)
        request["message"] = *message;
    return Send(request);
}

// The pointer refers to the map's own entry. It stays valid while other channels come and go, but
// not after this one is unsubscribed or a new Connect clears the map.
const ChatChannel* NetChatClient::FindChannel(const std::string& name) const {
    const auto it = publicChannels_.find(name);
    return it == publicChannels_.end() ? nullptr : &it->second;
}

// Looked up by the other user's name, the partner under which Handle files the conversation.
const ChatChannel* NetChatClient::FindPrivateChannel(const std::string& user) const {
    const auto it = privateChannels_.find(user);
    return it == privateChannels_.end() ? nullptr : &it->second;
}

// The names come in the map's sorted order, not in the order of subscribing.
std::vector<std::string> NetChatClient::PublicChannelNames() const {
    std::vector<std::string> names;
    for (const auto& [name, channel] : publicChannels_)
        names.push_back(name);
    return names;
}

// The client keeps a reference to the listener, which must outlive it, and its own copy of the
// relay address.
std::unique_ptr<ChatClient> NetChatService::CreateClient(ChatListener& listener) {
    return std::make_unique<NetChatClient>(relay_, listener);
}

}  // namespace engine
