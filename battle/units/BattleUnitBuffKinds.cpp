// What the unit reads of particular buff kinds, each effect answering for its own kind: the burns
// before a skill, whether an overload passive is full, and the reward box an enemy drops at its death.
#include <vector>

#include "battle/BattleField.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"

void BattleUnitCtr::DropReward() {
    const npc_reward* reward = npcReward();
    if (BattleField* battle = reward ? Battle() : nullptr)
        battle->DropItemBox(this, *reward);
}

void BattleUnitCtr::FireDamageBeforeSkill() {
    // A copy: a burn that kills may end effects while the walk goes on.
    std::vector<engine::Ref<BuffBG>> fires;
    for (IBuff* b : buffList)
        // Every burn is of the FIRE kind: only those are asked.
        if (b->GetBuffDefine() == BuffDefine::FIRE)
            if (auto* f = dynamic_cast<BuffBG*>(b))
                fires.emplace_back(f);
    for (auto& fire : fires) {
        if (unit.hp <= 0)
            break;  // a burn that took the last hit point is the last one
        if (fire)
            fire->BurnBeforeSkill();
    }
}

IBuff* BattleUnitCtr::OverloadedPassive() const {
    for (IBuff* b : buffList)
        if (b->Overloaded())
            return b;
    return nullptr;
}

// While the skill-use tutorial talks, the units keep their turn-start voices to themselves.
bool BattleUnitCtr::TutorialAsksSilence() const {
    const BattleField* battle = Battle();
    return battle && battle->TutorialTalking();
}
