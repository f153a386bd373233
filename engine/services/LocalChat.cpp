/*
 * Runs a chat service inside the process: a server object holds sessions, subscribers and history,
 * and clients call it directly. What the server has to tell a client goes into that client's
 * inbox, and Service() later turns the inbox into stored channels and listener callbacks. Connect
 * and Disconnect only begin a change, which a later Service() completes with the server. Sessions
 * are keyed by user id and point at their client without owning it, so a client must register when
 * made and unregister before it dies.
 */
#include "engine/services/LocalChat.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* ChatStateName(ChatState state) {
    switch (state) {
        case ChatState::Uninitialized:
            return "Uninitialized";
        case ChatState::Connecting:
            return "Connecting";
        case ChatState::Connected:
            return "Connected";
        case ChatState::Disconnecting:
            return "Disconnecting";
        case ChatState::Disconnected:
            return "Disconnected";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer, so the
    // caller still gets a printable name.
    return "Uninitialized";
}

// Senders, messages and system marks are parallel lists: one index means one message, so they must
// grow and shrink together.
void ChatChannel::Add(const std::string& sender, const std::string& message, bool systemLine) {
    senders.push_back(sender);
    messages.push_back(message);
    systemLines.push_back(systemLine);
    bytes += sender.size() + message.size();
    std::size_t extra = 0;
    std::size_t left = bytes;
    // The loop only counts what has to go, so each list is shifted once below. With a messageLimit
    // of 2 and a third message just added, extra ends at 1. The first condition spares the newest
    // message even when it alone is over the byte limit.
    while (messages.size() - extra > 1 &&
           ((messageLimit > 0 && messages.size() - extra > static_cast<std::size_t>(messageLimit)) ||
            left > kChatChannelByteLimit)) {
        left -= senders[extra].size() + messages[extra].size();
        ++extra;
    }
    if (extra == 0)
        return;
    const auto gone = static_cast<std::ptrdiff_t>(extra);
    senders.erase(senders.begin(), senders.begin() + gone);
    messages.erase(messages.begin(), messages.begin() + gone);
    systemLines.erase(systemLines.begin(), systemLines.begin() + gone);
    bytes = left;
}

// lastActive is a counter, not a time: the conversation taken gets one more than the highest in
// the map. With conversations at 3 and 7, the one taken becomes 8. The returned reference points
// into the map and holds until that entry is erased, which a later call for a new partner may do.
ChatChannel& TakePrivateChannel(std::map<std::string, ChatChannel>& channels, const std::string& partner,
                                int messageLimit) {
    std::uint64_t latest = 0;
    for (const auto& [name, channel] : channels)
        latest = std::max(latest, channel.lastActive);
    auto it = channels.find(partner);
    if (it == channels.end()) {
        // A peer cannot grow the store by writing from ever new names: the quietest conversation goes.
        if (channels.size() >= kPrivateChannelLimit) {
            // The store is at its limit here and so not empty, which means min_element finds an
            // entry to erase.
            const auto quietest = std::min_element(
                channels.begin(), channels.end(),
                [](const auto& a, const auto& b) { return a.second.lastActive < b.second.lastActive; });
            channels.erase(quietest);
        }
        it = channels.emplace(partner, ChatChannel{}).first;
        it->second.name = partner;
        it->second.isPrivate = true;
    }
    // Set for existing conversations too, but older messages are trimmed only at the next Add.
    it->second.messageLimit = messageLimit;
    it->second.lastActive = latest + 1;
    return it->second;
}

using Event = LocalChatClient::Event;
using Kind = LocalChatClient::Event::Kind;

// ---- LocalChatServer ----

void LocalChatServer::Register(LocalChatClient* client) {
    // The pointer is not owned; the client's destructor takes it out again through Unregister.
    clients_.push_back(client);
}

