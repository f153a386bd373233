// What the unit reads of particular buff kinds: who provokes it and who escorts it. How deep a wound
// runs, whether an overload passive is full and the passives that act on death are read in
// battle/buffs/BuffUnitLinks.cpp, beside those effects.
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"

BattleUnitCtr* BattleUnitCtr::ProvokerOf(IBuff* provocation) {
    return provocation ? provocation->GetSkillUseUnitCtr() : nullptr;
}

BattleUnitCtr* BattleUnitCtr::EscortOf(IBuff* escort) { return escort ? escort->GetSkillUseUnitCtr() : nullptr; }

void BattleUnitCtr::DropReward() {}
