// The small records of battle preparation: one enemy of a ready screen's enemy list, the summary of
// a raid room, and the component of the raid start template.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/services/RoomService.h"

// One enemy shown on a ready screen: its own copy of the master row, so that nothing done to the
// entry reaches the row the master data holds.
struct enemy_entry {
    r_unit unit;
    int level = 0;

    enemy_entry() = default;
    enemy_entry(const r_unit& unit, int level) : unit(unit), level(level) {}
};

// The summary of one raid room, from a room of the multiplayer room service or from a JSON row.
struct raid_room {
    std::string player_name;
    std::string boss_name;
    int difficulty = 0;
    int boss_origin_id = 0;
    std::string room_name;

    raid_room() = default;
    // A property or key that is missing, or an int that does not read as one, fails with
    // std::runtime_error naming it.
    explicit raid_room(const engine::RoomInfo& room);
    explicit raid_room(const nlohmann::json& row);
};

// Sits on "Prefab/P_NeoBattle/PF_RaidBattleStart"; the template's own animation does the work.
class RaidBattleStart : public engine::Component {};
