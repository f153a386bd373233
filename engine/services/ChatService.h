// The hosted chat service client, in the shape of the usual hosted-chat SDKs: public channels with
// stored recent messages, private messages (delivered to the target and echoed to the sender),
// friends whose status the service reports, and an own status. Nothing happens behind the game's
// back: results and incoming traffic reach the listener only inside Service(), on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ChatState {
    Uninitialized,
    Connecting,
    Connected,  // connected to the front end: the only state that accepts requests
    Disconnecting,
    Disconnected,
};
const char* ChatStateName(ChatState state);

// The service's user status values; any other integer is a custom status.
namespace ChatUserStatus {
constexpr int Offline = 0;
constexpr int Invisible = 1;
constexpr int Online = 2;
constexpr int Away = 3;
constexpr int DoNotDisturb = 4;
constexpr int LookingForGroup = 5;
constexpr int Playing = 6;
}  // namespace ChatUserStatus

enum class ChatDisconnectCause {
    None,
    DisconnectByClientLogic,
    DisconnectByServerLogic,
    DuplicateUserId,  // the same user connected from another client
    InvalidAuthentication,
    ServerRefused,
};

enum class ChatDebugLevel { Error, Warning, Info };

struct ChatAuthValues {
    std::string userId;
    std::string authType;
    std::string authParameters;
    std::string token;
};

// The most a channel keeps of its messages and their senders, in bytes: past it the oldest go (the
// newest always stays), so peers that send the longest messages without end grow nothing past it.
inline constexpr std::size_t kChatChannelByteLimit = 256 * 1024;

// A channel as the client stores it: the recent messages with their senders, oldest first.
struct ChatChannel {
    std::string name;
    bool isPrivate = false;
    std::vector<std::string> senders;
    std::vector<std::string> messages;
    // Per message: a line of the service's own (no user sent it), as the service itself marked it.
    std::vector<bool> systemLines;
    int messageLimit = 0;          // 0: no limit
    std::uint64_t lastActive = 0;  // private conversations: when it last had a message
    std::size_t bytes = 0;         // of the messages and senders kept

    std::size_t MessageCount() const { return messages.size(); }
    void Add(const std::string& sender, const std::string& message, bool systemLine = false);
};

// How many private conversations a client keeps; past it, the one quiet longest goes.
inline constexpr std::size_t kPrivateChannelLimit = 50;
// The stored conversation with `partner`, made when there is none, and marked as the latest.
ChatChannel& TakePrivateChannel(std::map<std::string, ChatChannel>& channels, const std::string& partner,
                                int messageLimit);

// Callbacks of a chat client; each runs inside ChatClient::Service().
class ChatListener {
  public:
    virtual ~ChatListener() = default;
    virtual void DebugReturn(ChatDebugLevel level, const std::string& message) = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnConnected() = 0;
    virtual void OnChatStateChange(ChatState state) = 0;
    // New messages of a public channel, already added to the client's stored channel.
    virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) = 0;
    virtual void OnPrivateMessage(const std::string& sender, const std::string& message,
                                  const std::string& channelName) = 0;
    virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) = 0;
    virtual void OnUnsubscribed(const std::vector<std::string>& channels) = 0;
    virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                                const std::string& message) = 0;
    virtual void OnUserSubscribed(const std::string& channel, const std::string& user) = 0;
    virtual void OnUserUnsubscribed(const std::string& channel, const std::string& user) = 0;
};

class ChatClient {
  public:
    virtual ~ChatClient() = default;

    // Starts connecting; false when the request is unusable (no user id, already connected).
    virtual bool Connect(const std::string& appId, const std::string& appVersion,
                         const ChatAuthValues& auth) = 0;
    // Sends what is due and runs the callbacks of everything that arrived. Call once a frame.
    virtual void Service() = 0;
    virtual void Disconnect() = 0;
    virtual ChatState State() const = 0;
    virtual bool CanChat() const = 0;
    virtual std::string UserId() const = 0;
    virtual ChatDisconnectCause DisconnectedCause() const = 0;

    // Requests below are refused (false, and a DebugReturn error) unless CanChat().
    // History: how many stored messages each channel sends on subscribing (0 none, -1 all kept).
    virtual bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory = 0) = 0;
    virtual bool Unsubscribe(const std::vector<std::string>& channels) = 0;
    virtual bool PublishMessage(const std::string& channel, const std::string& message) = 0;
    virtual bool SendPrivateMessage(const std::string& target, const std::string& message) = 0;
    virtual bool AddFriends(const std::vector<std::string>& users) = 0;
    virtual bool RemoveFriends(const std::vector<std::string>& users) = 0;
    virtual bool SetOnlineStatus(int status, std::optional<std::string> message = std::nullopt) = 0;

    // The stored public channel of that name, or null when not subscribed.
    virtual const ChatChannel* FindChannel(const std::string& name) const = 0;
    // The stored private conversation with that user, or null.
    virtual const ChatChannel* FindPrivateChannel(const std::string& user) const = 0;
    virtual std::vector<std::string> PublicChannelNames() const = 0;
    // How many messages each stored channel keeps (older ones are dropped).
    virtual void SetMessageLimit(int limit) = 0;
};

// Makes clients and, once a frame, services every live one.
class ChatService {
  public:
    virtual ~ChatService() = default;
    virtual std::unique_ptr<ChatClient> CreateClient(ChatListener& listener) = 0;
    virtual void ServiceAll() = 0;
};

}  // namespace engine
