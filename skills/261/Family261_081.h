// The heroine skills 261081 to 261148: one table of logic rows and one of effect rows over the skill
// forms, registered by class name; the skills and effects with steps of their own sit in
// Steps261_081.cpp and register themselves before their rows. Their plays (SP_<id>) come with their own
// table; until one is registered its skill's slot finds no play and the use ends without a hit.
#pragma once

#include <span>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"

namespace family261_081 {
std::span<const SkillLogicRow> LogicRows();
std::span<const ActiveEffectRow> EffectRows();
// The classes with steps of their own, registered before the rows under the same names.
void RegisterOwnSteps();
}  // namespace family261_081