void LocalChatServer::Unregister(LocalChatClient* client) {
    // The session goes first because it holds the same raw pointer, and the others must still hear
    // that the user left. The client itself is not notified, as it is being destroyed.
    if (auto* session = SessionOf(client)) {
        Drop(*session, false, ChatDisconnectCause::DisconnectByClientLogic);
    }
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void LocalChatServer::ServiceAll() {
    // A callback may destroy another client; service only those still registered.
    const auto snapshot = clients_;
    for (auto* client : snapshot) {
        // Only the pointer value is compared, so a client destroyed earlier in this pass is not
        // touched. Clients created during the pass wait for the next one.
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) {
            client->Service();
        }
    }
}

LocalChatServer::Session* LocalChatServer::SessionOf(LocalChatClient* client) {
    if (client == nullptr) {
        return nullptr;
    }
    auto it = sessions_.find(client->UserId());
    // The user id alone is not enough: after a second client takes over the same id, the first
    // must not act on or end the new session.
    if (it == sessions_.end() || it->second.client != client) {
        return nullptr;
    }
    return &it->second;
}

const LocalChatServer::Session* LocalChatServer::FindUser(const std::string& userId) const {
    // The pointer leads into the session map and holds until that user's session is dropped.
    auto it = sessions_.find(userId);
    return it == sessions_.end() ? nullptr : &it->second;
}

std::vector<std::string> LocalChatServer::ConnectedUsers() const {
    std::vector<std::string> users;
    for (const auto& [id, session] : sessions_) {
        users.push_back(id);
    }
    return users;
}

std::vector<std::string> LocalChatServer::Subscribers(const std::string& channel) const {
    auto it = subscribers_.find(channel);
    if (it == subscribers_.end()) {
        return {};
    }
    return {it->second.begin(), it->second.end()};
}

std::vector<LocalChatServer::StoredMessage> LocalChatServer::History(const std::string& channel) const {
    auto it = history_.find(channel);
    if (it == history_.end()) {
        return {};
    }
    return {it->second.begin(), it->second.end()};
}

int LocalChatServer::VisibleStatus(const Session& session) {
    // Invisible users look offline to their friends.
    return session.status == ChatUserStatus::Invisible ? ChatUserStatus::Offline : session.status;
}

// Friendship is one-way: the receivers are those who added this user, whether or not the user
// added them. The events are only queued, so no listener runs while the sessions are being walked.
void LocalChatServer::BroadcastStatus(const Session& session, bool gotMessage) {
    for (auto& [id, other] : sessions_) {
        if (id != session.userId && other.friends.count(session.userId) > 0) {
            Event event;
            event.kind = Kind::Status;
            event.user = session.userId;
            event.status = VisibleStatus(session);
            event.gotMessage = gotMessage;
            event.text = gotMessage ? session.statusMessage : std::string();
            other.client->Push(std::move(event));
        }
    }
}

bool LocalChatServer::Join(LocalChatClient* client, const std::string& appId, const std::string& appVersion) {
    if (refuse_) {
        return false;
    }
    const std::string userId = client->UserId();
    auto existing = sessions_.find(userId);
    if (existing != sessions_.end()) {
        // The newer connection of a user wins; the older client is told it was replaced.
        Drop(existing->second, true, ChatDisconnectCause::DuplicateUserId);
    }
    // Channels and friends of a replaced session are not carried over, so the new client has to
    // subscribe and add friends again.
    Session session;
    session.client = client;
    session.userId = userId;
    session.appId = appId;
    session.appVersion = appVersion;
    // The local session is moved from here, so the broadcast below must use the stored one.
    auto& stored = sessions_[userId] = std::move(session);
    client->SetJoined(true);
    BroadcastStatus(stored, false);
    return true;
}

void LocalChatServer::Leave(LocalChatClient* client) {
    // Does nothing for a client that has not joined yet or has already been replaced.
    if (auto* session = SessionOf(client)) {
        Drop(*session, false, ChatDisconnectCause::DisconnectByClientLogic);
    }
}

bool LocalChatServer::ForceDisconnect(const std::string& userId) {
    auto it = sessions_.find(userId);
    if (it == sessions_.end()) {
        return false;
    }
    Drop(it->second, true, ChatDisconnectCause::DisconnectByServerLogic);
    return true;
}

