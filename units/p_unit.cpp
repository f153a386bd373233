#include "units/p_unit.h"

#include <algorithm>

#include "data/TextTranslator.h"

namespace {

engine::DateTime ReadDate(const rows::Row& row, std::string_view key) {
    auto parsed = engine::DateTime::Parse(row.Text(key));
    if (!parsed) {
        row.Fail(key, "not a date");
    }
    return *parsed;
}

}  // namespace

p_unit::p_unit(const rows::Row& row)
    : unit_uid(row.Int("unit_uid")),
      player_uid(row.Int("player_uid")),
      unit_id(row.Int("unit_id")),
      name(row.Text("name")),
      origin_id(row.Int("origin_id")),
      weapon_type(row.Int("weapon_type")),
      weapon_id(row.Int("weapon_id")),
      shoot_count(row.Int("shoot_count")),
      attribute(static_cast<UnitAttribute>(row.Int("attribute"))),
      branch(row.Int("branch")),
      rare_type(row.Int("rare_type")),
      birth_rare_type(row.Int("birth_rare_type")),
      enhance_exp(row.Int("enhance_exp")),
      enhance_level(row.Int("enhance_level")),
      unit_level(row.Int("unit_level")),
      unit_exp(row.Int("unit_exp")),
      attack_type(row.Int("attack_type")),
      attack(row.Int("attack")),
      enhance_attack(row.Int("enhance_attack")),
      enhance_attack_exp(row.Int("enhance_attack_exp")),
      defence(row.Int("defence")),
      enhance_defence(row.Int("enhance_defence")),
      enhance_defence_exp(row.Int("enhance_defence_exp")),
      magic_defence(row.Int("magic_defence")),
      enhance_magic_defence(row.Int("enhance_magic_defence")),
      enhance_magic_defence_exp(row.Int("enhance_magic_defence_exp")),
      hp(row.Int("hp")),
      enhance_hp(row.Int("enhance_hp")),
      enhance_hp_exp(row.Int("enhance_hp_exp")),
      speed(row.Int("speed")),
      critical(row.Int("critical")),
      critical_damage(row.Int("critical_damage")),
      dodge(row.Int("dodge")),
      accuracy(row.Int("accuracy")),
      effect_accuracy(row.Int("effect_accuracy")),
      effect_immunity(row.Int("effect_immunity")),
      passive_skill_id_1(row.Int("passive_skill_id_1")),
      passive_skill_1_lv(row.Int("passive_skill_1_lv")),
      passive_skill_id_2(row.Int("passive_skill_id_2")),
      passive_skill_2_lv(row.Int("passive_skill_2_lv")),
      passive_skill_id_3(row.Int("passive_skill_id_3")),
      passive_skill_3_lv(row.Int("passive_skill_3_lv")),
      skill_1_id(row.Int("skill_1_id")),
      skill_1_lv(row.Int("skill_1_lv")),
      skill_2_id(row.Int("skill_2_id")),
      skill_2_lv(row.Int("skill_2_lv")),
      skill_3_id(row.Int("skill_3_id")),
      skill_3_lv(row.Int("skill_3_lv")),
      equ_weapon(row.Int("equ_weapon")),
      equ_suit(row.Int("equ_suit")),
      equ_helmet(row.Int("equ_helmet")),
      equ_gloves(row.Int("equ_gloves")),
      equ_boots(row.Int("equ_boots")),
      equ_ring(row.Int("equ_ring")),
      equ_necklace(row.Int("equ_necklace")),
      equ_sp_a(row.Int("equ_sp_a")),
      equ_sp_b(row.Int("equ_sp_b")),
      equ_sp_c(row.Int("equ_sp_c")),
      equ_chara(row.Int("equ_chara")),
      get_date(ReadDate(row, "get_date")),
      get_type(row.Int("get_type")),
      affinity(row.Int("affinity")),
      support_unit(row.Int("support_unit")),
      base_unit(row.Int("base_unit")),
      grade(row.Int("grade")),
      skin_id(row.Int("skin_id")),
      piece_count(row.Int("piece_count")),
      link(row.Int("link")),
      link_exp(row.Int("link_exp")),
      cavalier(row.Int("cavalier")),
      cavalier_date(ReadDate(row, "cavalier_date")),
      myroom_locate(row.Int("myroom_locate")),
      name_tk(row.Text("name_tk")) {
    ChangeTextLanguage();
}

p_unit::p_unit(const r_unit& master)
    : unit_uid(1),
      player_uid(current_player_uid),
      unit_id(master.unit_id),
      name(master.name),
      origin_id(master.origin_id),
      weapon_type(master.weapon_type),
      weapon_id(master.weapon_id),
      shoot_count(master.shoot_count),
      attribute(master.attribute),
      branch(master.branch),
      rare_type(master.rare_type),
      birth_rare_type(master.birth_rare_type),
      unit_level(1),
      attack_type(master.attack_type),
      attack(master.attack),
      defence(master.defence),
      magic_defence(master.magic_defence),
      hp(master.hp),
      speed(master.speed),
      critical(master.critical),
      critical_damage(master.critical_damage),
      dodge(master.dodge),
      accuracy(master.accuracy),
      effect_accuracy(master.effect_accuracy),
      effect_immunity(master.effect_immunity),
      passive_skill_id_1(master.passive_skill_1_id),
      passive_skill_1_lv(1),
      passive_skill_id_2(master.passive_skill_2_id),
      passive_skill_2_lv(1),
      passive_skill_id_3(master.passive_skill_3_id),
      passive_skill_3_lv(1),
      skill_1_id(master.skill_1_id),
      skill_1_lv(1),
      skill_2_id(master.skill_2_id),
      skill_2_lv(1),
      skill_3_id(master.skill_3_id),
      skill_3_lv(1),
      skin_id(master.spine_id),
      name_tk(master.name_tk) {
    ChangeTextLanguage();
}

