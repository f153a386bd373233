// BattleFactPresenter: the battle's one presentation listener. Each fact the rules post becomes what
// the player sees of it: a hit's number, the turn icon's shake, the hurt clip, the hp bars and the boss's
// hp labels, the hit voice; a heal's number; the hp bar's pools and wounds a frame later, and the turn
// panel's bar. It reads the battle and never changes an outcome: a battle plays the same without it.
#pragma once

#include "battle/BattleFacts.h"

class BattleFactPresenter {
  public:
    // The battle's panels (the turn panel, the boss's labels) are those of the view its scene handed in
    // (PresentedBattle); without one a fact shows on its unit only.
    static void Show(const BattleFact& fact);

  private:
    static void Hit(BattleUnitCtr& unit, const BattleFact& fact);
    static void Heal(BattleUnitCtr& unit, const BattleFact& fact);
    static void HpWritten(BattleUnitCtr& unit, const BattleFact& fact);
    static void HpSettled(BattleUnitCtr& unit, const BattleFact& fact);
    static void Message(BattleUnitCtr& unit, const BattleFact& fact);
};
