// The numbered value (1 to 4; anything else reads value4) of a skill level row, as a float; 0 without a row.
#pragma once

#include "data/master/SkillRecords.h"

inline float SkillLevelValue(const r_skill_level* l, int which) {
    if (!l)
        return 0;
    switch (which) {
        case 1:
            return static_cast<float>(l->value1);
        case 2:
            return static_cast<float>(l->value2);
        case 3:
            return static_cast<float>(l->value3);
        default:
            return static_cast<float>(l->value4);
    }
}
