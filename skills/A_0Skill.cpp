#include "skills/A_0Skill.h"

#include "battle/skills/SP_NormalAttack.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Debug.h"

std::optional<A_0Skill::UnitList> A_0Skill::GetSkillRange() {
    return GetTargetUnitList(skillUseUnit, SkillTargetRule::ALL_ENEMY_UNIT, 0);
}

std::optional<A_0Skill::UnitList> A_0Skill::GetTarget(BattleUnitCtr* chosen) {
    return UnitList{chosen};
}

A_0Skill::UnitList A_0Skill::GetTarget() {
    return GetTargetUnitList(skillUseUnit, SkillTargetRule::ONE_ENEMY_UNIT, 0);
}

engine::Routine A_0Skill::SkillPlay(UnitList targets) {
    engine::Debug::LogDebug("A_0Skill: the default basic attack is used");
    if (!skillUseUnit)
        co_return;
    if (!skillPlayCtr) {
        auto* play = skillUseUnit->gameObject()->AddComponent<SP_NormalAttack>();
        skillPlayCtr = play;
        play->Init(skillUseUnit, this, skillLevelList.empty() ? nullptr : skillLevelList.front().get(), 0);
    }
    // With nobody to strike the play would never start, so its end would never come.
    if (targets.empty())
        co_return;
    skillPlayCtr->TargetSetting(std::move(targets), nullptr, nullptr, nullptr, nullptr);
    skillPlayCtr->InvokeAction(0, 0, 0, false);
    // Asked again only when the play's end changes or the play goes: the same frame as a look a frame.
    engine::WaitWhileRung playing(skillPlayCtr->skillEndBell(),
                                  [this] { return skillPlayCtr && !skillPlayCtr->isSkillEnd(); });
    co_await playing;
}
