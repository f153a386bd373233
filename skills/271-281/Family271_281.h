// The skills 271xxx and 281xxx: one table of logic rows, one of effect rows and one of plays over the
// skill forms, registered by class name; the classes with steps of their own sit in Steps271.cpp and
// Plays271.cpp and register themselves before their rows.
#pragma once

#include <span>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"

namespace family271_281 {
std::span<const SkillLogicRow> LogicRows();
std::span<const ActiveEffectRow> EffectRows();
std::span<const SkillPlayRow> PlayRows();
// The classes with steps of their own, registered before the rows under the same names.
void RegisterOwnSteps();
}  // namespace family271_281
