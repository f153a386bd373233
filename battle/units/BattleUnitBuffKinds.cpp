// What the unit reads of particular buff kinds: who provokes it and who escorts it, as the effects
// themselves hold them, and the reward box an enemy drops at its death. How deep a wound runs, whether
// an overload passive is full and the passives that act on death are read in
// battle/buffs/BuffUnitLinks.cpp, beside those effects.
#include "battle/BattleField.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/IBuff.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/units/BattleUnitCtr.h"

// The effects name the unit themselves: the caster of a provocation or an escort need not be the one
// the holder must attack or the one who takes its hits. An effect of the kind that is not of these
// classes falls back to its caster.
BattleUnitCtr* BattleUnitCtr::ProvokerOf(IBuff* provocation) {
    if (auto* p = dynamic_cast<B_Provocation*>(provocation))
        return p->ProvocationBUC;
    return provocation ? provocation->GetSkillUseUnitCtr() : nullptr;
}

BattleUnitCtr* BattleUnitCtr::EscortOf(IBuff* escort) {
    if (auto* e = dynamic_cast<B_Escort*>(escort))
        return e->EscortBUC();
    return escort ? escort->GetSkillUseUnitCtr() : nullptr;
}

void BattleUnitCtr::DropReward() {
    const npc_reward* reward = npcReward();
    if (BattleField* battle = reward ? Battle() : nullptr)
        battle->DropItemBox(this, *reward);
}

void BattleUnitCtr::FireDamageBeforeSkill() {
    // A copy: a burn that kills may end effects while the walk goes on.
    std::vector<engine::Ref<B_Fire>> fires;
    for (IBuff* b : buffList)
        // Every burn is of the FIRE kind: only those are asked for the cast.
        if (b->GetBuffDefine() == BuffDefine::FIRE)
            if (auto* f = dynamic_cast<B_Fire*>(b))
                fires.emplace_back(f);
    for (auto& fire : fires) {
        if (unit.hp <= 0)
            break;  // a burn that took the last hit point is the last one
        if (fire)
            fire->FireDamageFromSkill();
    }
}

float BattleUnitCtr::CoolTimeReduceValueOf(IBuff* passive) const {
    auto* p = dynamic_cast<B_Passive_241036*>(passive);
    return p ? p->GetCoolTimeReduceValue() : 0;
}

// While the skill-use tutorial talks, the units keep their turn-start voices to themselves.
bool BattleUnitCtr::TutorialAsksSilence() const {
    const BattleField* battle = Battle();
    return battle && battle->TutorialTalking();
}
