#include "skills/271-281/Family271_281.h"

namespace family271_281 {
namespace {
using F = BuffValueFrom;
constexpr auto kTurns = BuffEndBy::TURNS;
constexpr auto kAlways = EffectChance::ALWAYS;
constexpr auto kLevel = F::SKILL_LEVEL;
constexpr auto kBuffPercent = F::BUFF1_VALUE1;

// The usual row: buff1_turn turns, counted down at the holder's turns, with the kind's value read from
// `value` (a stat kind: that percent of the holder's base stat).
constexpr ActiveEffectRow Turns(std::string_view name, std::string_view kind, BuffValueFrom key = kLevel,
                                BuffValueFrom value = F::NONE, BuffValueFrom duration = F::BUFF1_TURN) {
    return {name, kind, duration, key, kTurns, value};
}
// A stun whose ring sits 40 above its holder on its order + 2, whatever the holder's figure.
constexpr ActiveEffectRow OverHead(ActiveEffectRow r) {
    r.placement = EffectPlacement::ORDER2_ABOVE;
    return r;
}
// A poison of the skill's own share (buff1's first value), without the kind's resistance roll.
constexpr ActiveEffectRow Poison(std::string_view name) {
    return {name, "B_Poison", F::BUFF1_TURN, kLevel, std::nullopt, kBuffPercent, kAlways};
}
// A bleeding by a share of max hp each tick: its row's, or (NONE) the one its own steps give it.
constexpr ActiveEffectRow Bleeding(std::string_view name, BuffValueFrom share = kBuffPercent,
                                   BuffValueFrom duration = F::BUFF1_TURN) {
    return {name, "B_Bleeding", duration, kLevel, std::nullopt, share};
}
}  // namespace

std::span<const ActiveEffectRow> EffectRows() {
    static const ActiveEffectRow rows[] = {
        // Taunts: the caster draws the holder's attacks until its turns run out.
        Turns("B_Active_271001", "B_Provocation"),
        Turns("B_Active_271035", "B_Provocation"),
        Turns("B_Acitve_271058", "B_Provocation"),
        Turns("B_Active_271066", "B_Provocation"),
        Turns("B_Active_271073", "B_Provocation"),
        // Rises of the holder's base stats by buff1's (or buff2's) first value.
        Turns("B_Active_271002A", "B_SpeedUp", kLevel, kBuffPercent),
        Turns("B_Active_271002B", "B_DeffenceUp", kLevel, F::BUFF2_VALUE1),
        Turns("B_Active_271006", "B_AttackUp", kBuffPercent, kBuffPercent),
        // Its rise is its row's percent like every other, not a fixed fifth.
        Turns("B_Active_271012", "B_DeffenceUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271022", "B_AttackUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271026", "B_AttackUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271036A", "B_DeffenceUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271042A", "B_AttackUp", kLevel, kBuffPercent),
        // A flat rise of buff2's first value, for buff1's turns.
        Turns("B_Active_271042B", "B_CriticalRatioUp", kLevel, F::BUFF2_VALUE1),
        Turns("B_Active_271046A", "B_AttackUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271046B", "B_DeffenceUp", kLevel, F::BUFF2_VALUE1),
        Turns("B_Active_271064A", "B_SpeedUp", kLevel, kBuffPercent),
        Turns("B_Active_271070", "B_DeffenceUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271072A", "B_AttackUp", kLevel, kBuffPercent),
        Turns("B_Active_271072B", "B_SpeedUp", kLevel, kBuffPercent),
        Turns("B_Active_271078", "B_AttackUp", kBuffPercent, kBuffPercent),
        Turns("B_Active_271082A", "B_AttackUp", kLevel, kBuffPercent),
        Turns("B_Active_271082B", "B_DeffenceUp", kLevel, F::BUFF2_VALUE1, F::BUFF2_TURN),
        // Falls of the holder's base stats.
        Turns("B_Active_271010", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271016", "B_AttackDown", kLevel, kBuffPercent),
        Turns("B_Active_271018A", "B_AttackDown", kLevel, kBuffPercent),
        Turns("B_Active_271018B", "B_SpeedDown", kLevel, F::BUFF2_VALUE1, F::BUFF2_TURN),
        Turns("B_Active_271023", "B_SpeedDown", kLevel, kBuffPercent),
        Turns("B_Active_271024", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271025", "B_AttackDown", kLevel, kBuffPercent),
        Turns("B_Active_271027", "B_AttackDown", kLevel, kBuffPercent),
        Turns("B_Active_271029", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271031", "B_DeffenceDown", kLevel, kBuffPercent),
        // A flat fall of buff1's first value itself.
        Turns("B_Active_271037", "B_CriticalRatioDown", kLevel, kBuffPercent),
        Turns("B_Active_271040", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271049", "B_SpeedDown", kLevel, kBuffPercent),
        Turns("B_Active_271053", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271056B", "B_DeffenceDown", kLevel, F::BUFF2_VALUE1, F::BUFF2_TURN),
        Turns("B_Active_271062", "B_SpeedDown", kLevel, kBuffPercent),
        Turns("B_Active_271075", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271077", "B_SpeedDown", kLevel, kBuffPercent),
        Turns("B_Active_271079", "B_AttackDown", kLevel, kBuffPercent),
        Turns("B_Active_271080", "B_DeffenceDown", kLevel, kBuffPercent),
        Turns("B_Active_271081", "B_SpeedDown", kLevel, kBuffPercent),
        // Poisons.
        Poison("B_Active_271007"),
        Poison("B_Active_271008"),
        Poison("B_Active_271030"),
        Poison("B_Active_271039"),
        Poison("B_Active_271060"),
        // Bleedings by buff1's share; 271047B, 271063 and 271067 keep the 3 % a bleeding starts with
        // (Steps271).
        Bleeding("B_Active_271047B", F::NONE, F::BUFF2_TURN),
        Bleeding("B_Active_271048"),
        Bleeding("B_Active_271056A"),
        Bleeding("B_Active_271059"),
        Bleeding("B_Active_271063", F::NONE),
        Bleeding("B_Active_271067", F::NONE),
        // Stuns.
        OverHead(Turns("B_Active_271009", "B_Stun", F::NONE)),
        OverHead(Turns("B_Active_271011", "B_Stun", F::NONE)),
        Turns("B_Active_271013", "B_Stun", F::NONE),
        Turns("B_Active_271015", "B_Stun", F::NONE),
        // Marks and guards.
        Turns("B_Active_271020", "B_Slience"),
        Turns("B_Active_271028", "B_ProtectDebuff"),
        Turns("B_Active_271032A", "B_BuffBlock"),
        Turns("B_Active_271032B", "B_HealingImpossible", kLevel, F::NONE, F::BUFF2_TURN),
        Turns("B_Active_271036B", "B_Counterattack", F::VALUE1, F::NONE, F::BUFF2_TURN),
        Turns("B_Active_271047A", "B_Panic"),
        Turns("B_Active_271064B", "B_ProtectDebuff", kLevel, F::NONE, F::BUFF2_TURN),
        Turns("B_Active_271068", "B_HealingImpossible"),
        // A barrier of buff1's first value in % of the holder's hp.
        Turns("B_Active_271074", "B_Barrier", kLevel, kBuffPercent),
        {"B_Active_271084A", "B_HealingImpossible", F::BUFF1_TURN, kLevel},
        // Fires run out by the kind's own count.
        {"B_Active_271069", "B_Fire", F::BUFF1_TURN, kLevel},
        {"B_Active_271071", "B_Fire", F::BUFF1_TURN, kLevel},
        {"B_Active_271084B", "B_Fire", F::BUFF2_TURN, kLevel},
    };
    return rows;
}

}  // namespace family271_281
