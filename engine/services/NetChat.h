// The chat service over the development server's chat relay: each client holds one loopback TCP
// connection to the relay and speaks JSON frames (ChatFrame.h). Nothing blocks: Connect only starts
// the connection, and Service() sends what is queued, reads what has arrived and runs the
// listener's callbacks, on the main thread. The relay takes a sign-on only with the chat token the
// game server gave that user, names the sender of every message by the user its connection signed on
// with, so a client cannot speak for another user, and marks its own lines (ChatChannel::systemLines).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/ChatFrame.h"
#include "engine/services/ChatService.h"

namespace engine {

struct ChatRelayAddress {
    std::string host = "127.0.0.1";
    int port = 0;
};

// "HOST:PORT" or "PORT"; none for anything else.
std::optional<ChatRelayAddress> ParseChatRelayAddress(const std::string& text);

class NetChatClient : public ChatClient {
  public:
    NetChatClient(ChatRelayAddress relay, ChatListener& listener);
    ~NetChatClient() override;
    NetChatClient(const NetChatClient&) = delete;
    NetChatClient& operator=(const NetChatClient&) = delete;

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

    // Whether some client waits on the relay's answer to what it sent a moment ago (a sign-on, a
    // subscription, its own message's echo): a driver that runs game time faster than the wall clock
    // gives the relay wall time then, as it does for a server request.
    static bool AwaitingRelay();

  private:
    void Expect();
    void Answered();
    bool Refuse(const char* request);
    bool TooLong(const char* request);
    bool Send(const nlohmann::json& request);
    void Flush();
    void Receive();
    void Handle(const nlohmann::json& event);
    void Lost(ChatDisconnectCause cause);
    void CloseSocket();
    void SetState(ChatState state);

    ChatRelayAddress relay_;
    ChatListener& listener_;
    int socket_ = -1;
    bool socketConnected_ = false;
    ChatState state_ = ChatState::Uninitialized;
    ChatDisconnectCause cause_ = ChatDisconnectCause::None;
    std::string userId_;
    std::string outgoing_;
    int awaiting_ = 0;
    ChatFrameReader reader_;
    int messageLimit_ = 100;
    std::map<std::string, ChatChannel> publicChannels_;
    std::map<std::string, ChatChannel> privateChannels_;
};

class NetChatService : public ChatService {
  public:
    explicit NetChatService(ChatRelayAddress relay) : relay_(std::move(relay)) {}
    std::unique_ptr<ChatClient> CreateClient(ChatListener& listener) override;
    // Clients are serviced by their owners, once a frame.
    void ServiceAll() override {}
    const ChatRelayAddress& Relay() const { return relay_; }

  private:
    ChatRelayAddress relay_;
};

}  // namespace engine
