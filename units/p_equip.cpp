#include "units/p_equip.h"

p_equip::p_equip(const rows::Row& row)
    : equip_uid(row.Int("equip_uid")),
      equip_unit(row.Int("equip_unit")),
      basic_option{row.Int("basic_option1"), row.Int("basic_option2"), row.Int("basic_option3")},
      sub_option{row.Int("sub_option1"), row.Int("sub_option2"), row.Int("sub_option3")},
      enchant_option(row.Int("enchant_option")),
      enchant_option_value(row.Int("enchant_option_value")),
      set_option(row.Int("set_option")),
      basic_option_value{row.Float("basic_option1_value"), row.Float("basic_option2_value"),
                         row.Float("basic_option3_value")} {}
