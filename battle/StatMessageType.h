// The kinds of floating status text a unit shows (the fixed texts and the texts with a suffix).
#pragma once

enum class StatMessageType : int {
    BERSERK = 0,
    DODGE = 1,
    TURN_POINT_GET = 2,
    TURN_POINT_LOST = 3,
    COOL_TIME_INCREASE = 4,
    COOL_TIME_DECREASE = 5,
    ATTACK_UP_STACK = 6,
    DEFENCE_UP_STACK = 7,
    OUTRAGE = 8,
    IMMUNE = 9,
    RESISTANCE = 10,
    UNIT_GET_TURN_REGAIN = 11,
    BUFF_DELETE = 12,
    DEBUFF_CANCEL = 13,
    REDUECE_DAMAGE = 14,  // misspelt as the text keys name it
    OVERLOAD = 15,
};
