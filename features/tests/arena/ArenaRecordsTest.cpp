// The arena's records from their rows: slots always four, the two link forms, bad rows refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "features/arena/ArenaRecords.h"

namespace {

using nlohmann::json;

// A complete, valid row that each test then alters in one or two places. Numbers are strings here,
// so reading the record also covers the conversion from text.
json LogRow() {
    json row = {{"log_uid", "7"},
                {"season_id", "3"},
                {"battle_time", "2027-01-01T10:00:00Z"},
                {"battle_result", "2"}};
    for (const char* side : {"attack", "defence"}) {
        const std::string s = side;
        for (const char* k :
             {"player_uid", "user_level", "tier", "ranking", "battle_power", "mmr", "delta_mmr"})
            row[s + "_" + k] = "1";
        // The nickname is the side's own name, which would reveal attack and defence being mixed
        // up.
        row[s + "_nickname"] = s;
        for (int n = 1; n <= 4; ++n)
            for (const char* k : {"unit_uid", "unit_id", "unit_lv", "rare", "unit_link", "attack_point",
                                  "damage_point", "heal_point"})
                row[s + "_slot" + std::to_string(n) + "_" + k] = "0";
    }
    return row;
}

// Unlike the log row, this one holds real JSON numbers and its slot keys have no side prefix.
json RankingRow() {
    json row = {{"idx", 1},    {"season_id", 3},  {"tier", 2},       {"arena_rank", 5},
                {"mmr", 1200}, {"player_uid", 9}, {"nickname", "A"}, {"user_level", 10}};
    for (int n = 1; n <= 4; ++n)
        for (const char* k : {"unit_id", "unit_lv", "rare", "unit_link"})
            row["slot" + std::to_string(n) + "_" + k] = 0;
    return row;
}

// Keys count slots from 1 and the arrays from 0, so attack_slot2 is read back as attack_slots[1].
TEST(ArenaBattlelogRecord, ReadsBothSidesFourSlotsAndTheLinkFlag) {
    json row = LogRow();
    row["attack_slot2_unit_id"] = "111001";
    row["attack_slot2_unit_link"] = "1";
    row["defence_slot4_unit_link"] = "2";
    row["defence_slot4_heal_point"] = "900";
    const p_arena_battlelog log{rows::Row(row, "p_arena_battlelog")};
    EXPECT_EQ(log.battle_result, 2);
    EXPECT_EQ(log.attack_nickname, "attack");
    EXPECT_EQ(log.attack_slots[1]->unit_id, 111001);
    EXPECT_TRUE(log.attack_slots[1]->unit_link);
    EXPECT_FALSE(log.defence_slots[3]->unit_link);  // 2 is not a link
    EXPECT_EQ(log.defence_slots[3]->heal_point, 900);
    EXPECT_EQ(log.battle_time, engine::DateTime(2027, 1, 1, 10, 0, 0));

    // A copy is a new record over the same slots.
    const p_arena_battlelog copy = log;
    EXPECT_EQ(copy.attack_slots[1].get(), log.attack_slots[1].get());
}

// Each case spoils a fresh row in one place, so the refusal can only come from that key. A null
// value means the key is erased, not set to JSON null.
TEST(ArenaBattlelogRecord, ABadRowIsRefused) {
    struct Case {
        const char* name;
        const char* key;
        json value;
    };
    const Case cases[] = {
        {"a slot key missing", "defence_slot3_heal_point", nullptr},
        {"a number that is not one", "attack_mmr", "many"},
        {"a date that is not one", "battle_time", "yesterday"},
    };
    for (const Case& c : cases) {
        json row = LogRow();
        if (c.value.is_null())
            row.erase(c.key);
        else
            row[c.key] = c.value;
        EXPECT_THROW(p_arena_battlelog(rows::Row(row, "p_arena_battlelog")), rows::RowError) << c.name;
    }
}

// Here unit_link stays a number, so 2 is kept, where the battle log's flag reads it as false.
TEST(ArenaRankingRecord, KeepsTheLinkNumberAndFourSlots) {
    json row = RankingRow();
    row["slot1_unit_link"] = 2;
    const p_arena_ranking rank{rows::Row(row, "p_arena_ranking")};
    EXPECT_EQ(rank.slots[0].unit_link, 2);
    for (const p_arena_ranking_unit& s : rank.slots)
        EXPECT_EQ(s.unit_id, 0);
    // Even a slot without a unit must bring its keys: dropping one from slot 4 refuses the whole
    // row.
    row.erase("slot4_rare");
    EXPECT_THROW(p_arena_ranking(rows::Row(row, "p_arena_ranking")), rows::RowError);
}

}  // namespace
