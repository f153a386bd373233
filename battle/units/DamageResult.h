// DamageResult: the tally of the current skill's hits on one unit (the unit's SkillDamageProp). The hit
// kind is decided at the first hit of a skill on a target; later hits only add to the tally.
#pragma once

struct DamageResult {
    float value = 0;
    bool isCri = false;
    bool isAttributeUp = false;
    bool isAttributeDown = false;
    bool isDodge = false;
    bool isBash = false;
    bool isMismatch = false;
    int comboCount = 0;
    bool isGraze = false;

    void Clear() { *this = DamageResult(); }
};
