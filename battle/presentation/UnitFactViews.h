// What the player hears of a unit's facts: its cry when it falls and its weapon's sound on an attack
// event. The presentation listener (BattleFactPresenter) hands the facts here.
#pragma once

#include "battle/BattleFacts.h"

class UnitFactViews {
  public:
    static void DeathCry(BattleUnitCtr& unit, const BattleFact& fact);
    static void WeaponSound(BattleUnitCtr& unit, const BattleFact& fact);
};
