// The skills 211xxx, 213001 and 241xxx: one table of logic rows, one of effect rows and one of plays over
// the skill forms, registered by class name; the classes with steps of their own sit in Steps211.cpp
// and register themselves before their rows.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"

namespace family211 {
std::span<const SkillLogicRow> LogicRows();
std::span<const ActiveEffectRow> EffectRows();
std::span<const SkillPlayRow> PlayRows();
// The classes with steps of their own, registered before the rows under the same names.
void RegisterOwnSteps();
// A timed row whose hold is later than its last step's + 0.5: the moment (seconds after the clip starts)
// its use ends before any way back; and the hold that ends it at `end`. The form counts a hold on from the
// last step when the callbacks come after it, so the hold is counted back by that much.
float UseEnd(const SkillPlayRow& row);
void EndAt(SkillPlayRow& row, float end);
// The oldest particle play (SP_231002_old), which other skills' oldest plays share: registers it under
// `name`, and hands an instance of it its caster, targets and logic (false: no such play).
void RegisterOldParticlePlay(std::string_view name);
bool InitOldParticlePlay(engine::Component* play, BattleUnitCtr* caster, std::vector<BattleUnitCtr*> targets,
                         SkillInfoBG* logic);

// The oldest form of a skill: one particle play of the row's play class on each target in one frame (a
// copy of the row's template under the target, at the row's position); once they are all gone, each
// target takes the row's effects at EffectLevel. Nothing when the battle leaves the fight first.
class OldParticleSkill : public TableSkillInfo {
public:
    engine::Routine SkillPlay(UnitList targets) override;

protected:
    // The level row the effects are set up from: the use's own.
    virtual const r_skill_level* EffectLevel() { return UseLevel(); }
};
}  // namespace family211
