// The scene's own listener on the battle bus: skill cut-ins, buff effects on and off for everyone,
// boss reinforcements, the two in-battle tutorials, and the counter attacks and strike-backs the turn
// loop plays after the current turn.
#include <algorithm>

#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"

void BattleSceneManager::RegisterBattleEvents() {
    BattleEventManager* bus = BattleEventManager::Ins();
    for (BattleEventType t : {BattleEventType::SKILL_CUT_IN, BattleEventType::SKILL_EFFECT_ONOFF,
                              BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS,
                              BattleEventType::TUTORIAL_SKILL_USE, BattleEventType::TUTORIAL_ADV_BATTLE,
                              BattleEventType::ACTIVE_COUNTER_ATTACK, BattleEventType::HIT_ACTIVE_SKILL})
        bus->AddListener(t,
                         BattleEventManager::BattleEventListener::Bind(this, &BattleSceneManager::OnEvent));
}

void BattleSceneManager::OnEvent(BattleEventType type, engine::Component* sender,
                                 const BattleEventArgs& args) {
    auto* unit = dynamic_cast<BattleUnitCtr*>(sender);
    switch (type) {
        case BattleEventType::SKILL_CUT_IN:
            // A cut-in during a field start or after the last enemy fell shows nothing.
            if (GetBattleStateType() == BattleStateType::STATE_IN_BATTLE && skillCutInCtr)
                skillCutInCtr->Init_SkillCutIn(unit, BattleEventArg<const r_skill*>(args, 0, nullptr));
            break;
        case BattleEventType::SKILL_EFFECT_ONOFF: {
            bool on = BattleEventArg<bool>(args, 0, false);
            for (BattleUnitCtr* u : battleUnitCtrList_Player)
                if (u)
                    u->BuffEffectOnOff(on);
            for (BattleUnitCtr* u : battleUnitCtrList_Enemy)
                if (u)
                    u->BuffEffectOnOff(on);
            break;
        }
        case BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS:
            // Both values must come with the post; a broken post calls nobody in.
            if (args.size() >= 2 && args[0].type() == typeid(int) && args[1].type() == typeid(int))
                BattleUnitSettingForSkill(BattleEventArg<int>(args, 0), BattleEventArg<int>(args, 1));
            break;
        case BattleEventType::TUTORIAL_SKILL_USE:
            OpenSkillUseTutorial();
            break;
        case BattleEventType::TUTORIAL_ADV_BATTLE:
            OpenAdvBattleTutorial();
            break;
        case BattleEventType::ACTIVE_COUNTER_ATTACK: {
            isCounterAttackActive = true;
            CounterAttackPair pair{unit, BattleEventArg<BattleUnitCtr*>(args, 0, nullptr)};
            // The same holder striking back at the same attacker counts once per turn.
            if (std::find(counterAttackList.begin(), counterAttackList.end(), pair) ==
                counterAttackList.end())
                counterAttackList.push_back(pair);
            break;
        }
        case BattleEventType::HIT_ACTIVE_SKILL:
            hitActiveSkillUnits.push_back(BattleEventArg<BattleUnitCtr*>(args, 0, nullptr));
            break;
        default:
            break;
    }
}
