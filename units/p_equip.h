// One piece of equipment the player owns (or, in shop-like screens, one on offer), and the slot kinds
// its `parts` names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct r_equip;
struct r_fixed_pattern;

// The slot kinds of `parts`, matching the unit's equipment slots. The sell mode's part boxes name
// the kinds by these same codes.
enum class EquipParts : int {
    WEAPON = 1,
    HELMET = 2,
    SUIT = 3,
    GLOVES = 4,
    BOOTS = 5,
    RING = 6,
    NECKLACE = 7,
    SP_A = 8,
    SP_B = 9,
    SP_C = 10,
};

// The unit row key of the slot a kind of piece goes into ("equ_weapon" for 1); empty for any other code.
std::string_view EquipSlotKey(int parts);

struct p_equip {
    int equip_uid = 0;
    int player_uid = 0;
    int equip_id = 0;
    int origin_id = 0;
    std::string equip_name;
    int tier = 0;
    int rare = 0;
    int parts = 0;
    int branch = 0;
    int type = 0;
    int unit_id = 0;
    int enhance_lv = 0;
    int enhance_exp = 0;
    int limitbreak_lv = 0;
    int enchant_option = 0;
    int enchant_option_value = 0;
    std::array<int, 3> basic_option{};  // "basic_option1".."basic_option3": stat codes of the main options
    // "basic_option1_value".."basic_option3_value". An item whose second option names a special skill
    // carries that skill's level here.
    std::array<float, 3> basic_option_value{};
    std::array<int, 3> sub_option{};     // "sub_option1".."sub_option3", 0 when empty
    std::array<int, 3> sub_option_lv{};  // "sub_option1_lv".."sub_option3_lv"
    int set_option = 0;
    int is_lock = 0;
    int equip_unit = 0;  // unit_uid of the wearer, below 1 when not worn
    engine::DateTime get_time;
    std::string equip_name_tk;
    int is_new = 0;
    int tag = 0;               // 1: an ordinary bag piece, counted against the slot limit
    bool is_selected = false;  // the screens' tick, never sent or received

    p_equip() = default;
    // Every one of the row's 35 keys must be there and parse; the name is the text of its key.
    explicit p_equip(const rows::Row& row);
    // A piece on offer: the master row's values, the pattern's sub options and set (none: 0).
    p_equip(const r_equip& master, const r_fixed_pattern* pattern);
    // A screen's own copy (the enhancement preview): every field but the new mark and the tick.
    // Plain copies (lists, replies) keep both.
    static p_equip CopyOf(const p_equip& source);

    void ChangeTextLanguage();
    bool Worn() const { return equip_unit >= 1; }
};
