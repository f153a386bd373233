// Equipment master rows: the equipment itself, options, use yields, growth curves, enchantments, set
// bonuses, fixed option patterns and production tiers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// One piece of equipment. Its texts are shared handles, and its options are flat members rather
// than an array, so code that walks them has to name each pair.
struct r_equip {
    int equip_id = 0;
    int origin_id = 0;
    rows::SharedText name;
    int tier = 0;
    int rare = 0;
    int parts = 0;
    int branch = 0;
    int type = 0;
    int unit_id = 0;
    // Three option and value pairs follow; number n of an option belongs to the value with the
    // same n.
    int basic_option1 = 0;
    float basic_option1_value = 0;
    int basic_option2 = 0;
    float basic_option2_value = 0;
    int basic_option3 = 0;
    float basic_option3_value = 0;
    // Key from which ChangeTextLanguage sets name again. It has to stay in the record, because the
    // row is not kept.
    rows::SharedText name_tk;

    // Declaring the row constructor suppresses the implicit default one, so it is asked for here;
    // it yields a record with zeros in the numeric fields.
    r_equip() = default;
    explicit r_equip(const rows::Row& row);
    void ChangeTextLanguage();
};

// An option with its values per level. The two arrays index differently: basic_option_lvs by the
// level itself, limitbreak_lv_values by the level minus 1.
struct r_equip_option {
    int option_id = 0;
    rows::SharedText option_name;
    int option_type = 0;
    int tier = 0;
    int rare = 0;
    float sub_option_value = 0;
    float sub_option_enhance = 0;
    float main_enhance_rate = 0;
    rows::SharedText name_tk;
    std::array<float, 31> basic_option_lvs{};   // "basic_option_lv0".."basic_option_lv30": entry n is level n
    std::array<int, 5> limitbreak_lv_values{};  // "limitbreak_lv1_value"..: entry 0 is level 1

    r_equip_option() = default;
    explicit r_equip_option(const rows::Row& row);
    void ChangeTextLanguage();
};

// Carries no equipment id: tier, parts and rare, fields that r_equip has too, say which equipment
// the yields are for.
struct r_equip_use {
    int tier = 0;
    int parts = 0;
    int rare = 0;
    int get_gold = 0;
    int get_enhance_exp = 0;
    int get_limitbreak_material = 0;

    r_equip_use() = default;
    explicit r_equip_use(const rows::Row& row);
};

// Growth figures for a combination of parts, rare and tier. The exp differs by level, while
// enhance_cost and limitbreak_cost are single numbers.
struct r_equip_grow {
    int parts = 0;
    int rare = 0;
    std::array<int, 30> enhance_exps{};  // "enhance_lv1_exp".."enhance_lv30_exp": entry 0 is level 1
    int tier = 0;
    int enhance_cost = 0;
    std::array<int, 5> limitbreak_exps{};  // "limitbreak_lv1_exp"..: entry 0 is level 1
    int limitbreak_cost = 0;

    r_equip_grow() = default;
    explicit r_equip_grow(const rows::Row& row);
};

// An enchantment with up to four options as flat pairs. Only name is translated again, through
// name_tk.
struct r_enchant {
    int enchant_id = 0;
    rows::SharedText name;
    int rare = 0;
    int cost_gold = 0;
    int option1 = 0;
    int option1_value = 0;
    int option2 = 0;
    int option2_value = 0;
    int option3 = 0;
    int option3_value = 0;
    int option4 = 0;
    int option4_value = 0;
    rows::SharedText name_tk;

    r_enchant() = default;
    explicit r_enchant(const rows::Row& row);
    void ChangeTextLanguage();
};

// Names are kept as the row gives them: the set has no re-translation.
struct r_equip_set {
    int set_id = 0;
    rows::SharedText set_name;
    int condition = 0;
    int option_id = 0;
    rows::SharedText option_name;
    int option_type = 0;
    int set_option_value = 0;

    r_equip_set() = default;
    explicit r_equip_set(const rows::Row& row);
};

// Three sub options and a set under one fixed_id; they are ids without values.
struct r_fixed_pattern {
    int fixed_id = 0;
    int rare = 0;
    int sub_option1 = 0;
    int sub_option2 = 0;
    int sub_option3 = 0;
    int set_id = 0;

    r_fixed_pattern() = default;
    explicit r_fixed_pattern(const rows::Row& row);
};

// A tier range with its condition. The bounds are stored as read, and nothing here enforces that
// tier_min is at most tier_max.
struct r_produce {
    int tier_min = 0;
    int tier_max = 0;
    int condition = 0;

    r_produce() = default;
    explicit r_produce(const rows::Row& row);
};
