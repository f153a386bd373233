// How the turn panel draws the acting unit's HP: the bar, the deep-wound and barrier overlays and the
// text, from the HP, the maxima, the barrier and the deep wound.
#pragma once

#include <string>

struct TurnHpBarLook {
    float barValue = 0;
    float deepWoundFill = 0;
    float barrierFill = 0;
    // Over the maximum the barrier is drawn inverted, above the fill; else below it.
    bool barrierInverted = false;
    std::string text;
};

// `maxHp` is the unit's own maximum, `buffedMaxHp` the one with buffs.
TurnHpBarLook ComputeTurnHpBar(float hp, float maxHp, float buffedMaxHp, int barrier, int deepWound);
