// BattleField: what a battle's rules may ask of the battle they play in: its phase, its turn count and
// its units. The battle's scene answers and hands it down in the battle's context
// (BattleContext::field), so a status effect asks its holder's context, never a global scene.
#pragma once

#include <vector>

class BattleUnitCtr;

class BattleField {
  public:
    virtual ~BattleField() = default;
    // The units are fighting (the battle is neither setting up a field nor between fields).
    virtual bool InBattle() const = 0;
    // Between two fields: the battle's timers stand still.
    virtual bool AtFieldEnd() const = 0;
    // The turns the battle has played, over both sides.
    virtual int GlobalTurn() const = 0;
    // The units of one side by position (null: an empty slot).
    virtual const std::vector<BattleUnitCtr*>& Units(bool playerSide) const = 0;
};