// Ends a session in a fixed order: channel members are told, then friends, then the client itself
// if asked, and the session is erased last. The caller's reference is dangling afterwards.
void LocalChatServer::Drop(Session& session, bool notifySelf, ChatDisconnectCause cause) {
    // Copied because the session that holds the id is destroyed at the end.
    const std::string userId = session.userId;
    LocalChatClient* client = session.client;
    for (const auto& channel : session.channels) {
        auto& members = subscribers_[channel];
        // Removed before the loop so the leaver gets no notice about itself.
        members.erase(userId);
        for (const auto& member : members) {
            Event event;
            event.kind = Kind::UserUnsubscribed;
            event.channel = channel;
            event.user = userId;
            // Indexing a map creates a missing entry, so this relies on each listed member having
            // a session. That holds as long as subscribers_ and the channels of the sessions
            // change together.
            sessions_[member].client->Push(std::move(event));
        }
    }
    // Must precede the broadcast, which reads the status from the session.
    session.status = ChatUserStatus::Offline;
    BroadcastStatus(session, false);
    client->SetJoined(false);
    if (notifySelf) {
        client->PushDropped(cause);
    }
    sessions_.erase(userId);
}

// Queues the confirmation first, then the history, and tells the other members last. The client
// thus has its stored channel and has run OnSubscribed before the old messages come in.
bool LocalChatServer::Subscribe(LocalChatClient* client, const std::vector<std::string>& channels,
                                int history) {
    auto* session = SessionOf(client);
    if (session == nullptr) {
        return false;
    }
    Event confirm;
    confirm.kind = Kind::Subscribed;
    std::vector<std::string> joined;
    for (const auto& name : channels) {
        // An empty name is refused by itself: subscribing to "a" and "" gives the results true and
        // false, and the call still succeeds.
        const bool ok = !name.empty();
        confirm.names.push_back(name);
        confirm.results.push_back(ok);
        if (!ok) {
            continue;
        }
        // A channel the user is already in is confirmed again but not announced to its members a
        // second time.
        if (session->channels.insert(name).second) {
            joined.push_back(name);
        }
    }
    client->Push(std::move(confirm));
    for (const auto& name : channels) {
        if (name.empty() || history == 0) {
            continue;
        }
        const auto& kept = history_[name];
        // With 5 messages kept, a history of 2 sends the last two, 10 sends all five, and a
        // negative value also sends all five.
        const std::size_t count =
            history < 0 ? kept.size() : std::min(kept.size(), static_cast<std::size_t>(history));
        // Without this an empty channel would cause an OnGetMessages call with no messages.
        if (count == 0) {
            continue;
        }
        std::vector<std::string> senders;
        std::vector<std::string> messages;
        std::vector<bool> systemLines;
        for (auto it = kept.end() - static_cast<std::ptrdiff_t>(count); it != kept.end(); ++it) {
            senders.push_back(it->sender);
            messages.push_back(it->message);
            systemLines.push_back(it->systemLine);
        }
        client->PushMessages(name, senders, messages, systemLines);
    }
    for (const auto& name : joined) {
        auto& members = subscribers_[name];
        for (const auto& member : members) {
            Event event;
            event.kind = Kind::UserSubscribed;
            event.channel = name;
            event.user = session->userId;
            sessions_[member].client->Push(std::move(event));
        }
        // Added after the notices, so newcomers do not hear of their own arrival.
        members.insert(session->userId);
    }
    return true;
}

