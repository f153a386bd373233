// The arena's result lines, read from the battle's units once the fight is over: the battle data posts
// them and reads no unit itself.
#include <utility>
#include <vector>

#include "battle/data/BattleDataManager.h"
#include "battle/units/BattleUnitCtr.h"

// Slots count from one and 0 means no valid place: position 0 gives slot 1, position 3 gives slot
// 4, and position 4 or -1 gives 0. A unit without an owned record sets neither uid here.
ArenaUnitResult::ArenaUnitResult(const BattleUnitCtr& battleUnit) {
    int position = static_cast<int>(battleUnit.unit.position);
    slot_no = position >= 0 && position <= 3 ? position + 1 : 0;
    if (battleUnit.unit.owned_unit) {
        player_uid = battleUnit.unit.owned_unit->player_uid;
        unit_uid = battleUnit.unit.owned_unit->unit_uid;
    }
    attack_point = battleUnit.GetArenaAttack();
    damage_point = battleUnit.GetArenaDamage();
    heal_point = battleUnit.GetArenaHeal();
}

void BattleDataManager::ArenaBattleResult(int attack_battle_power, int defence_battle_power,
                                          const std::vector<BattleUnitCtr*>& units, bool battle_result,
                                          ArenaResult onResult, Failed failed) {
    // The figures are read from the units here, before the server call starts, so the call is
    // built from these lines and not from the units. Lines keep the order of `units`, and a null
    // entry adds none.
    std::vector<ArenaUnitResult> lines;
    for (const BattleUnitCtr* u : units)
        if (u)
            lines.emplace_back(*u);
    StartCoroutine(
        RunServerCall(ArenaBattleResultCall(attack_battle_power, defence_battle_power, lines, battle_result,
                                            std::move(onResult), std::move(failed))));
}
