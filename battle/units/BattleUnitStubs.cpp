// Plain bodies of unit services that the turn loop and the set-up already call, standing in until the
// code that owns each lands. Each owner deletes the bodies it writes for real; nothing else lives in
// this file.
#include "battle/units/BattleUnitCtr.h"

// --- skill-use tutorial ---
bool BattleUnitCtr::TutorialAsksSilence() const { return false; }
