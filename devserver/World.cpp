#include "devserver/World.h"

namespace devserver {

void World::JoinGuild(const std::string& player_uid, const std::string& guild_uid) {
    std::lock_guard lock(mutex_);
    guilds_[player_uid] = guild_uid;
}

void World::LeaveGuild(const std::string& player_uid) {
    std::lock_guard lock(mutex_);
    guilds_[player_uid] = std::nullopt;
}

std::optional<std::string> World::GuildOf(const std::string& player_uid) const {
    std::lock_guard lock(mutex_);
    const auto it = guilds_.find(player_uid);
    return it == guilds_.end() ? std::nullopt : it->second;
}

bool World::IsGuildMember(const std::string& player_uid, const std::string& guild_uid) const {
    std::lock_guard lock(mutex_);
    const auto it = guilds_.find(player_uid);
    return it != guilds_.end() && it->second && *it->second == guild_uid;
}

bool World::GuildChanged(const std::string& player_uid) const {
    std::lock_guard lock(mutex_);
    return guilds_.contains(player_uid);
}

void World::Clear() {
    residents_.Clear();
    std::lock_guard lock(mutex_);
    guilds_.clear();
}

}  // namespace devserver
