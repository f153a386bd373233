// What the players of the development server share: who is in which guild, and what the run changed
// of the fixtures' residents (their rooms' guestbooks). Every member may be called from any of the
// server's threads (the chat relay asks from its own).
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/PlayerState.h"

namespace devserver {

class World {
  public:
    // Guild membership.
    void JoinGuild(const std::string& player_uid, const std::string& guild_uid);
    void LeaveGuild(const std::string& player_uid);
    // The guild the player belongs to, when any.
    std::optional<std::string> GuildOf(const std::string& player_uid) const;
    bool IsGuildMember(const std::string& player_uid, const std::string& guild_uid) const;
    // Whether the run has changed the player's membership at all (a fixture's seed then no longer holds).
    bool GuildChanged(const std::string& player_uid) const;

    // The tables of the fixtures' residents (another owner's room) as the run changed them.
    PlayerState& Residents() { return residents_; }

    // Forgets everything the run changed.
    void Clear();

  private:
    PlayerState residents_;
    mutable std::mutex mutex_;
    std::map<std::string, std::optional<std::string>> guilds_;  // player uid -> guild uid (none: left)
};

}  // namespace devserver
