#include "battle/units/BattleUnitData.h"

#include "data/master/WorldRecords.h"

const char* FormationPositionName(FormationPosition position) {
    switch (position) {
        case FormationPosition::POS_1ST: return "POS_1ST";
        case FormationPosition::POS_2ND: return "POS_2ND";
        case FormationPosition::POS_3RD: return "POS_3RD";
        case FormationPosition::POS_4TH: return "POS_4TH";
        case FormationPosition::POS_5TH: return "POS_5TH";
        case FormationPosition::POS_6TH: return "POS_6TH";
    }
    return "POS_1ST";
}

BattleUnitData::BattleUnitData(const p_unit& owned, FormationPosition pos)
    : BattleUnitData(std::make_shared<const p_unit>(owned), pos) {}

BattleUnitData::BattleUnitData(std::shared_ptr<const p_unit> owned, FormationPosition pos) {
    if (!owned) return;
    const p_unit& u = *owned;
    owned_unit = std::move(owned);
    unit_uid = u.unit_uid;
    unit_id = u.unit_id;
    origin_id = u.origin_id;
    attack_type = static_cast<AttackType>(u.attack_type);
    weapon_id = static_cast<WeaponType>(u.weapon_id);
    shoot_count = u.shoot_count;
    attribute = static_cast<UnitElement>(static_cast<int>(u.attribute));
    position = pos;
    max_hp = hp = static_cast<float>(u.hp);
    hp_ratio = 1;
    attack = static_cast<float>(u.attack);
    speed = static_cast<float>(u.speed);
    defence = static_cast<float>(u.defence);
    magic_defence = static_cast<float>(u.magic_defence);
    critical = static_cast<float>(u.critical);
    critical_damage = static_cast<float>(u.critical_damage);
    dodge = static_cast<float>(u.dodge);
    accuracy = static_cast<float>(u.accuracy);
    rare_type = u.rare_type;
    birth_rare_type = u.birth_rare_type;
    branch = u.branch;
    skill_1_id = u.skill_1_id;
    skill_1_lv = u.skill_1_lv;
    skill_2_id = u.skill_2_id;
    skill_2_lv = u.skill_2_lv;
    skill_3_id = u.skill_3_id;
    skill_3_lv = u.skill_3_lv;
    passive_skill_1_id = u.passive_skill_id_1;
    passive_skill_1_lv = u.passive_skill_1_lv;
    passive_skill_2_id = u.passive_skill_id_2;
    passive_skill_2_lv = u.passive_skill_2_lv;
    passive_skill_3_id = u.passive_skill_id_3;
    passive_skill_3_lv = u.passive_skill_3_lv;
}

BattleUnitData::BattleUnitData(const r_unit& m, FormationPosition pos, const r_field* field) {
    master_unit = &m;
    unit_uid = 0;
    unit_id = m.unit_id;
    origin_id = m.origin_id;
    attack_type = static_cast<AttackType>(m.attack_type);
    weapon_id = static_cast<WeaponType>(m.weapon_id);
    shoot_count = m.shoot_count;
    attribute = static_cast<UnitElement>(static_cast<int>(m.attribute));
    max_hp = hp = static_cast<float>(m.hp);
    hp_ratio = 1;
    attack = static_cast<float>(m.attack);
    speed = static_cast<float>(m.speed);
    defence = static_cast<float>(m.defence);
    magic_defence = static_cast<float>(m.magic_defence);
    critical = static_cast<float>(m.critical);
    critical_damage = static_cast<float>(m.critical_damage);
    dodge = static_cast<float>(m.dodge);
    accuracy = static_cast<float>(m.accuracy);
    rare_type = m.rare_type;
    birth_rare_type = m.birth_rare_type;
    branch = m.branch;
    skill_1_id = m.skill_1_id;
    skill_2_id = m.skill_2_id;
    skill_3_id = m.skill_3_id;
    passive_skill_1_id = m.passive_skill_1_id;
    passive_skill_2_id = m.passive_skill_2_id;
    passive_skill_3_id = m.passive_skill_3_id;
    skill_1_lv = skill_2_lv = skill_3_lv = 1;
    passive_skill_1_lv = passive_skill_2_lv = passive_skill_3_lv = 1;
    position = pos;
    if (field) {
        attack_stat_ratio = field->attack_stat_ratio;
        defence_stat_ratio = field->defence_stat_ratio;
        hp_stat_ratio = field->hp_stat_ratio;
        speed_stat_ratio = field->speed_stat_ratio;
    }
}

void BattleUnitData::ClampStats() {
    for (float* v : {&attack, &speed, &defence, &magic_defence, &critical, &critical_damage, &dodge, &accuracy}) {
        if (*v <= 0) *v = 0;
    }
}
