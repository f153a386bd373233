#include "battle/units/UnitTurns.h"

#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"

static_assert(unitturns::kTurnPointMax == BattleTurnCtr::TURN_POINT_MAX,
              "one turn gauge for units and turns");

namespace unitturns {

void QueueTurn(BattleUnitCtr* unit) {
    if (BattleTurnCtr* turns = BattleTurnCtr::Ins())
        turns->AddTurnWaitUnit(unit);
}

void EndTurnWait(BattleSceneManager* battle) {
    if (battle && battle->battleTurnCtr)
        battle->battleTurnCtr->EndTurnWait();
}

bool TutorialAsksSilence(const BattleSceneManager* battle) {
    return battle && battle->battleTutorialCtr && battle->battleTutorialCtr->isNotVoice;
}

}  // namespace unitturns
