// What a unit tells the battle's turn control, declared here so that the unit's rules do not include the
// turn level's headers; the turn level defines it (battle/turn/UnitTurns.cpp).
#pragma once

class BattleUnitCtr;

namespace unitturns {

// The points a unit's turn gauge fills to; a unit at them waits for its turn.
inline constexpr float kTurnPointMax = 500.0f;

// `unit`'s gauge is full: it waits in the turn control's queue.
void QueueTurn(BattleUnitCtr* unit);

}  // namespace unitturns
