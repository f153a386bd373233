/*
 * Keeps guild membership, founded guilds, ask numbers and taken orders behind one mutex.
 * Membership and the guild record are separate: JoinGuild and LeaveGuild write only the player's
 * entry, while the member list changes through ChangeGuild, so keeping them in step takes both
 * calls. FoundGuild writes the two together.
 */
#include "devserver/World.h"

namespace devserver {

// The pointer goes into this guild's own vector, so it dangles once that copy is gone or members
// is altered.
const WorldGuild::Member* WorldGuild::MemberOf(const std::string& player_uid) const {
    for (const Member& member : members) {
        if (member.uid == player_uid)
            return &member;
    }
    return nullptr;
}

void World::JoinGuild(const std::string& player_uid, const std::string& guild_uid) {
    std::lock_guard lock(mutex_);
    guilds_[player_uid] = guild_uid;
}

void World::LeaveGuild(const std::string& player_uid) {
    std::lock_guard lock(mutex_);
    // Stored empty rather than erased: GuildOf then answers none, as for a player without an
    // entry, but GuildChanged still answers true.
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

std::string World::FoundGuild(const std::string& founder, nlohmann::json row, int64_t now_ms) {
    std::lock_guard lock(mutex_);
    WorldGuild guild;
    guild.uid = std::to_string(next_guild_++);
    row["guild_uid"] = guild.uid;
    guild.row = std::move(row);
    guild.members.push_back({founder, 1, now_ms});
    // Copied before the move below, which may leave guild.uid empty.
    const std::string uid = guild.uid;
    founded_[uid] = std::move(guild);
    guilds_[founder] = uid;
    return uid;
}

std::optional<WorldGuild> World::Guild(const std::string& guild_uid) const {
    std::lock_guard lock(mutex_);
    const auto it = founded_.find(guild_uid);
    if (it == founded_.end())
        return std::nullopt;
    return it->second;
}

std::vector<WorldGuild> World::Guilds() const {
    std::lock_guard lock(mutex_);
    std::vector<WorldGuild> all;
    // Keys sort as text, so guild 1000 comes before 801.
    for (const auto& [uid, guild] : founded_)
        all.push_back(guild);
    return all;
}

bool World::ChangeGuild(const std::string& guild_uid, const std::function<void(WorldGuild&)>& change) {
    std::lock_guard lock(mutex_);
    const auto it = founded_.find(guild_uid);
    if (it == founded_.end())
        return false;
    // The mutex is held and not recursive, so a change that calls a locking member such as NextAsk
    // would deadlock.
    change(it->second);
    return true;
}

void World::CloseGuild(const std::string& guild_uid) {
    std::lock_guard lock(mutex_);
    // Membership entries naming the guild stay until LeaveGuild or JoinGuild overwrites them.
    founded_.erase(guild_uid);
}

int64_t World::NextAsk() {
    std::lock_guard lock(mutex_);
    return next_ask_++;
}

void World::TakeOrder(const std::string& order_id) {
    std::lock_guard lock(mutex_);
    orders_.insert(order_id);
}

bool World::OrderTaken(const std::string& order_id) const {
    std::lock_guard lock(mutex_);
    return orders_.contains(order_id);
}

void World::Clear() {
    residents_.Clear();
    std::lock_guard lock(mutex_);
    guilds_.clear();
    founded_.clear();
    orders_.clear();
    // The next guild is 801 again, so old memberships must be gone by now.
    next_guild_ = kFirstFoundedGuild;
    next_ask_ = 5001;
}

}  // namespace devserver
