// The skills 261001 to 261080: one table of logic rows and one of effect rows over the skill forms,
// registered by class name; the classes with steps of their own sit in Steps261_001.cpp and register
// themselves before their rows. Their plays (SP_<id>) come with the plays of the family; the one-shot
// plays that show nothing of their own are rows of PlainPlays261.cpp.
#pragma once

#include <span>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"

namespace family261_001 {
std::span<const SkillLogicRow> LogicRows();
std::span<const ActiveEffectRow> EffectRows();
// The classes with steps of their own, registered before the rows under the same names.
void RegisterOwnSteps();
// The one-shot plays of the family that show nothing of their own.
void RegisterPlainPlays();
// Effects, own steps, the plain plays, then the logic rows.
void Register();
}  // namespace family261_001
