#include "units/p_equip.h"

#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "data/master/EquipRecords.h"
#include "data/master/MasterDate.h"

namespace {

constexpr std::array<std::string_view, 10> kSlotKeys = {
    "equ_weapon", "equ_helmet",   "equ_suit", "equ_gloves", "equ_boots",
    "equ_ring",   "equ_necklace", "equ_sp_a", "equ_sp_b",   "equ_sp_c"};

}  // namespace

std::string_view EquipSlotKey(int parts) {
    if (parts < 1 || parts > static_cast<int>(kSlotKeys.size()))
        return {};
    return kSlotKeys[static_cast<size_t>(parts - 1)];
}

p_equip::p_equip(const rows::Row& row)
    : equip_uid(row.Int("equip_uid")),
      player_uid(row.Int("player_uid")),
      equip_id(row.Int("equip_id")),
      origin_id(row.Int("origin_id")),
      equip_name(row.Text("equip_name")),
      tier(row.Int("tier")),
      rare(row.Int("rare")),
      parts(row.Int("parts")),
      branch(row.Int("branch")),
      type(row.Int("type")),
      unit_id(row.Int("unit_id")),
      enhance_lv(row.Int("enhance_lv")),
      enhance_exp(row.Int("enhance_exp")),
      limitbreak_lv(row.Int("limitbreak_lv")),
      enchant_option(row.Int("enchant_option")),
      enchant_option_value(row.Int("enchant_option_value")),
      basic_option{row.Int("basic_option1"), row.Int("basic_option2"), row.Int("basic_option3")},
      basic_option_value{row.Float("basic_option1_value"), row.Float("basic_option2_value"),
                         row.Float("basic_option3_value")},
      sub_option{row.Int("sub_option1"), row.Int("sub_option2"), row.Int("sub_option3")},
      sub_option_lv{row.Int("sub_option1_lv"), row.Int("sub_option2_lv"), row.Int("sub_option3_lv")},
      set_option(row.Int("set_option")),
      is_lock(row.Int("is_lock")),
      equip_unit(row.Int("equip_unit")),
      get_time(ReadDate(row, "get_time")),
      equip_name_tk(row.Text("equip_name_tk")),
      is_new(row.Int("is_new")),
      tag(row.Int("tag")) {
    ChangeTextLanguage();
}

p_equip::p_equip(const r_equip& master, const r_fixed_pattern* pattern)
    : player_uid(UserDataManager::CurrentPlayerUid()),
      equip_id(master.equip_id),
      origin_id(master.origin_id),
      equip_name(master.name),
      tier(master.tier),
      rare(master.rare),
      parts(master.parts),
      branch(master.branch),
      type(master.type),
      unit_id(master.unit_id),
      basic_option{master.basic_option1, master.basic_option2, master.basic_option3},
      basic_option_value{master.basic_option1_value, master.basic_option2_value, master.basic_option3_value} {
    if (pattern != nullptr) {
        sub_option = {pattern->sub_option1, pattern->sub_option2, pattern->sub_option3};
        set_option = pattern->set_id;
    }
}

p_equip p_equip::CopyOf(const p_equip& source) {
    p_equip copy = source;
    copy.is_new = 0;
    copy.is_selected = false;
    return copy;
}

void p_equip::ChangeTextLanguage() {
    equip_name = TextTranslator::GetText(equip_name_tk);
}
