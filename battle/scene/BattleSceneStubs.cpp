// Plain bodies of scene services that the set-up, the field start and the turn loop already call,
// standing in until the code that owns each lands. Each owner deletes the bodies it writes for real;
// nothing else lives in this file.
#include "battle/scene/BattleSceneManager.h"

// --- in-battle tutorials ---
void BattleSceneManager::OpenSecondFieldTutorial() {}
