// One unit the player owns: the player's copy of a master unit with everything grown on it since.
// Built from a "p_unit" row, from a master row (to show a unit that is not owned in the same
// widgets) or copied (before/after views). The owned records live in UnitDataManager::p_Unit_List.
#pragma once

#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/UnitRecords.h"
#include "engine/platform/DateTime.h"

enum class UnitListState : int { UNIT = 0, UNIT_USE = 1, DECK_OUT = 2 };

struct p_unit {
    int unit_uid = 0;
    int player_uid = 0;
    int unit_id = 0;
    std::string name;
    int origin_id = 0;
    int weapon_type = 0;
    int weapon_id = 0;
    int shoot_count = 0;
    UnitAttribute attribute = UnitAttribute::NEUTRAL;
    int branch = 0;
    int rare_type = 0;
    int birth_rare_type = 0;
    int enhance_exp = 0;
    int enhance_level = 0;
    int unit_level = 0;
    int unit_exp = 0;
    int attack_type = 0;
    int attack = 0;
    int enhance_attack = 0;
    int enhance_attack_exp = 0;
    int defence = 0;
    int enhance_defence = 0;
    int enhance_defence_exp = 0;
    int magic_defence = 0;
    int enhance_magic_defence = 0;
    int enhance_magic_defence_exp = 0;
    int hp = 0;
    int enhance_hp = 0;
    int enhance_hp_exp = 0;
    int speed = 0;
    int critical = 0;
    int critical_damage = 0;
    int dodge = 0;
    int accuracy = 0;
    int effect_accuracy = 0;
    int effect_immunity = 0;
    int passive_skill_id_1 = 0;
    int passive_skill_1_lv = 0;
    int passive_skill_id_2 = 0;
    int passive_skill_2_lv = 0;
    int passive_skill_id_3 = 0;
    int passive_skill_3_lv = 0;
    int skill_1_id = 0;
    int skill_1_lv = 0;
    int skill_2_id = 0;
    int skill_2_lv = 0;
    int skill_3_id = 0;
    int skill_3_lv = 0;
    int equ_weapon = 0;
    int equ_suit = 0;
    int equ_helmet = 0;
    int equ_gloves = 0;
    int equ_boots = 0;
    int equ_ring = 0;
    int equ_necklace = 0;
    int equ_sp_a = 0;
    int equ_sp_b = 0;
    int equ_sp_c = 0;
    int equ_chara = 0;
    engine::DateTime get_date;  // "get_date"
    int get_type = 0;           // "get_type"
    int affinity = 0;
    int support_unit = 0;
    int base_unit = 0;
    int grade = 0;
    int skin_id = 0;
    int piece_count = 0;
    int link = 0;
    int link_exp = 0;
    int cavalier = 0;
    engine::DateTime cavalier_date;
    int myroom_locate = 0;
    std::string name_tk;
    // Scratch state of the screens, never from the row.
    UnitListState list_state = UnitListState::UNIT;
    int attack_power = 0;
    engine::DateTime story_date;
    bool guild_boss_used = false;

    p_unit() = default;
    // A row of "p_unit"; a missing key or an unparsable value throws rows::RowError.
    explicit p_unit(const rows::Row& row);
    // A level-1 record of a unit that is not owned, so that widgets made for owned units can show it.
    explicit p_unit(const r_unit& master);
    // The before/after copy: growth and identity kept, acquisition and room state cleared, the name
    // copied as text. A named operation, so that containers keep exact copies.
    static p_unit CopyOf(const p_unit& source);
    // The record as a row under its row keys (dates in the server's "yyyy-MM-ddTHH:mm:ss" form), so
    // that the row reader reads the same record back; the screens' scratch state is left out.
    nlohmann::ordered_json ToJson() const;

    void ChangeTextLanguage();
    // `attack_unit_uids`: the unit uids of the season's guild boss attack-unit rows.
    void RefreshGuildBossUsed(const std::vector<int>& attack_unit_uids);
    bool MatchesUnitUid(int attack_unit_uid) const { return attack_unit_uid == unit_uid; }

    // The signed-in player's id that master-row records and copies carry. Set by the player data
    // when the player signs in.
    static inline int current_player_uid = 0;
};
