/*
 * Builds the summary of a raid room from either source by taking each field as text and parsing
 * the numbers out of it, so both constructors apply the same integer check. The first field that
 * fails throws, and no half-filled record reaches the caller.
 */
#include "battle/prep/enemy_entry.h"

#include <charconv>
#include <stdexcept>

namespace {

int ReadInt(const std::string& text, const std::string& key) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and stopping short of the end is refused
    // too: "12" gives 12, while "12a" and an empty text both throw.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::runtime_error("raid_room: '" + key + "' is not an int");
    return value;
}

const std::string& Property(const engine::RoomInfo& room, const std::string& key) {
    auto it = room.properties.find(key);
    if (it == room.properties.end())
        throw std::runtime_error("raid_room: no property '" + key + "'");
    return it->second;
}

// Every value is taken through its text, as the room service hands them over.
std::string Text(const nlohmann::json& row, const std::string& key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null())
        throw std::runtime_error("raid_room: no key '" + key + "'");
    // An unquoted 3 is dumped as "3" and parses; 3.0 stays "3.0", which ReadInt refuses.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

raid_room::raid_room(const engine::RoomInfo& room)
    : player_name(Property(room, "player_name")),
      boss_name(Property(room, "r_raid_name")),
      difficulty(ReadInt(Property(room, "difficulty"), "difficulty")),
      boss_origin_id(ReadInt(Property(room, "r_raid_origin_id"), "r_raid_origin_id")),
      room_name(room.name) {}

raid_room::raid_room(const nlohmann::json& row)
    : player_name(Text(row, "userName")),
      boss_name(Text(row, "bossName")),
      difficulty(ReadInt(Text(row, "difficulty"), "difficulty")),
      boss_origin_id(ReadInt(Text(row, "bossId"), "bossId")),
      room_name(Text(row, "roomName")) {}
