// The boss and monster skills 281xxx: one table of logic rows, one of effect rows and one of plays over
// the skill forms, registered by class name; the classes with steps of their own (turn points, heals,
// clean-ups, conditions, second strikes, stacking wounds, the plays' own damage rules) sit in
// Steps281.cpp and register themselves before their rows.
#pragma once

#include <span>

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"

namespace family281 {
std::span<const SkillLogicRow> LogicRows();
std::span<const ActiveEffectRow> EffectRows();
std::span<const SkillPlayRow> PlayRows();
// The classes with steps of their own, registered before the rows under the same names.
void RegisterOwnSteps();
// Registers the family: its own steps, then effects, plays and logic rows.
void Register();
}  // namespace family281
