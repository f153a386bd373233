#include "battle/skills/SkillInfoBG.h"

bool SkillInfoBG::RunBuffDice(BattleUnitCtr* caster, BattleUnitCtr* target, float rate) {
    (void)caster;
    (void)target;
    (void)rate;
    return false;
}
