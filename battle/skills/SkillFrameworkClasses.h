// The skill framework's registration list: every class of battle/skills that is created by name
// (the plays the logic classes add, the slot, the registry). The skill classes of skills/ keep their
// own lists. No static self-registration: the linker drops it from static libraries.
#pragma once

void RegisterSkillFrameworkClasses();