p_unit p_unit::CopyOf(const p_unit& source) {
    p_unit copy = source;
    copy.player_uid = current_player_uid;
    copy.enhance_exp = 0;
    copy.enhance_level = 0;
    copy.myroom_locate = 0;
    copy.get_date = engine::DateTime();
    copy.get_type = 0;
    copy.cavalier_date = engine::DateTime();
    copy.list_state = UnitListState::UNIT;
    copy.attack_power = 0;
    copy.story_date = engine::DateTime();
    copy.guild_boss_used = false;
    return copy;
}

namespace {

struct IntColumn {
    const char* key;
    int p_unit::*member;
};
constexpr IntColumn kIntColumns[] = {
    {"unit_uid", &p_unit::unit_uid},
    {"player_uid", &p_unit::player_uid},
    {"unit_id", &p_unit::unit_id},
    {"origin_id", &p_unit::origin_id},
    {"weapon_type", &p_unit::weapon_type},
    {"weapon_id", &p_unit::weapon_id},
    {"shoot_count", &p_unit::shoot_count},
    {"branch", &p_unit::branch},
    {"rare_type", &p_unit::rare_type},
    {"birth_rare_type", &p_unit::birth_rare_type},
    {"enhance_exp", &p_unit::enhance_exp},
    {"enhance_level", &p_unit::enhance_level},
    {"unit_level", &p_unit::unit_level},
    {"unit_exp", &p_unit::unit_exp},
    {"attack_type", &p_unit::attack_type},
    {"attack", &p_unit::attack},
    {"enhance_attack", &p_unit::enhance_attack},
    {"enhance_attack_exp", &p_unit::enhance_attack_exp},
    {"defence", &p_unit::defence},
    {"enhance_defence", &p_unit::enhance_defence},
    {"enhance_defence_exp", &p_unit::enhance_defence_exp},
    {"magic_defence", &p_unit::magic_defence},
    {"enhance_magic_defence", &p_unit::enhance_magic_defence},
    {"enhance_magic_defence_exp", &p_unit::enhance_magic_defence_exp},
    {"hp", &p_unit::hp},
    {"enhance_hp", &p_unit::enhance_hp},
    {"enhance_hp_exp", &p_unit::enhance_hp_exp},
    {"speed", &p_unit::speed},
    {"critical", &p_unit::critical},
    {"critical_damage", &p_unit::critical_damage},
    {"dodge", &p_unit::dodge},
    {"accuracy", &p_unit::accuracy},
    {"effect_accuracy", &p_unit::effect_accuracy},
    {"effect_immunity", &p_unit::effect_immunity},
    {"passive_skill_id_1", &p_unit::passive_skill_id_1},
    {"passive_skill_1_lv", &p_unit::passive_skill_1_lv},
    {"passive_skill_id_2", &p_unit::passive_skill_id_2},
    {"passive_skill_2_lv", &p_unit::passive_skill_2_lv},
    {"passive_skill_id_3", &p_unit::passive_skill_id_3},
    {"passive_skill_3_lv", &p_unit::passive_skill_3_lv},
    {"skill_1_id", &p_unit::skill_1_id},
    {"skill_1_lv", &p_unit::skill_1_lv},
    {"skill_2_id", &p_unit::skill_2_id},
    {"skill_2_lv", &p_unit::skill_2_lv},
    {"skill_3_id", &p_unit::skill_3_id},
    {"skill_3_lv", &p_unit::skill_3_lv},
    {"equ_weapon", &p_unit::equ_weapon},
    {"equ_suit", &p_unit::equ_suit},
    {"equ_helmet", &p_unit::equ_helmet},
    {"equ_gloves", &p_unit::equ_gloves},
    {"equ_boots", &p_unit::equ_boots},
    {"equ_ring", &p_unit::equ_ring},
    {"equ_necklace", &p_unit::equ_necklace},
    {"equ_sp_a", &p_unit::equ_sp_a},
    {"equ_sp_b", &p_unit::equ_sp_b},
    {"equ_sp_c", &p_unit::equ_sp_c},
    {"equ_chara", &p_unit::equ_chara},
    {"get_type", &p_unit::get_type},
    {"affinity", &p_unit::affinity},
    {"support_unit", &p_unit::support_unit},
    {"base_unit", &p_unit::base_unit},
    {"grade", &p_unit::grade},
    {"skin_id", &p_unit::skin_id},
    {"piece_count", &p_unit::piece_count},
    {"link", &p_unit::link},
    {"link_exp", &p_unit::link_exp},
    {"cavalier", &p_unit::cavalier},
    {"myroom_locate", &p_unit::myroom_locate},
};

}  // namespace

nlohmann::ordered_json p_unit::ToJson() const {
    nlohmann::ordered_json row;
    for (const IntColumn& column : kIntColumns)
        row[column.key] = this->*column.member;
    row["name"] = name;
    row["attribute"] = static_cast<int>(attribute);
    row["get_date"] = get_date.ToString("s");
    row["cavalier_date"] = cavalier_date.ToString("s");
    row["name_tk"] = name_tk;
    return row;
}

void p_unit::ChangeTextLanguage() {
    name = TextTranslator::GetText(name_tk);
}

void p_unit::RefreshGuildBossUsed(const std::vector<int>& attack_unit_uids) {
    guild_boss_used = std::any_of(attack_unit_uids.begin(), attack_unit_uids.end(),
                                  [this](int uid) { return MatchesUnitUid(uid); });
}
