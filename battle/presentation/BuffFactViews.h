// BuffFactViews: what the player sees of the status effects' own looks: where an effect's particles
// sit and what they follow, the mirrored and real-time effects, a passive's bob and turning slash, the
// skill background it raises, a drain orb's flight, the self-destruct countdown's blinking, the berserk
// mark and an effect's own icon. The battle's fact presenter hands it each EffectStaged fact; it reads
// the battle and changes no outcome (the countdown keeps its blinking's handle on its effect, to stop it).
#pragma once

#include "battle/BattleFacts.h"

class BuffFactViews {
  public:
    static void Show(const BattleFact& fact);

  private:
    static void Countdown(BattleUnitCtr& unit, const BattleFact& fact);
    static void CountdownEnd(const BattleFact& fact);
};
