// Registers by class name the components of the battle folder, so the battle scene file and the
// battle templates can carry them.
#pragma once

void RegisterBattleClasses();
