// What the unit reads of particular buff kinds: who provokes it, who escorts it, how deep a wound
// runs, whether an overload passive is full, and the passives that act when their holder dies.
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"

BattleUnitCtr* BattleUnitCtr::ProvokerOf(IBuff* provocation) {
    return provocation ? provocation->GetSkillUseUnitCtr() : nullptr;
}

BattleUnitCtr* BattleUnitCtr::EscortOf(IBuff* escort) { return escort ? escort->GetSkillUseUnitCtr() : nullptr; }

float BattleUnitCtr::DeepWoundValueOf(IBuff* /*wound*/) { return 0; }

IBuff* BattleUnitCtr::OverloadedPassive() const { return nullptr; }

void BattleUnitCtr::ActivatePassiveOnDeath(IBuff* /*passive*/) {}

void BattleUnitCtr::DropReward() {}