bool LocalChatServer::Unsubscribe(LocalChatClient* client, const std::vector<std::string>& channels) {
    auto* session = SessionOf(client);
    if (session == nullptr) {
        return false;
    }
    for (const auto& name : channels) {
        // A channel the user was not in causes no notice to its members.
        if (session->channels.erase(name) == 0) {
            continue;
        }
        auto& members = subscribers_[name];
        members.erase(session->userId);
        for (const auto& member : members) {
            Event event;
            event.kind = Kind::UserUnsubscribed;
            event.channel = name;
            event.user = session->userId;
            sessions_[member].client->Push(std::move(event));
        }
    }
    Event confirm;
    confirm.kind = Kind::Unsubscribed;
    // Confirms the names as requested, including those that were not subscribed; the client's
    // erase of an unknown name has no effect.
    confirm.names = channels;
    client->Push(std::move(confirm));
    return true;
}

bool LocalChatServer::Publish(LocalChatClient* client, const std::string& channel,
                              const std::string& message) {
    auto* session = SessionOf(client);
    // Publishing needs a subscription to that channel, not just a connection.
    if (session == nullptr || session->channels.count(channel) == 0) {
        return false;
    }
    auto& kept = history_[channel];
    kept.push_back(StoredMessage{session->userId, message});
    // With a limit of 2, a, b and c leave b and c. Trimming affects what later subscribers
    // receive, not what current ones have in their inboxes.
    while (kept.size() > historyLimit_) {
        kept.pop_front();
    }
    // Every subscriber hears it, the publisher too.
    for (const auto& member : subscribers_[channel]) {
        sessions_[member].client->PushMessages(channel, {session->userId}, {message}, {false});
    }
    return true;
}

// Needs no session, and marks the line as the service's own with an empty sender and a true flag,
// both in the history and in the live delivery.
void LocalChatServer::PublishSystemLine(const std::string& channel, const std::string& message) {
    auto& kept = history_[channel];
    kept.push_back(StoredMessage{std::string(), message, true});
    while (kept.size() > historyLimit_) {
        kept.pop_front();
    }
    for (const auto& member : subscribers_[channel]) {
        sessions_[member].client->PushMessages(channel, {std::string()}, {message}, {true});
    }
}

// True means the message was accepted, not that the target received it. Nothing is stored on the
// server for a target who connects later.
bool LocalChatServer::SendPrivate(LocalChatClient* client, const std::string& target,
                                  const std::string& message) {
    auto* session = SessionOf(client);
    if (session == nullptr || target.empty()) {
        return false;
    }
    Event event;
    event.kind = Kind::Private;
    event.user = session->userId;
    event.text = message;
    // The sender comes first: ann writing to bob gives "ann:bob" in both copies, while his answer
    // travels as "bob:ann".
    event.channel = session->userId + ":" + target;
    auto to = sessions_.find(target);
    // A message to oneself would otherwise arrive twice, here and through the echo.
    if (to != sessions_.end() && to->first != session->userId) {
        to->second.client->Push(event);
    }
    // The sender gets its own copy back; a target that is not connected misses the message.
    client->Push(std::move(event));
    return true;
}

bool LocalChatServer::AddFriends(LocalChatClient* client, const std::vector<std::string>& users) {
    auto* session = SessionOf(client);
    if (session == nullptr) {
        return false;
    }
    for (const auto& user : users) {
        // Skips empty names, the user's own and existing friends, so adding a friend twice does
        // not repeat the status report.
        if (user.empty() || user == session->userId || !session->friends.insert(user).second) {
            continue;
        }
        // A new friend who is online reports at once.
        auto it = sessions_.find(user);
        // Tests the visible status, so an invisible friend is passed over just like one who is not
        // connected.
        if (it != sessions_.end() && VisibleStatus(it->second) != ChatUserStatus::Offline) {
            Event event;
            event.kind = Kind::Status;
            event.user = user;
            event.status = VisibleStatus(it->second);
            event.gotMessage = !it->second.statusMessage.empty();
            event.text = it->second.statusMessage;
            client->Push(std::move(event));
        }
    }
    return true;
}

bool LocalChatServer::RemoveFriends(LocalChatClient* client, const std::vector<std::string>& users) {
    auto* session = SessionOf(client);
    if (session == nullptr) {
        return false;
    }
    for (const auto& user : users) {
        // A name that is not on the list is ignored.
        session->friends.erase(user);
    }
    return true;
}

