#include "skills/271-281/Family271_281.h"

namespace family271_281 {
namespace {
using F = BuffValueFrom;
}  // namespace

std::span<const ActiveEffectRow> EffectRows() {
    static const ActiveEffectRow rows[] = {
        {"B_Active_271001", "B_Provocation", F::BUFF1_TURN, F::SKILL_LEVEL},
        // The poison of the skill's own share, without the kind's resistance roll.
        {"B_Active_271008", "B_Poison", F::BUFF1_TURN, F::SKILL_LEVEL, std::nullopt, F::BUFF1_VALUE1, EffectChance::ALWAYS},
        {"B_Active_271084A", "B_HealingImpossible", F::BUFF1_TURN, F::SKILL_LEVEL},
        {"B_Active_271084B", "B_Fire", F::BUFF2_TURN, F::SKILL_LEVEL},
    };
    return rows;
}

}  // namespace family271_281
