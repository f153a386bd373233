// Registers by class name the battle screen's presentation components (cut scenes, cut-in, boss
// panel, tool tips, numbers, small effects), so the battle scene file and its templates can carry them.
#pragma once

void RegisterBattleScreenClasses();