bool LocalChatServer::SetStatus(LocalChatClient* client, int status,
                                const std::optional<std::string>& message) {
    auto* session = SessionOf(client);
    if (session == nullptr) {
        return false;
    }
    session->status = status;
    // No message leaves the stored text as it is and broadcasts the status without one. An empty
    // text replaces the stored one and is broadcast as a message.
    if (message) {
        session->statusMessage = *message;
    }
    BroadcastStatus(*session, message.has_value());
    return true;
}

// ---- LocalChatClient ----

LocalChatClient::LocalChatClient(std::shared_ptr<LocalChatServer> server, ChatListener& listener)
    : server_(std::move(server)), listener_(listener) {
    // The client shares ownership of the server, so the server still exists when the destructor
    // unregisters.
    server_->Register(this);
}

LocalChatClient::~LocalChatClient() {
    server_->Unregister(this);
}

void LocalChatClient::Push(Event event) {
    // Nothing reaches the listener here; the event waits for a Service() call, also when the push
    // comes from another client's request.
    inbox_.push_back(std::move(event));
}

void LocalChatClient::PushMessages(const std::string& channel, const std::vector<std::string>& senders,
                                   const std::vector<std::string>& messages,
                                   const std::vector<bool>& systemLines) {
    // Messages of one channel that arrive between two Service() calls come as one delivery.
    if (!inbox_.empty() && inbox_.back().kind == Kind::Messages && inbox_.back().channel == channel) {
        auto& last = inbox_.back();
        last.senders.insert(last.senders.end(), senders.begin(), senders.end());
        last.messages.insert(last.messages.end(), messages.begin(), messages.end());
        last.systemLines.insert(last.systemLines.end(), systemLines.begin(), systemLines.end());
        return;
    }
    Event event;
    event.kind = Kind::Messages;
    event.channel = channel;
    event.senders = senders;
    event.messages = messages;
    event.systemLines = systemLines;
    Push(std::move(event));
}

void LocalChatClient::PushState(ChatState state) {
    Event event;
    event.kind = Kind::State;
    event.state = state;
    Push(std::move(event));
}

void LocalChatClient::PushDropped(ChatDisconnectCause cause) {
    Event event;
    event.kind = Kind::Disconnected;
    event.cause = cause;
    Push(std::move(event));
}

// Returns false so a request can refuse and report in one statement. The reason is queued like
// other traffic, so DebugReturn does not run inside the failed call.
bool LocalChatClient::Refuse(const char* request) {
    Event event;
    event.kind = Kind::Debug;
    event.text = std::string(request) + " refused: not connected (state " + ChatStateName(state_) + ")";
    Push(std::move(event));
    return false;
}

bool LocalChatClient::Connect(const std::string& appId, const std::string& appVersion,
                              const ChatAuthValues& auth) {
    if (state_ == ChatState::Connecting || state_ == ChatState::Connected ||
        state_ == ChatState::Disconnecting) {
        Event event;
        event.kind = Kind::Debug;
        event.text = std::string("Connect refused: state ") + ChatStateName(state_);
        Push(std::move(event));
        return false;
    }
    if (auth.userId.empty()) {
        Event event;
        event.kind = Kind::Debug;
        event.text = "Connect refused: no user id";
        Push(std::move(event));
        return false;
    }
    // Has to be set before the join, since the server reads the user id from the client.
    userId_ = auth.userId;
    appId_ = appId;
    appVersion_ = appVersion;
    cause_ = ChatDisconnectCause::None;
    // Channels of an earlier connection go here rather than at the disconnect, so they stay
    // readable until the next Connect. Pointers from the Find methods end with them.
    publicChannels_.clear();
    privateChannels_.clear();
    state_ = ChatState::Connecting;
    // The number of Service() calls until the join: with 2, the first call only delivers the
    // Connecting state and the second joins.
    connectServicesLeft_ = server_->ConnectServices();
    PushState(ChatState::Connecting);
    return true;
}

