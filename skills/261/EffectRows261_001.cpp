#include "skills/261/Family261_001.h"

namespace family261_001 {
namespace {
using F = BuffValueFrom;
constexpr auto T = BuffEndBy::TURNS;
constexpr auto kAlways = EffectChance::ALWAYS;
constexpr auto B1T = F::BUFF1_TURN, B2T = F::BUFF2_TURN, LV = F::SKILL_LEVEL, B1 = F::BUFF1_VALUE1,
               B2 = F::BUFF2_VALUE1;

// A stun whose ring sits 40 above its holder on its order + 2, with no place of its own for large bosses.
constexpr ActiveEffectRow OverHead(ActiveEffectRow r) {
    r.placement = EffectPlacement::ORDER2_ABOVE;
    return r;
}
}  // namespace

// Every effect of these skills runs out at its holder's turn ends and ends through the kind's end, which
// also removes its buff object; their skills roll before adding them, so none rolls again.
std::span<const ActiveEffectRow> EffectRows() {
    static const ActiveEffectRow rows[] = {
        {"B_Active_261004", "B_Provocation", B1T, LV, T},
        {"B_Active_261005", "B_AttackUp", B1T, B1, T, B1},
        {"B_Active_261006A", "B_Invincible", B2T, LV, T},
        {"B_Active_261006B", "B_Invincible", B1T, LV, T},
        {"B_Active_261008", "B_SpeedUp", B1T, LV, T, B1},
        {"B_Active_261009", "B_ProtectDebuff", B1T, LV, T},
        {"B_Active_261010", "B_AttackDown", B1T, LV, T, B1},
        {"B_Active_261014A", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261014B", "B_SpeedUp", B2T, LV, T, B2},

        {"B_Active_261016", "B_DeffenceDown", B1T, F::VALUE2, T, B1},
        {"B_Active_261017", "B_Endurance", B1T, LV, T},
        OverHead({"B_Active_261018", "B_Stun", B1T, F::NONE, T}),
        {"B_Active_261019", "B_DeffenceDown", B1T, B1, T, B1},
        {"B_Active_261020", "B_SpeedUp", B1T, LV, T, B1},
        {"B_Acitve_261021", "B_SpeedDown", B1T, LV, T, B1},
        {"B_Active_261023", "B_Stigma", B1T, LV, T, B1},
        {"B_Active_261025", "B_Provocation", B1T, LV, T},
        {"B_Active_261026", "B_Barrier", B1T, LV, T},  // a barrier of points (Steps261_001)
        {"B_Active_261027A", "B_DeffenceUp", B1T, LV, T, B2},
        {"B_Active_261027B", "B_Escort", B1T, LV, T},
        {"B_Active_261028", "B_SpeedDown", B1T, B1, T, B1},
        {"B_Active_261029", "B_AttackUp", B1T, B1, T, B1},
        {"B_Active_261030", "B_SpeedUp", B1T, LV, T, B1},

        // The share of max hp of each tick, without the kind's own roll.
        {"B_Active_261031", "B_Poison", B1T, F::NONE, T, B1, kAlways},
        {"B_Active_261032", "B_Poison", B1T, F::NONE, T, B1, kAlways},
        {"B_Active_261034", "B_DeffenceDown", B1T, B1, T, B1},
        {"B_Active_261035A", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261035B", "B_DeffenceUp", B2T, LV, T, B2},
        {"B_Active_261038A", "B_AttackUp", B1T, B1, T, B1},
        // The buff2 row's share for as long as its sibling.
        {"B_Active_261038B", "B_SpeedUp", B1T, B2, T, B2},

        {"B_Active_261040", "B_DeffenceDown", B1T, B1, T, B1},
        {"B_Active_261042", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261043", "B_Panic", B1T, LV, T},
        {"B_Active_261044A", "B_AttackUp", B1T, B1, T, B1},
        {"B_Active_261044B", "B_DeffenceUp", B2T, LV, T, B2},
        {"B_Active_261045A", "B_HealingImpossible", B2T, LV, T},
        {"B_Active_261045B", "B_BuffBlock", B1T, LV, T},
        {"B_Active_261046", "B_Stun", B1T, F::NONE,
         T},  // longer while its caster holds a barrier (Steps261_001)
        {"B_Active_261047A", "B_Barrier", B1T, LV, T},  // a barrier of points (Steps261_001)
        {"B_Active_261047B", "B_DeffenceUp", B2T, LV, T, B2},
        {"B_Active_261048A", "B_Provocation", B1T, LV, T},
        {"B_Active_261048B", "B_Blind", B2T, LV, T},
        {"B_Active_261049", "B_DeffenceDown", B1T, LV, T, B1},
        {"B_Active_261051A", "B_Provocation", B1T, LV, T},
        {"B_Active_261051B", "B_AttackDown", B2T, LV, T, B2},
        {"B_Active_261052", "B_HealingImpossible", B1T, B1T, T},
        {"B_Active_261053", "B_Stealth", B1T, LV, T},
        {"B_Active_261053A", "B_Stealth", B1T, LV, T},
        {"B_Active_261053B", "B_SpeedDown", B2T, LV, T, B2},
        {"B_Active_261054", "B_SpeedDown", B1T, LV, T, B1},

        {"B_Active_261055", "B_SpeedDown", B1T, LV, T, B1},
        {"B_Active_261056", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261057", "B_Poison", B1T, LV, T, B1, kAlways},
        {"B_Active_261058", "B_AttackDown", B1T, LV, T, B1},
        {"B_Active_261059A", "B_DeffenceUp", B1T, LV, T, B1},
        {"B_Active_261059B", "B_ProtectDebuff", B2T, LV, T},
        {"B_Active_261061", "B_Stun", B1T, F::NONE, T},
        {"B_Active_261062", "B_DeffenceDown", B1T, LV, T, B1},
        {"B_Active_261063A", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261063B", "B_DeffenceUp", B2T, LV, T, B2},
        {"B_Active_261064", "B_SpeedDown", B1T, LV, T},  // a flat amount (Steps261_001)
        {"B_Active_261065A", "B_AttackUp", B1T, LV, T, B1},
        {"B_Active_261065B", "B_CriticalRatioUp", B2T, LV, T, B2},

        {"B_Active_261069A", "B_AttackDown", B1T, LV, T, B1},
        OverHead({"B_Active_261069B", "B_Stun", B2T, F::NONE, T}),
        {"B_Active_261070", "B_SpeedDown", B1T, LV, T, B1},
        {"B_Active_261071A", "B_Invincible", B1T, LV, T},
        {"B_Active_261071B", "B_DeffenceUp", B2T, LV, T, B2},
        OverHead({"B_Active_261072A", "B_Stun", B1T, F::NONE, T}),
        {"B_Active_261074A", "B_Stigma", B1T, LV, T, B1},
        {"B_Active_261074B", "B_Panic", B2T, LV, T},
        {"B_Active_261076", "B_Provocation", B1T, LV, T},
        {"B_Active_261078A", "B_SpeedDown", B1T, LV, T, B1},
        {"B_Active_261078B", "B_Slience", B2T, LV, T},
        {"B_Active_261080A", "B_BuffBlock", B1T, LV, T},
        OverHead({"B_Active_261080B", "B_Stun", B2T, F::NONE, T}),
    };
    return rows;
}

}  // namespace family261_001
