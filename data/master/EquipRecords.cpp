/*
 * Turns rows of the equipment tables into typed records. A constructor looks its fields up in the
 * row by key string and stores them as read, without range checks, while runs of numbered columns
 * are gathered into fixed arrays by the slot helpers. Where a record has ChangeTextLanguage, it
 * also keeps a "_tk" key beside the displayed text, so the text can be looked up again later
 * without the row.
 */
#include "data/master/EquipRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

// Initialisers run in the declaration order of the header, and each one depends on the row alone,
// never on another member. The strings are the row's keys, so renaming a member must leave them
// untouched.
r_equip::r_equip(const rows::Row& r)
    : equip_id(r.Int("equip_id")),
      origin_id(r.Int("origin_id")),
      name(r.PooledText("name")),
      tier(r.Int("tier")),
      rare(r.Int("rare")),
      parts(r.Int("parts")),
      branch(r.Int("branch")),
      type(r.Int("type")),
      unit_id(r.Int("unit_id")),
      basic_option1(r.Int("basic_option1")),
      basic_option1_value(r.Float("basic_option1_value")),
      basic_option2(r.Int("basic_option2")),
      basic_option2_value(r.Float("basic_option2_value")),
      basic_option3(r.Int("basic_option3")),
      basic_option3_value(r.Float("basic_option3_value")),
      name_tk(r.PooledText("name_tk")) {}

// The key goes first and the text to overwrite second. Swapped, the key would be overwritten and
// later language changes would have nothing to look up.
void r_equip::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, name);
}

// The trailing 0 starts the numbering at level 0, hence 31 slots for levels 0 to 30. The
// limit-break slots use the default start of 1, so level 5 lands in entry 4.
r_equip_option::r_equip_option(const rows::Row& r)
    : option_id(r.Int("option_id")),
      option_name(r.PooledText("option_name")),
      option_type(r.Int("option_type")),
      tier(r.Int("tier")),
      rare(r.Int("rare")),
      sub_option_value(r.Float("sub_option_value")),
      sub_option_enhance(r.Float("sub_option_enhance")),
      main_enhance_rate(r.Float("main_enhance_rate")),
      name_tk(r.PooledText("name_tk")),
      basic_option_lvs(master::FloatSlots<31>(r, "basic_option_lv", "", 0)),
      limitbreak_lv_values(master::IntSlots<5>(r, "limitbreak_lv", "_value")) {}

void r_equip_option::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, option_name);
}

r_equip_use::r_equip_use(const rows::Row& r)
    : tier(r.Int("tier")),
      parts(r.Int("parts")),
      rare(r.Int("rare")),
      get_gold(r.Int("get_gold")),
      get_enhance_exp(r.Int("get_enhance_exp")),
      get_limitbreak_material(r.Int("get_limitbreak_material")) {}

// Both slot runs start at level 1: the exp of enhance level 30 is enhance_exps[29], that of
// limit-break level 5 is limitbreak_exps[4].
r_equip_grow::r_equip_grow(const rows::Row& r)
    : parts(r.Int("parts")),
      rare(r.Int("rare")),
      enhance_exps(master::IntSlots<30>(r, "enhance_lv", "_exp")),
      tier(r.Int("tier")),
      enhance_cost(r.Int("enhance_cost")),
      limitbreak_exps(master::IntSlots<5>(r, "limitbreak_lv", "_exp")),
      limitbreak_cost(r.Int("limitbreak_cost")) {}

// The four option values are whole numbers here, unlike the float values of r_equip's basic
// options.
r_enchant::r_enchant(const rows::Row& r)
    : enchant_id(r.Int("enchant_id")),
      name(r.PooledText("name")),
      rare(r.Int("rare")),
      cost_gold(r.Int("cost_gold")),
      option1(r.Int("option1")),
      option1_value(r.Int("option1_value")),
      option2(r.Int("option2")),
      option2_value(r.Int("option2_value")),
      option3(r.Int("option3")),
      option3_value(r.Int("option3_value")),
      option4(r.Int("option4")),
      option4_value(r.Int("option4_value")),
      name_tk(r.PooledText("name_tk")) {}

void r_enchant::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, name);
}

r_equip_set::r_equip_set(const rows::Row& r)
    : set_id(r.Int("set_id")),
      set_name(r.PooledText("set_name")),
      condition(r.Int("condition")),
      option_id(r.Int("option_id")),
      option_name(r.PooledText("option_name")),
      option_type(r.Int("option_type")),
      set_option_value(r.Int("set_option_value")) {}

r_fixed_pattern::r_fixed_pattern(const rows::Row& r)
    : fixed_id(r.Int("fixed_id")),
      rare(r.Int("rare")),
      sub_option1(r.Int("sub_option1")),
      sub_option2(r.Int("sub_option2")),
      sub_option3(r.Int("sub_option3")),
      set_id(r.Int("set_id")) {}

r_produce::r_produce(const rows::Row& r)
    : tier_min(r.Int("tier_min")), tier_max(r.Int("tier_max")), condition(r.Int("condition")) {}