void LocalChatClient::Disconnect() {
    if (state_ != ChatState::Connecting && state_ != ChatState::Connected) {
        return;
    }
    state_ = ChatState::Disconnecting;
    // The server keeps the session until the next Service(), so the user still counts as connected
    // there until then.
    disconnectPending_ = true;
    PushState(ChatState::Disconnecting);
}

// First completes a pending disconnect or connect, then delivers the inbox. What the first step
// queues is therefore delivered in the same call.
void LocalChatClient::Service() {
    if (disconnectPending_) {
        disconnectPending_ = false;
        // Cancels a connect that was still counting down; Leave then finds no session and does
        // nothing.
        connectServicesLeft_ = 0;
        server_->Leave(this);
        // Leave does not notify the client that leaves, so it queues its own notice.
        PushDropped(ChatDisconnectCause::DisconnectByClientLogic);
    } else if (state_ == ChatState::Connecting && connectServicesLeft_ > 0 && --connectServicesLeft_ == 0) {
        if (server_->Join(this, appId_, appVersion_)) {
            // The state goes ahead of the Connected event, so State() already gives Connected when
            // OnConnected runs.
            PushState(ChatState::Connected);
            Event connected;
            connected.kind = Kind::Connected;
            Push(std::move(connected));
        } else {
            PushDropped(ChatDisconnectCause::ServerRefused);
        }
    }
    std::deque<Event> batch;
    // Events queued by callbacks land in the emptied inbox and wait for the next call. The loop
    // therefore ends even if a listener answers each message with another.
    batch.swap(inbox_);
    // A callback may destroy this client (a listener that replaces its client); stop there.
    std::weak_ptr<bool> alive = alive_;
    for (auto& event : batch) {
        Deliver(event);
        // The batch and this weak reference are locals, so the check reads no member of a client
        // that may be gone.
        if (alive.expired()) {
            return;
        }
    }
}

// Applies an event to the client's own data before telling the listener, so a callback that looks
// up a channel finds the new content.
void LocalChatClient::Deliver(Event& event) {
    switch (event.kind) {
        case Kind::Debug:
            listener_.DebugReturn(ChatDebugLevel::Error, event.text);
            break;
        case Kind::State:
            // The server may have moved on already; what State() returns follows the delivered
            // events.
            state_ = event.state;
            listener_.OnChatStateChange(event.state);
            break;
        case Kind::Connected:
            listener_.OnConnected();
            break;
        case Kind::Disconnected:
            // A drop reported for a connection this client has since replaced is stale.
            if (state_ == ChatState::Disconnected || state_ == ChatState::Uninitialized) {
                break;
            }
            cause_ = event.cause;
            state_ = ChatState::Disconnected;
            listener_.OnChatStateChange(ChatState::Disconnected);
            listener_.OnDisconnected();
            break;
        case Kind::Messages: {
            auto& channel = publicChannels_[event.channel];
            channel.name = event.channel;
            // Refreshed with each delivery, so a changed limit reaches existing channels with
            // their next messages.
            channel.messageLimit = messageLimit_;
            for (std::size_t i = 0; i < event.messages.size(); ++i) {
                // Senders must be as many as the messages, while a missing system mark counts as a
                // user's message.
                channel.Add(event.senders[i], event.messages[i],
                            i < event.systemLines.size() && event.systemLines[i]);
            }
            listener_.OnGetMessages(event.channel, event.senders, event.messages);
            break;
        }
        case Kind::Private: {
            // The key is the whole channel name, such as "ann:bob", not the other user's name
            // alone.
            ChatChannel& channel = TakePrivateChannel(privateChannels_, event.channel, messageLimit_);
            channel.Add(event.user, event.text);
            listener_.OnPrivateMessage(event.user, event.text, event.channel);
            break;
        }
        case Kind::Subscribed:
            for (std::size_t i = 0; i < event.names.size(); ++i) {
                // Accepted names get a stored channel even without messages, so FindChannel
                // succeeds inside OnSubscribed. A channel already stored keeps its messages.
                if (event.results[i]) {
                    auto& channel = publicChannels_[event.names[i]];
                    channel.name = event.names[i];
                    channel.messageLimit = messageLimit_;
                }
            }
            listener_.OnSubscribed(event.names, event.results);
            break;
        case Kind::Unsubscribed:
            for (const auto& name : event.names) {
                publicChannels_.erase(name);
            }
            listener_.OnUnsubscribed(event.names);
            break;
        case Kind::Status:
            listener_.OnStatusUpdate(event.user, event.status, event.gotMessage, event.text);
            break;
        case Kind::UserSubscribed:
            listener_.OnUserSubscribed(event.channel, event.user);
            break;
        case Kind::UserUnsubscribed:
            listener_.OnUserUnsubscribed(event.channel, event.user);
            break;
    }
}

