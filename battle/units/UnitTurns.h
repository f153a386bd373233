// What a unit tells the battle's turn control and asks of its tutorial, declared here so that the unit's
// rules do not include the turn level's headers; the turn level defines them
// (battle/turn/UnitTurns.cpp).
#pragma once

class BattleSceneManager;
class BattleUnitCtr;

namespace unitturns {

// The points a unit's turn gauge fills to; a unit at them waits for its turn.
inline constexpr float kTurnPointMax = 500.0f;

// `unit`'s gauge is full: it waits in the turn control's queue.
void QueueTurn(BattleUnitCtr* unit);
// The automatic choice has begun: the turn control stops waiting for the player.
void EndTurnWait(BattleSceneManager* battle);
// The skill-use tutorial is talking, so the units keep their turn-start voices to themselves.
bool TutorialAsksSilence(const BattleSceneManager* battle);

}  // namespace unitturns
