// The skill logic classes of skills/, registered by class name ("A_<id>Skill") so that a skill slot's
// lookup finds them. One explicit list; no static self-registration (the linker drops it from static
// libraries). Every program that runs battles calls it after the battle's own classes.
#pragma once

void RegisterSkillClasses();