bool LocalChatClient::Subscribe(const std::vector<std::string>& channels, int messagesFromHistory) {
    // The server is asked only when CanChat() holds; a refusal by either ends in the same queued
    // report.
    if (!CanChat() || !server_->Subscribe(this, channels, messagesFromHistory)) {
        return Refuse("Subscribe");
    }
    return true;
}

bool LocalChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    if (!CanChat() || !server_->Unsubscribe(this, channels)) {
        return Refuse("Unsubscribe");
    }
    return true;
}

bool LocalChatClient::PublishMessage(const std::string& channel, const std::string& message) {
    if (!CanChat()) {
        return Refuse("PublishMessage");
    }
    // Handled apart from the other requests because a connected client can fail here by not being
    // subscribed, and the text names the channel.
    if (!server_->Publish(this, channel, message)) {
        Event event;
        event.kind = Kind::Debug;
        event.text =
            "PublishMessage refused by the server: not connected or not subscribed to \"" + channel + "\"";
        Push(std::move(event));
        return false;
    }
    return true;
}

bool LocalChatClient::SendPrivateMessage(const std::string& target, const std::string& message) {
    if (!CanChat() || !server_->SendPrivate(this, target, message)) {
        return Refuse("SendPrivateMessage");
    }
    return true;
}

bool LocalChatClient::AddFriends(const std::vector<std::string>& users) {
    if (!CanChat() || !server_->AddFriends(this, users)) {
        return Refuse("AddFriends");
    }
    return true;
}

bool LocalChatClient::RemoveFriends(const std::vector<std::string>& users) {
    if (!CanChat() || !server_->RemoveFriends(this, users)) {
        return Refuse("RemoveFriends");
    }
    return true;
}

bool LocalChatClient::SetOnlineStatus(int status, std::optional<std::string> message) {
    if (!CanChat() || !server_->SetStatus(this, status, message)) {
        return Refuse("SetOnlineStatus");
    }
    return true;
}

const ChatChannel* LocalChatClient::FindChannel(const std::string& name) const {
    // The pointer leads into the client's map and ends when the channel is unsubscribed or a new
    // Connect clears the map.
    auto it = publicChannels_.find(name);
    return it == publicChannels_.end() ? nullptr : &it->second;
}

const ChatChannel* LocalChatClient::FindPrivateChannel(const std::string& user) const {
    // Either user may have written first, so both orders are tried: for ann looking up bob,
    // "ann:bob" and then "bob:ann". The first one stored is returned.
    for (const auto& name : {userId_ + ":" + user, user + ":" + userId_}) {
        auto it = privateChannels_.find(name);
        if (it != privateChannels_.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

std::vector<std::string> LocalChatClient::PublicChannelNames() const {
    // The names are copies, so the list stays valid while channels come and go.
    std::vector<std::string> names;
    for (const auto& [name, channel] : publicChannels_) {
        names.push_back(name);
    }
    return names;
}

std::unique_ptr<ChatClient> LocalChatService::CreateClient(ChatListener& listener) {
    // Clients made here share one server, which is how they reach each other.
    return std::make_unique<LocalChatClient>(server_, listener);
}

}  // namespace engine
