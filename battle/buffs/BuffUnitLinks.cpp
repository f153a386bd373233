// What the battle unit reads of particular status effects: how deep a wound runs, whether an overload
// passive has reached its immunity, and the passives that act when their holder dies.
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/units/BattleUnitCtr.h"

float BattleUnitCtr::DeepWoundValueOf(IBuff* wound) {
    auto* deepWound = dynamic_cast<B_DeepWound*>(wound);
    return deepWound ? deepWound->buffValue : 0;
}

IBuff* BattleUnitCtr::OverloadedPassive() const {
    for (IBuff* b : buffList) {
        if (auto* overload = dynamic_cast<B_Passive_281084*>(b); overload && overload->CheckOverload())
            return b;
    }
    return nullptr;
}

void BattleUnitCtr::ActivatePassiveOnDeath(IBuff* passive) {
    if (auto* onDeath = dynamic_cast<DeathPassive*>(passive))
        onDeath->BuffActive();
}
