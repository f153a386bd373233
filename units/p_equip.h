// The parts of an owned piece of equipment that the unit calls and the stat formula read.
#pragma once

#include <array>

#include "boot/RowReader.h"

struct p_equip {
    int equip_uid = 0;
    int equip_unit = 0;                // unit_uid of the wearer, 0 when not worn
    std::array<int, 3> basic_option{};  // "basic_option1".."basic_option3": stat codes of the main options
    std::array<int, 3> sub_option{};    // "sub_option1".."sub_option3"
    int enchant_option = 0;
    int enchant_option_value = 0;
    int set_option = 0;
    // "basic_option1_value".."basic_option3_value". An item whose second option names a special skill
    // carries that skill's level here.
    std::array<float, 3> basic_option_value{};

    p_equip() = default;
    explicit p_equip(const rows::Row& row);
};
