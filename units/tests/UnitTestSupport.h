// Rows and master tables shared by the unit tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/master/UnitRecords.h"

namespace unittest {

// A complete "p_unit" row; callers change what the case needs.
inline nlohmann::json UnitRow(int unit_uid, int unit_id = 100) {
    // nlohmann builds an object from this list because every entry is a pair that starts with a
    // string; one entry of another shape would turn the whole row into an array. The value types
    // matter as much as the keys: "attribute" is text ("130101") while "branch" is a number, and
    // the two dates are text. unit_id also fills origin_id, so a case about a unit whose two ids
    // differ has to change one of them afterwards. The defaults describe a linked unit (link 1)
    // with rarity 4 above its birth rarity 3, wearing only a weapon and a suit.
    nlohmann::json row = {{"unit_uid", unit_uid},
                          {"player_uid", 55},
                          {"unit_id", unit_id},
                          {"name", "server name"},
                          {"origin_id", unit_id},
                          {"weapon_type", 1},
                          {"weapon_id", 2},
                          {"shoot_count", 3},
                          {"attribute", "130101"},
                          {"branch", 130201},
                          {"rare_type", 4},
                          {"birth_rare_type", 3},
                          {"enhance_exp", 11},
                          {"enhance_level", 12},
                          {"unit_level", 21},
                          {"unit_exp", 900},
                          {"attack_type", 1},
                          {"attack", 120},
                          {"enhance_attack", 2},
                          {"enhance_attack_exp", 5},
                          {"defence", 80},
                          {"enhance_defence", 0},
                          {"enhance_defence_exp", 0},
                          {"magic_defence", 60},
                          {"enhance_magic_defence", 0},
                          {"enhance_magic_defence_exp", 0},
                          {"hp", 1000},
                          {"enhance_hp", 1},
                          {"enhance_hp_exp", 0},
                          {"speed", 110},
                          {"critical", 15},
                          {"critical_damage", 150},
                          {"dodge", 7},
                          {"accuracy", 8},
                          {"effect_accuracy", 20},
                          {"effect_immunity", 10},
                          {"passive_skill_id_1", 1},
                          {"passive_skill_1_lv", 2},
                          {"passive_skill_id_2", 3},
                          {"passive_skill_2_lv", 4},
                          {"passive_skill_id_3", 5},
                          {"passive_skill_3_lv", 6},
                          {"skill_1_id", 7},
                          {"skill_1_lv", 8},
                          {"skill_2_id", 9},
                          {"skill_2_lv", 10},
                          {"skill_3_id", 11},
                          {"skill_3_lv", 12},
                          {"equ_weapon", 1},
                          {"equ_suit", 2},
                          {"equ_helmet", 0},
                          {"equ_gloves", 0},
                          {"equ_boots", 0},
                          {"equ_ring", 0},
                          {"equ_necklace", 0},
                          {"equ_sp_a", 0},
                          {"equ_sp_b", 0},
                          {"equ_sp_c", 0},
                          {"equ_chara", 0},
                          {"get_date", "2024-03-05T10:20:30"},
                          {"get_type", 2},
                          {"affinity", 40},
                          {"support_unit", 0},
                          {"base_unit", 0},
                          {"grade", 2},
                          {"skin_id", 3},
                          {"piece_count", 4},
                          {"link", 1},
                          {"link_exp", 6},
                          {"cavalier", 0},
                          {"cavalier_date", "2024-03-06T00:00:00"},
                          {"myroom_locate", 3},
                          {"name_tk", "UNIT_NAME_100"}};
    // Returned by value, so a case can change its row without touching another's. Writing
    // row["grade"] = 0 replaces a value, but the same form with a misspelt key adds a new entry
    // and leaves the intended one at its default. Use erase to test a row that lacks a field.
    return row;
}

// A complete "p_equip" row: an ordinary bag piece nobody wears; callers change what the case needs.
inline nlohmann::json EquipRow(int equip_uid) {
    // Only the uid comes from the caller, so two rows made here are the same piece (equip_id 5001)
    // under different uids. The wearer fields unit_id and equip_unit are both 0, and a case about
    // a worn piece has to set them itself. The single filled option is basic_option1, and its
    // value is the text "20.0", while the empty options carry the number 0; a reader of these rows
    // therefore meets both types under the same kind of key. The lock and new flags are numbers
    // too, not booleans.
    nlohmann::json row = {{"equip_uid", equip_uid},
                          {"player_uid", 55},
                          {"equip_id", 5001},
                          {"origin_id", 5001},
                          {"equip_name", "server name"},
                          {"tier", 1},
                          {"rare", 1},
                          {"parts", 1},
                          {"branch", 1},
                          {"type", 1},
                          {"unit_id", 0},
                          {"enhance_lv", 0},
                          {"enhance_exp", 0},
                          {"limitbreak_lv", 0},
                          {"enchant_option", 0},
                          {"enchant_option_value", 0},
                          {"basic_option1", 1001},
                          {"basic_option1_value", "20.0"},
                          {"basic_option2", 0},
                          {"basic_option2_value", 0},
                          {"basic_option3", 0},
                          {"basic_option3_value", 0},
                          {"sub_option1", 0},
                          {"sub_option1_lv", 0},
                          {"sub_option2", 0},
                          {"sub_option2_lv", 0},
                          {"sub_option3", 0},
                          {"sub_option3_lv", 0},
                          {"set_option", 0},
                          {"is_lock", 0},
                          {"equip_unit", 0},
                          {"get_time", "2024-03-05T10:20:30"},
                          {"is_new", 0},
                          {"equip_name_tk", "EQUIP_NAME_5001"},
                          {"tag", 1}};
    // As with the unit row, the caller owns this copy. Keep the key set whole when adding a field
    // here, since cases rely on starting from a complete row and changing only what they test.
    return row;
}
// Puts these rows in the master-data holder's unit table (kept apart from the app headers, whose
// bundle entry type clashes with the master data's).
void SetMasterUnits(std::vector<r_unit> units);

}  // namespace unittest
