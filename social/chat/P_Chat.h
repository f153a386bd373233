// The game's one connection to the chat service. It signs on with the signed-in player's uid, keeps
// four channel slots ("AL", "World_n", "Guild_<guild_uid>", "Party_n"), publishes and sends what the
// chat window builds, and hands every received message and status change to the chat window. It
// lives on its own object, which survives scene switches; the scene switch reconnects it when it is
// not connected. Signing out leaves the service and forgets the private partners, so the next
// account starts clean.
//
// The guild screens call GuildConnect(true) after the player creates or joins a guild and
// GuildLeave() when the player leaves it; they fill GuildHooks so the chat can read the guild.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/ChatService.h"

class ChatManager;

// What the chat reads of the player and the guild, filled by the program's wiring.
struct ChatHooks {
    std::function<int()> playerUid;                // the signed-in player; 0 before sign-in
    std::function<std::string()> chatToken;        // the sign-in's chat token, the relay's proof of it
    std::function<std::string()> nickname;         // player_nickName of the account record
    std::function<std::optional<int>()> guildUid;  // guild_uid of the player's guild, none without one
    std::function<std::optional<std::string>()> guildName;
    std::function<std::vector<int>()> guildMemberUids;  // guild_member_uid of every member, in list order
    std::function<bool(int uid, int status)>
        guildMemberStatus;                 // a member's online status; false: no such member
    std::function<ChatManager*()> window;  // the chat window
};

class P_Chat : public engine::Component, public engine::ChatListener {
  public:
    static P_Chat* Ins();
    static ChatHooks& Hooks();

    static constexpr const char* kAppVersion = "1.0";
    static constexpr int kWorld = 1;
    static constexpr int kGuild = 2;
    static constexpr int kParty = 3;

    std::unique_ptr<engine::ChatClient> chatClient;
    // Slots: 0 "AL", 1 world, 2 guild, 3 party; none until subscribed, the empty text after leaving.
    std::array<std::optional<std::string>, 4> channelList;
    std::vector<std::string> str_Friend;
    std::vector<std::string> str_Private;
    bool inGame = false;
    bool guildJoined = false;
    // The guild whose channel this connection has asked for: a player whose guild is known only once
    // the start's data is in (a member signing in) joins its channel then, once a connection.
    std::optional<int> guildAsked;
    std::vector<int> privateFriends;

    // A new client, signing on as the signed-in player; nothing before sign-in.
    void Connect();
    // The scene switch: connects unless the client is connected as the signed-in player.
    void ReconnectCheck();
    void GuildConnect(bool joined);
    // Leaves the guild channel of slot 2 (the guild-leave confirmation).
    void GuildLeave();
    void PartyConnect(int partyId);
    void PrivateConnectCheck(int uid);
    void PrivateConnect(int uid, const std::string& name);
    void AddFriend();
    bool SendMessage(const std::string& message, const std::string& channelName);
    bool SendMessagePrivate(const std::string& targetUid, const std::string& message);
    void InGame();
    void OutGame();
    // Sign-out: leaves the service and forgets every partner registered this run.
    void LogOut();
    // Whether the client is connected to the front end.
    bool CanChat() const { return chatClient && chatClient->CanChat(); }

    void Update() override;

    // ChatListener
    void DebugReturn(engine::ChatDebugLevel level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChange(engine::ChatState state) override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channelName) override;
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnUnsubscribed(const std::vector<std::string>& channels) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                        const std::string& message) override;
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}

  private:
    ChatManager* Window() const;
    int PlayerUid() const;
};
