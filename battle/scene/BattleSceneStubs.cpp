// Plain bodies of scene services that the set-up, the field start and the turn loop already call,
// standing in until the code that owns each lands (event handling, end flows, controls, field
// transitions, cut scenes, main skill staging, the effect templates). Each owner deletes the bodies it
// writes for real; nothing else lives in this file.
#include "battle/scene/BattleSceneManager.h"
#include "engine/core/Time.h"

// --- effect templates ---
void BattleSceneManager::LoadCommonSkillEffects() {}


// --- in-battle tutorials ---
void BattleSceneManager::OpenSecondFieldTutorial() {}

