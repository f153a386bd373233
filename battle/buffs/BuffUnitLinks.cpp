// What the battle unit reads of particular status effects: how deep a wound runs, whether an overload
// passive has reached its immunity, the passives that act when their holder dies, the kill cool-time
// passive's value and the burns before a skill.
#include <vector>

#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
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

float BattleUnitCtr::CoolTimeReduceValueOf(IBuff* passive) const {
    auto* byKill = dynamic_cast<B_Passive_241036*>(passive);
    return byKill ? byKill->GetCoolTimeReduceValue() : 0;
}

// Every fire on the unit burns once, in list order; a burn that takes the last hit point stops the rest.
void BattleUnitCtr::FireDamageBeforeSkill() {
    for (IBuff* b : std::vector<IBuff*>(buffList)) {
        if (unit.hp <= 0)
            return;
        if (auto* fire = dynamic_cast<B_Fire*>(b))
            fire->FireDamageFromSkill();
    }
}
