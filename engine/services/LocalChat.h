// An in-process chat server shared by every client made in this process, so tests (and the headless
// client) can connect several users and watch messages flow. Each client keeps an inbox that the
// server fills; Service() delivers what the inbox held when it was called, so a reply to a request
// made inside a callback arrives at the next Service(), as over a network.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/ChatService.h"

namespace engine {

class LocalChatClient;

class LocalChatServer {
  public:
    struct Session {
        LocalChatClient* client = nullptr;
        std::string userId;
        std::string appId;
        std::string appVersion;
        int status = ChatUserStatus::Online;
        std::string statusMessage;
        std::set<std::string> friends;
        std::set<std::string> channels;
    };
    struct StoredMessage {
        std::string sender;
        std::string message;
        bool systemLine = false;
    };

    // --- control for tests ---
    // Drops a user's connection from the server side; the client hears of it at its next Service().
    bool ForceDisconnect(const std::string& userId);
    // Clients connecting from now on are refused.
    void SetRefuseConnections(bool refuse) { refuse_ = refuse; }
    // How many Service() calls a connection takes (at least 1).
    void SetConnectServices(int services) { connectServices_ = services < 1 ? 1 : services; }
    int ConnectServices() const { return connectServices_; }
    // How many messages a channel keeps for history.
    void SetHistoryLimit(std::size_t limit) { historyLimit_ = limit; }
    // A line of the service's own on `channel` (no user sends it), marked so for every subscriber.
    void PublishSystemLine(const std::string& channel, const std::string& message);
    const Session* FindUser(const std::string& userId) const;
    std::vector<std::string> ConnectedUsers() const;
    std::vector<std::string> Subscribers(const std::string& channel) const;
    std::vector<StoredMessage> History(const std::string& channel) const;
    // Services every live client, in creation order (the frame loop's once-a-frame call).
    void ServiceAll();

    // --- used by LocalChatClient ---
    void Register(LocalChatClient* client);
    void Unregister(LocalChatClient* client);
    bool Join(LocalChatClient* client, const std::string& appId, const std::string& appVersion);
    void Leave(LocalChatClient* client);
    bool Subscribe(LocalChatClient* client, const std::vector<std::string>& channels, int history);
    bool Unsubscribe(LocalChatClient* client, const std::vector<std::string>& channels);
    bool Publish(LocalChatClient* client, const std::string& channel, const std::string& message);
    bool SendPrivate(LocalChatClient* client, const std::string& target, const std::string& message);
    bool AddFriends(LocalChatClient* client, const std::vector<std::string>& users);
    bool RemoveFriends(LocalChatClient* client, const std::vector<std::string>& users);
    bool SetStatus(LocalChatClient* client, int status, const std::optional<std::string>& message);

  private:
    Session* SessionOf(LocalChatClient* client);
    void Drop(Session& session, bool notifySelf, ChatDisconnectCause cause);
    void BroadcastStatus(const Session& session, bool gotMessage);
    static int VisibleStatus(const Session& session);

    std::vector<LocalChatClient*> clients_;
    std::map<std::string, Session> sessions_;  // by user id
    std::map<std::string, std::set<std::string>> subscribers_;
    std::map<std::string, std::deque<StoredMessage>> history_;
    std::size_t historyLimit_ = 100;
    int connectServices_ = 1;
    bool refuse_ = false;
};

class LocalChatClient : public ChatClient {
  public:
    LocalChatClient(std::shared_ptr<LocalChatServer> server, ChatListener& listener);
    ~LocalChatClient() override;

    bool Connect(const std::string& appId, const std::string& appVersion,
                 const ChatAuthValues& auth) override;
    void Service() override;
    void Disconnect() override;
    ChatState State() const override { return state_; }
    bool CanChat() const override { return state_ == ChatState::Connected; }
    std::string UserId() const override { return userId_; }
    ChatDisconnectCause DisconnectedCause() const override { return cause_; }

    bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory = 0) override;
    bool Unsubscribe(const std::vector<std::string>& channels) override;
    bool PublishMessage(const std::string& channel, const std::string& message) override;
    bool SendPrivateMessage(const std::string& target, const std::string& message) override;
    bool AddFriends(const std::vector<std::string>& users) override;
    bool RemoveFriends(const std::vector<std::string>& users) override;
    bool SetOnlineStatus(int status, std::optional<std::string> message = std::nullopt) override;

    const ChatChannel* FindChannel(const std::string& name) const override;
    const ChatChannel* FindPrivateChannel(const std::string& user) const override;
    std::vector<std::string> PublicChannelNames() const override;
    void SetMessageLimit(int limit) override { messageLimit_ = limit; }

    // --- used by LocalChatServer ---
    struct Event {
        enum class Kind {
            Debug,
            State,
            Connected,
            Disconnected,
            Messages,
            Private,
            Subscribed,
            Unsubscribed,
            Status,
            UserSubscribed,
            UserUnsubscribed,
        };
        Kind kind = Kind::Debug;
        ChatState state = ChatState::Uninitialized;
        ChatDisconnectCause cause = ChatDisconnectCause::None;
        std::string channel;
        std::string user;
        std::string text;
        std::vector<std::string> names;
        std::vector<bool> results;
        std::vector<std::string> senders;
        std::vector<std::string> messages;
        std::vector<bool> systemLines;
        int status = 0;
        bool gotMessage = false;
    };
    void Push(Event event);
    void PushMessages(const std::string& channel, const std::vector<std::string>& senders,
                      const std::vector<std::string>& messages, const std::vector<bool>& systemLines);
    void PushState(ChatState state);
    void PushDropped(ChatDisconnectCause cause);
    bool Joined() const { return joined_; }
    void SetJoined(bool joined) { joined_ = joined; }

  private:
    bool Refuse(const char* request);
    void Deliver(Event& event);

    std::shared_ptr<LocalChatServer> server_;
    ChatListener& listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ChatState state_ = ChatState::Uninitialized;
    ChatDisconnectCause cause_ = ChatDisconnectCause::None;
    std::string userId_;
    std::string appId_;
    std::string appVersion_;
    int connectServicesLeft_ = 0;
    bool disconnectPending_ = false;
    bool joined_ = false;
    int messageLimit_ = 100;
    std::deque<Event> inbox_;
    std::map<std::string, ChatChannel> publicChannels_;
    std::map<std::string, ChatChannel> privateChannels_;
};

class LocalChatService : public ChatService {
  public:
    LocalChatService() : server_(std::make_shared<LocalChatServer>()) {}
    std::unique_ptr<ChatClient> CreateClient(ChatListener& listener) override;
    void ServiceAll() override { server_->ServiceAll(); }
    LocalChatServer& Server() { return *server_; }

  private:
    std::shared_ptr<LocalChatServer> server_;
};

}  // namespace engine
