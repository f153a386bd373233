/*
 * Works out the fills and the text of the turn panel's HP bar, taking barrier and deep wound into
 * account.
 */
#include "battle/turn/TurnHpBar.h"

#include "engine/text/Format.h"

TurnHpBarLook ComputeTurnHpBar(float hp, float maxHp, float buffedMaxHp, int barrier, int deepWound) {
    TurnHpBarLook look;
    look.barValue = maxHp > 0 ? hp / maxHp : 0;
    look.deepWoundFill = deepWound >= 1 && maxHp > 0 ? deepWound / maxHp : 0;
    if (barrier < 1) {
        look.text = engine::FormatNumber(hp, "N0");
    } else {
        // With hp 80, both maxima 100, barrier 50 and no wound, 130 exceeds 100: barValue is 1 and
        // barrierFill 50/150, about 0.33.
        if (hp + barrier > buffedMaxHp) {
            look.barValue = 1 - look.deepWoundFill;
            look.barrierFill = barrier / (maxHp + barrier) + look.deepWoundFill;
            look.barrierInverted = true;
        } else {
            look.barrierFill = maxHp > 0 ? (hp + barrier) / maxHp : 0;
        }
        look.text = "[64FFFF]" + engine::FormatNumber(hp + barrier, "N0") + "[-]";
    }
    std::string max = engine::FormatNumber(buffedMaxHp, "N0");
    look.text += "/" + (deepWound >= 1 ? "[E10000]" + max + "[-]" : max);
    return look;
}
