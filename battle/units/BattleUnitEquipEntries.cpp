// Where a battle unit's EQUIP entries come from: the special skill an equipped item names. The entries
// are made with the unit's other passive entries at its set-up; the team bonus gets no entry, since it
// already reaches the stats through the stat formula.
#include <cmath>

#include "battle/buffs/BuffTypes.h"
#include "battle/data/BattleDataManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "units/UnitDataManager.h"

namespace {

const r_skill* SkillRow(int skillId) {
    InitGameManager* tables = skillId != 0 ? InitGameManager::Ins() : nullptr;
    return tables ? tables->SkillRow(skillId) : nullptr;
}

// The pieces the stat formula reads for this unit: the player's inventory, or an arena opponent's.
const std::vector<p_equip>* WornPieces(const BattleUnitData& unit) {
    if (unit.unit_side == UnitSide::PLAYER) {
        UnitDataManager* units = UnitDataManager::Ins();
        return units && units->hooks.inventory_equips ? units->hooks.inventory_equips() : nullptr;
    }
    BattleDataManager* battle = BattleDataManager::Ins();
    return battle && battle->IsArenaMode ? &battle->arenaOpponentEquipList : nullptr;
}

}  // namespace

void BattleUnitCtr::AddEquipPassiveSkills() {
    if (!unit.owned_unit)
        return;
    const std::vector<p_equip>* pieces = WornPieces(unit);
    if (!pieces)
        return;
    for (const p_equip& piece : *pieces) {
        if (piece.equip_unit != unit.owned_unit->unit_uid)
            continue;
        // A stat code (1000 and up) names no skill row, so only special skills make entries.
        const r_skill* skill = SkillRow(piece.basic_option[1]);
        const int level = static_cast<int>(std::lround(piece.basic_option_value[1]));
        if (!skill || level < 1)
            continue;
        passiveSkillEntries.push_back({PassiveSkillKind::EQUIP, skill, level});
    }
}
