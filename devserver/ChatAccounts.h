// The development server's side of its chat relay: a chat token for each player at sign-in, the
// guild members the relay lets into a guild's channel, and the guild announcements the server itself
// makes there. It learns from the replies the server answers, before they are sent:
//
// - the sign-in ("api/LoginPage/CheckPlayerLoginEX") that signs a player in gets a new random token
//   for that player in its "data1" row ("chat_token"); the token before it no longer signs on;
// - a guild's "p_guild_member" rows, wherever a reply carries them, are that guild's members, but for
//   a player whose membership the run has changed (World::IsGuildMember);
// - an accepted ban ("api/Guild/Guild_Member_FireEx") or leave ("api/Guild/Secession_p_guildEx")
//   takes the player out of the guild, announces it on the guild's channel as a line of the server's
//   ("GUILD_BAN" or "GUILD_SECESSION" with the player's name) and takes the player off the channel.
//
// Tokens never leave it but in the sign-in reply: no log line names one.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/ChatRelay.h"
#include "devserver/World.h"

namespace devserver {

class ChatAccounts : public ChatAccess {
  public:
    bool SignOnAllowed(const std::string& user, const std::string& token) const override;
    bool GuildMember(int uid, int guildUid) const override;

    // Where the announcements go; none: they are not made.
    void SetRelay(ChatRelay* relay) { relay_ = relay; }
    // The world as the server holds it: for a player whose membership the run has changed, its word is
    // the one that counts; the member lists answered speak for everyone else.
    void SetWorld(const World* world) { world_ = world; }
    // What the reply to `path` with `form` tells or changes (see above); the sign-in's reply gets its
    // token. Called on the server's threads.
    void AfterReply(const std::string& path, const nlohmann::json& form, nlohmann::json& reply);

    // The chat line the server announces: the chat's message text (a system line whose message is
    // the text key, its "#1" in "message_values").
    static std::string AnnouncementText(const std::string& textKey, const std::string& name, int tab);

  private:
    void Announce(const std::string& path, const nlohmann::json& form);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> tokens_;          // by user
    std::map<int, std::map<int, std::string>> members_;  // by guild: member uid to name
    ChatRelay* relay_ = nullptr;
    const World* world_ = nullptr;
};

}  // namespace devserver
