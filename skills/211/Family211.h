// The skills 211xxx, 213001 and 241xxx: one table of logic rows, one of effect rows and one of plays over
// the skill forms, registered by class name; the classes with steps of their own sit in Steps211.cpp
// and register themselves before their rows.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/OldParticleSkill.h"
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
}  // namespace family211
