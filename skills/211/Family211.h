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
// The oldest particle play (SP_231002_old), which other skills' oldest plays share: registers it under
// `name`, and hands an instance of it its caster, targets and logic (false: no such play).
void RegisterOldParticlePlay(std::string_view name);
bool InitOldParticlePlay(engine::Component* play, BattleUnitCtr* caster, std::vector<BattleUnitCtr*> targets,
                         SkillInfoBG* logic);
}  // namespace family211
