/*
 * Puts a unit on the turn controller's wait list, or does nothing while there is no controller.
 */
#include "battle/units/UnitTurns.h"

#include "battle/turn/BattleTurnCtr.h"

static_assert(unitturns::kTurnPointMax == BattleTurnCtr::TURN_POINT_MAX,
              "one turn gauge for units and turns");

namespace unitturns {

void QueueTurn(BattleUnitCtr* unit) {
    if (BattleTurnCtr* turns = BattleTurnCtr::Ins())
        turns->AddTurnWaitUnit(unit);
}

}  // namespace unitturns
