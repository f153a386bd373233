/*
 * Fills a battle record from an owned unit or from a master row, and offers two small helpers for
 * such records. Both sources go through CopyCommon for the fields they share; each constructor
 * then adds what differs, such as uid, skill levels and passive ids. Neither path sets level or
 * unit_side, so they keep their defaults until the caller assigns them. The stats are copied
 * unscaled: a field's ratios are only stored beside them.
 */
#include "battle/units/BattleUnitData.h"

#include "data/master/WorldRecords.h"

const char* FormationPositionName(FormationPosition position) {
    switch (position) {
        case FormationPosition::POS_1ST:
            return "POS_1ST";
        case FormationPosition::POS_2ND:
            return "POS_2ND";
        case FormationPosition::POS_3RD:
            return "POS_3RD";
        case FormationPosition::POS_4TH:
            return "POS_4TH";
        case FormationPosition::POS_5TH:
            return "POS_5TH";
        case FormationPosition::POS_6TH:
            return "POS_6TH";
    }
    // Reached only by a value outside the enum, such as a cast integer; the name then equals that
    // of the first place.
    return "POS_1ST";
}

namespace {

// The fields an owned row and a master row hold under the same names; rows hold ints, records floats.
template <class Row>
void CopyCommon(BattleUnitData& d, const Row& u) {
    d.unit_id = u.unit_id;
    d.origin_id = u.origin_id;
    d.attack_type = static_cast<AttackType>(u.attack_type);
    d.weapon_id = static_cast<WeaponType>(u.weapon_id);
    d.shoot_count = u.shoot_count;
    d.attribute = static_cast<UnitElement>(static_cast<int>(u.attribute));
    // A unit enters with full hp, which is why the ratio is 1 whatever the row holds.
    d.max_hp = d.hp = static_cast<float>(u.hp);
    d.hp_ratio = 1;
    d.attack = static_cast<float>(u.attack);
    d.speed = static_cast<float>(u.speed);
    d.defence = static_cast<float>(u.defence);
    d.magic_defence = static_cast<float>(u.magic_defence);
    d.critical = static_cast<float>(u.critical);
    d.critical_damage = static_cast<float>(u.critical_damage);
    d.dodge = static_cast<float>(u.dodge);
    d.accuracy = static_cast<float>(u.accuracy);
    d.rare_type = u.rare_type;
    d.birth_rare_type = u.birth_rare_type;
    d.branch = u.branch;
    d.skill_1_id = u.skill_1_id;
    d.skill_2_id = u.skill_2_id;
    d.skill_3_id = u.skill_3_id;
}

}  // namespace

BattleUnitData::BattleUnitData(const p_unit& owned, FormationPosition pos)
    : BattleUnitData(std::make_shared<const p_unit>(owned), pos) {}

BattleUnitData::BattleUnitData(std::shared_ptr<const p_unit> owned, FormationPosition pos) {
    // A null row leaves the default record: ids and stats 0, stat ratios 1.
    if (!owned)
        return;
    // The reference stays valid after the move below, since the row itself stays in place and
    // owned_unit now keeps it alive.
    const p_unit& u = *owned;
    owned_unit = std::move(owned);
    CopyCommon(*this, u);
    unit_uid = u.unit_uid;
    position = pos;
    skill_1_lv = u.skill_1_lv;
    skill_2_lv = u.skill_2_lv;
    skill_3_lv = u.skill_3_lv;
    passive_skill_1_id = u.passive_skill_id_1;
    passive_skill_1_lv = u.passive_skill_1_lv;
    passive_skill_2_id = u.passive_skill_id_2;
    passive_skill_2_lv = u.passive_skill_2_lv;
    passive_skill_3_id = u.passive_skill_id_3;
    passive_skill_3_lv = u.passive_skill_3_lv;
}

BattleUnitData::BattleUnitData(const r_unit& m, FormationPosition pos, const r_field* field) {
    // Only the address is kept, so the row must outlive this record and every copy of it.
    master_unit = &m;
    CopyCommon(*this, m);
    unit_uid = 0;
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
    for (float* v :
         {&attack, &speed, &defence, &magic_defence, &critical, &critical_damage, &dodge, &accuracy}) {
        // Bounds the stats from below only; an attack of -5 becomes 0, and there is no upper
        // limit.
        if (*v <= 0)
            *v = 0;
    }
}
